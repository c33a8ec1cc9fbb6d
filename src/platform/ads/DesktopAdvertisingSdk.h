#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/ads/HouseAdvertNetwork.h"

namespace platform {

// The desktop's house advert network: a load's delay is waited out on a worker thread.
class DesktopAdvertisingSdk : public HouseAdvertNetwork {
  public:
    DesktopAdvertisingSdk(Log& log, const Device& device, Timing timing, HouseAdvert house);
    ~DesktopAdvertisingSdk() override;
    DesktopAdvertisingSdk(const DesktopAdvertisingSdk&) = delete;
    DesktopAdvertisingSdk& operator=(const DesktopAdvertisingSdk&) = delete;

  private:
    void Schedule(Load load) override;
    void Work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<Load> loads_;  // guarded by mutex_
    bool stopping_ = false;    // guarded by mutex_
    std::thread worker_;
};

}  // namespace platform
