#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/ads/AdvertEventQueue.h"
#include "platform/ads/AdvertPresenter.h"
#include "platform/ads/AdvertisingSdk.h"

namespace platform {

class Device;
class Log;
class Settings;

// The game's own advert network where no phone SDK exists: it serves "house" adverts for the
// game's themes, which the front end draws. A load finishes a short delay after it is asked for,
// so it never holds up a frame; a load without an application id or unit id fails with a message
// saying which is missing, and so does one while the device reaches no network, as a phone's
// network would. An interstitial gets its close button after a few seconds; the rewarded video
// plays for a few seconds with its progress shown, raises the rewarded event only when it has
// played to the end, then closes. Closing it earlier pays nothing.
//
// How the delay is waited out is the platform's: a worker thread on the desktop, the frame loop
// in a browser (the subclasses).
class HouseAdvertNetwork : public AdvertisingSdk, public AdvertPresenter {
  public:
    struct Timing {
        std::chrono::milliseconds loadDelay{1500};
        float interstitialCloseAfterSeconds = 3.0f;
        float videoSeconds = 6.0f;
        float videoCloseAfterSeconds = 1.0f;
    };
    // What the rewarded event reports; the game decides what a video is worth.
    static constexpr const char* kRewardType = "credits";
    static constexpr double kRewardAmount = 1.0;

    // The log line naming the advert settings that are not set (so those adverts cannot load),
    // or empty when all are.
    static std::string MissingSettingsNote(const Settings& settings);

    ~HouseAdvertNetwork() override;
    HouseAdvertNetwork(const HouseAdvertNetwork&) = delete;
    HouseAdvertNetwork& operator=(const HouseAdvertNetwork&) = delete;

    // AdvertisingSdk.
    void Initialize(const std::string& appId) override;
    std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;
    RewardBasedVideoAd& RewardBasedVideo() override;
    bool AdvertOnScreen() const override { return showing_.has_value(); }
    void DispatchEvents() override;

    // AdvertPresenter.
    std::optional<AdvertView> Showing() const override { return showing_; }
    const HouseAdvert& house() const override { return house_; }
    void Advance(float seconds) override;
    void PressClose() override;

    // Shared between an advert object and the load under way, so an interstitial that is
    // replaced while it loads is simply forgotten.
    struct Slot {
        std::mutex mutex;
        bool loaded = false;      // guarded by mutex
        unsigned generation = 0;  // guarded by mutex; a new load outdates an older one
    };

  protected:
    // A load that is to finish at `due`.
    struct Load {
        std::chrono::steady_clock::time_point due;
        std::weak_ptr<Slot> slot;
        unsigned generation = 0;
        bool rewarded = false;
    };

    // `device` is asked at every load, on the caller's thread.
    HouseAdvertNetwork(Log& log, const Device& device, Timing timing, HouseAdvert house);
    // Waits out a load's delay, then calls Finish with it; the load is fit to go ahead.
    virtual void Schedule(Load load) = 0;
    // Marks the load's advert loaded, unless a later load outdated it. Any thread.
    void Finish(const Load& load);
    const Timing& timing() const { return timing_; }

  private:
    class Interstitial;
    class Video;
    friend class Interstitial;
    friend class Video;
    // Starts a load of `slot`; a missing id fails it at once with `missing` naming the setting.
    void StartLoad(const std::shared_ptr<Slot>& slot, const std::string& unitId, bool rewarded);
    bool TakeLoaded(Slot& slot);  // true (and no longer loaded) when it was loaded
    void Present(AdvertView::Kind kind);
    void Close(bool watchedToTheEnd);

    Log& log_;
    const Device& device_;
    Timing timing_;
    HouseAdvert house_;
    std::string appId_;
    AdvertEventQueue events_;
    std::unique_ptr<Video> video_;
    std::optional<AdvertView> showing_;
};

}  // namespace platform
