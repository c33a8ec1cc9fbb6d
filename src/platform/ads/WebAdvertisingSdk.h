#pragma once

#include <chrono>
#include <functional>
#include <vector>

#include "platform/ads/HouseAdvertNetwork.h"

namespace platform {

// The browser's house advert network: a page has no threads, so a load's delay is a timer on
// the frame loop. DispatchEvents, which the game calls every frame, first finishes the loads that
// are due, so a load ends on the first frame after its delay.
class WebAdvertisingSdk : public HouseAdvertNetwork {
  public:
    using Now = std::function<std::chrono::steady_clock::time_point()>;

    // `now` is the frame loop's clock (the browser's, by default).
    WebAdvertisingSdk(Log& log, const Device& device, Timing timing, HouseAdvert house,
                      Now now = &std::chrono::steady_clock::now);

    void DispatchEvents() override;

  private:
    void Schedule(Load load) override;

    Now now_;
    std::vector<Load> loads_;
};

}  // namespace platform
