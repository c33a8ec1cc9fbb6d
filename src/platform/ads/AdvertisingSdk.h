#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {

// What the game may ask of an advert network: one interstitial at a time and one shared
// rewarded-video service. Events are raised on the SDK's own threads and queued; the game
// collects them on its frame loop with DispatchEvents, where every handler runs one at a time.

// A request for an advert; the game never targets, so a default one is all it builds.
struct AdRequest {};

// What the network says a watched video is worth. The game pays its own fixed amount.
struct Reward {
    std::string type;
    double amount = 0.0;
};

class InterstitialAd {
  public:
    virtual ~InterstitialAd() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    // True some time after a load succeeds; false again once it has been shown.
    virtual bool IsLoaded() const = 0;
    // Full screen over the game.
    virtual void Show() = 0;
};

class RewardBasedVideoAd {
  public:
    struct Handlers {
        std::function<void()> loaded;
        std::function<void(const std::string& message)> failedToLoad;
        std::function<void()> opening;
        std::function<void()> started;
        std::function<void(const Reward& reward)> rewarded;
        std::function<void()> closed;
        std::function<void()> leavingApplication;
    };
    // A subscriber's handle; dropping it (Unsubscribe) stops its handlers.
    using Subscription = int;

    virtual ~RewardBasedVideoAd() = default;
    virtual Subscription Subscribe(Handlers handlers) = 0;
    virtual void Unsubscribe(Subscription subscription) = 0;
    virtual void LoadAd(const AdRequest& request, const std::string& unitId) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
};

class AdvertisingSdk {
  public:
    virtual ~AdvertisingSdk() = default;
    // Once, before any request.
    virtual void Initialize(const std::string& appId) = 0;
    virtual std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) = 0;
    // The one service for the whole run.
    virtual RewardBasedVideoAd& RewardBasedVideo() = 0;
    // True from an advert's show until it closes: meanwhile it takes every touch and key.
    virtual bool AdvertOnScreen() const = 0;
    // Runs the handlers of every event raised since the last call, in the order raised, on the
    // calling thread (the frame loop).
    virtual void DispatchEvents() = 0;
};

}  // namespace platform
