/*
 * Carries advert events from the threads that raise them to handlers on the frame loop. Raise
 * appends under the mutex; Dispatch takes the whole batch and calls the subscribers for each event
 * in turn. The subscriber map has no lock, so it must stay on the frame loop's thread.
 */
#include "platform/ads/AdvertEventQueue.h"

#include <utility>

namespace platform {

void AdvertEventQueue::Raise(Event event) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(event));
}

RewardBasedVideoAd::Subscription AdvertEventQueue::Subscribe(
    RewardBasedVideoAd::Handlers handlers) {
    // Numbers are not reused, so an old subscription cannot end a newer one.
    const RewardBasedVideoAd::Subscription id = next_++;
    subscribers_.emplace(id, std::move(handlers));
    return id;
}

void AdvertEventQueue::Unsubscribe(RewardBasedVideoAd::Subscription subscription) {
    subscribers_.erase(subscription);
}

void AdvertEventQueue::Dispatch() {
    std::vector<Event> events;
    {
        std::lock_guard lock(mutex_);
        // The lock covers only the swap. A handler can therefore call Raise without deadlock, and
        // its event waits for the next Dispatch.
        events.swap(pending_);
    }
    for (const Event& event : events) {
        // A handler may unsubscribe (its component ends), so walk a copy of the ids.
        std::vector<RewardBasedVideoAd::Subscription> ids;
        // Collected afresh for each event: a subscriber added by a handler misses the current
        // event but gets the next one in the batch.
        for (const auto& [id, handlers] : subscribers_) {
            ids.push_back(id);
        }
        for (const RewardBasedVideoAd::Subscription id : ids) {
            const auto found = subscribers_.find(id);
            // An earlier handler of this same event ended this subscription.
            if (found == subscribers_.end()) {
                continue;
            }
            // A copy: the handler may end its own subscription while it runs.
            const RewardBasedVideoAd::Handlers h = found->second;
            switch (event.kind) {
                case Kind::Loaded:
                    // Handlers may be left unset, and calling an empty std::function throws.
                    if (h.loaded)
                        h.loaded();
                    break;
                case Kind::FailedToLoad:
                    if (h.failedToLoad)
                        h.failedToLoad(event.message);
                    break;
                case Kind::Opening:
                    if (h.opening)
                        h.opening();
                    break;
                case Kind::Started:
                    if (h.started)
                        h.started();
                    break;
                case Kind::Rewarded:
                    if (h.rewarded)
                        h.rewarded(event.reward);
                    break;
                case Kind::Closed:
                    if (h.closed)
                        h.closed();
                    break;
                case Kind::LeavingApplication:
                    if (h.leavingApplication)
                        h.leavingApplication();
                    break;
            }
        }
    }
}

}  // namespace platform
