#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/ads/AdvertisingSdk.h"

namespace platform {

// The rewarded-video events of an SDK on their way from whatever thread raised them to the
// frame loop, and the subscribers they go to there.
class AdvertEventQueue {
  public:
    enum class Kind {
        Loaded,
        FailedToLoad,
        Opening,
        Started,
        Rewarded,
        Closed,
        LeavingApplication
    };
    struct Event {
        Kind kind = Kind::Loaded;
        std::string message;  // FailedToLoad
        Reward reward;        // Rewarded
    };

    // Any thread.
    void Raise(Event event);

    // Frame loop only.
    RewardBasedVideoAd::Subscription Subscribe(RewardBasedVideoAd::Handlers handlers);
    void Unsubscribe(RewardBasedVideoAd::Subscription subscription);
    std::size_t subscriberCount() const { return subscribers_.size(); }
    void Dispatch();

  private:
    std::mutex mutex_;
    std::vector<Event> pending_;  // guarded by mutex_
    std::map<RewardBasedVideoAd::Subscription, RewardBasedVideoAd::Handlers> subscribers_;
    RewardBasedVideoAd::Subscription next_ = 1;
};

}  // namespace platform
