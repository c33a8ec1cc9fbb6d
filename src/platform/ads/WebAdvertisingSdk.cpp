#include "platform/ads/WebAdvertisingSdk.h"

#include <algorithm>
#include <utility>

namespace platform {

WebAdvertisingSdk::WebAdvertisingSdk(Log& log, const Device& device, Timing timing,
                                     HouseAdvert house, Now now)
    : HouseAdvertNetwork(log, device, timing, std::move(house)), now_(std::move(now)) {}

void WebAdvertisingSdk::DispatchEvents() {
    const std::chrono::steady_clock::time_point now = now_();
    // In the order they fall due, as the desktop's worker finishes them.
    std::stable_sort(loads_.begin(), loads_.end(),
                     [](const Load& a, const Load& b) { return a.due < b.due; });
    const auto due = std::find_if(loads_.begin(), loads_.end(),
                                  [&](const Load& load) { return load.due > now; });
    const std::vector<Load> finished(loads_.begin(), due);
    loads_.erase(loads_.begin(), due);
    for (const Load& load : finished) {
        Finish(load);
    }
    HouseAdvertNetwork::DispatchEvents();
}

void WebAdvertisingSdk::Schedule(Load load) {
    // The delay runs from the frame loop's clock, which tests may hold still.
    load.due = now_() + timing().loadDelay;
    loads_.push_back(std::move(load));
}

}  // namespace platform
