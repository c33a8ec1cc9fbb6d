/*
 * Waits out load delays on one worker thread. Schedule adds a load and wakes the worker, which
 * finishes whichever is due first.
 */
#include "platform/ads/DesktopAdvertisingSdk.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace platform {

DesktopAdvertisingSdk::DesktopAdvertisingSdk(Log& log, const Device& device, Timing timing,
                                             HouseAdvert house)
    : HouseAdvertNetwork(log, device, timing, std::move(house)) {
    worker_ = std::thread([this] { Work(); });
}

DesktopAdvertisingSdk::~DesktopAdvertisingSdk() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock so the worker cannot miss the wake between testing the flag and
        // waiting. Loads still waiting are dropped.
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void DesktopAdvertisingSdk::Schedule(Load load) {
    {
        std::lock_guard lock(mutex_);
        loads_.push_back(std::move(load));
    }
    wake_.notify_all();
}

void DesktopAdvertisingSdk::Work() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (loads_.empty()) {
            wake_.wait(lock);
            continue;
        }
        const auto next =
            std::min_element(loads_.begin(), loads_.end(),
                             [](const Load& a, const Load& b) { return a.due < b.due; });
        // A copy: a load requested while this waits may move the loads in memory.
        const std::chrono::steady_clock::time_point due = next->due;
        if (std::chrono::steady_clock::now() < due) {
            // A new load ends this wait early, and the loop then picks the earliest again.
            wake_.wait_until(lock, due);
            continue;
        }
        // Copied and erased before unlocking, because Schedule may then change the vector; Finish
        // runs without holding up Schedule.
        const Load load = *next;
        loads_.erase(next);
        lock.unlock();
        Finish(load);
        lock.lock();
    }
}

}  // namespace platform
