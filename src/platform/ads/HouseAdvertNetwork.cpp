/*
 * Runs a small advert network inside the game: loads wait out a delay, and one advert at a time is
 * on screen. LoadAd goes through StartLoad, which either reports what is missing or hands a Load
 * to the subclass's Schedule; the subclass later calls Finish, which marks the slot loaded. Show
 * takes the loaded mark and calls Present, then Advance moves the advert's clock until it ends or
 * PressClose closes it. Each slot has its own mutex because Finish may run on another thread,
 * whereas the advert on screen is kept without a lock.
 */
#include "platform/ads/HouseAdvertNetwork.h"

#include <algorithm>
#include <utility>

#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/settings/Settings.h"

namespace platform {

class HouseAdvertNetwork::Interstitial : public InterstitialAd {
  public:
    // The advert holds the only lasting strong reference to its slot; a pending Load has a weak
    // one, so destroying the advert abandons its load.
    Interstitial(HouseAdvertNetwork& sdk, std::string unitId)
        : sdk_(sdk), unitId_(std::move(unitId)), slot_(std::make_shared<Slot>()) {}

    void LoadAd(const AdRequest& /*request*/) override { sdk_.StartLoad(slot_, unitId_, false); }
    bool IsLoaded() const override {
        std::lock_guard lock(slot_->mutex);
        return slot_->loaded;
    }
    void Show() override {
        // This comes before TakeLoaded so that a refused Show leaves the advert loaded and it can
        // be shown later.
        if (sdk_.showing_) {
            sdk_.log_.Write("adverts: an advert is already on screen; the interstitial waits");
            return;
        }
        if (sdk_.TakeLoaded(*slot_)) {
            sdk_.Present(AdvertView::Kind::Interstitial);
        }
    }

  private:
    HouseAdvertNetwork& sdk_;
    std::string unitId_;
    std::shared_ptr<Slot> slot_;
};

class HouseAdvertNetwork::Video : public RewardBasedVideoAd {
  public:
    // The one video keeps the same slot for the life of the network, so a second LoadAd outdates
    // the first even when the unit id differs.
    explicit Video(HouseAdvertNetwork& sdk) : sdk_(sdk), slot_(std::make_shared<Slot>()) {}

    Subscription Subscribe(Handlers handlers) override {
        return sdk_.events_.Subscribe(std::move(handlers));
    }
    void Unsubscribe(Subscription subscription) override { sdk_.events_.Unsubscribe(subscription); }
    void LoadAd(const AdRequest& /*request*/, const std::string& unitId) override {
        sdk_.StartLoad(slot_, unitId, true);
    }
    bool IsLoaded() const override {
        std::lock_guard lock(slot_->mutex);
        return slot_->loaded;
    }
    void Show() override {
        if (sdk_.showing_) {
            sdk_.log_.Write("adverts: an advert is already on screen; the video waits");
            return;
        }
        if (sdk_.TakeLoaded(*slot_)) {
            sdk_.Present(AdvertView::Kind::RewardedVideo);
        }
    }

  private:
    HouseAdvertNetwork& sdk_;
    std::shared_ptr<Slot> slot_;
};

HouseAdvertNetwork::HouseAdvertNetwork(Log& log, const Device& device, Timing timing,
                                       HouseAdvert house)
    : log_(log),
      device_(device),
      timing_(timing),
      house_(std::move(house)),
      video_(std::make_unique<Video>(*this)) {}

// Must stay in a file where Video is complete, since destroying video_ needs its definition.
HouseAdvertNetwork::~HouseAdvertNetwork() = default;

std::string HouseAdvertNetwork::MissingSettingsNote(const Settings& settings) {
    namespace keys = setting_keys;
    std::string missing;
    for (const std::string_view key :
         {keys::ADS_APP_ID, keys::ADS_INTERSTITIAL_UNIT, keys::ADS_REWARDED_UNIT}) {
        if (!settings.Has(key)) {
            // The separator goes before each key but the first, so two missing keys A and B read
            // as "A, B".
            missing += (missing.empty() ? "" : ", ") + std::string(key);
        }
    }
    return missing.empty() ? std::string()
                           : "adverts: the settings give no " + missing +
                                 ", so those adverts cannot load; set them, or ads.sdk = none";
}

void HouseAdvertNetwork::Initialize(const std::string& appId) {
    appId_ = appId;
    log_.Write(appId_.empty() ? "adverts: started without an application id; no advert will load"
                              : "adverts: started");
}

std::unique_ptr<InterstitialAd> HouseAdvertNetwork::CreateInterstitial(const std::string& unitId) {
    return std::make_unique<Interstitial>(*this, unitId);
}

RewardBasedVideoAd& HouseAdvertNetwork::RewardBasedVideo() {
    return *video_;
}

void HouseAdvertNetwork::DispatchEvents() {
    events_.Dispatch();
}

void HouseAdvertNetwork::StartLoad(const std::shared_ptr<Slot>& slot, const std::string& unitId,
                                   bool rewarded) {
    unsigned generation = 0;
    {
        std::lock_guard lock(slot->mutex);
        slot->loaded = false;
        // The number is raised before the checks below, so even a load that fails at once outdates
        // an earlier one still waiting.
        generation = ++slot->generation;
    }
    const char* what = rewarded ? "rewarded video" : "interstitial";
    std::string missing;
    // Only the first problem found is reported: without an application id, neither the unit id nor
    // the network is looked at.
    if (appId_.empty()) {
        missing = "no application id (ads.app_id) is set";
    } else if (unitId.empty()) {
        missing = std::string("no advert unit (") +
                  (rewarded ? "ads.rewarded_unit" : "ads.interstitial_unit") + ") is set";
    } else if (device_.reachability() == NetworkReachability::NotReachable) {
        missing = "the device reaches no network";
    }
    if (!missing.empty()) {
        // The video's failure reaches the game as an event; an interstitial's is only logged.
        if (rewarded) {
            events_.Raise({AdvertEventQueue::Kind::FailedToLoad, missing, {}});
        } else {
            log_.Write(std::string("adverts: the ") + what + " cannot load: " + missing);
        }
        return;
    }
    // The slot's lock is already released here, so a Schedule that finishes the load straight away
    // can lock it again.
    Schedule({std::chrono::steady_clock::now() + timing_.loadDelay, slot, generation, rewarded});
}

// Reads and clears the mark under one lock, so a load is spent once and Finish on another thread
// cannot come between the two steps.
bool HouseAdvertNetwork::TakeLoaded(Slot& slot) {
    std::lock_guard lock(slot.mutex);
    const bool was = slot.loaded;
    slot.loaded = false;
    return was;
}

void HouseAdvertNetwork::Present(AdvertView::Kind kind) {
    showing_ = AdvertView{kind, 0.0f, 0.0f, false};
    if (kind == AdvertView::Kind::RewardedVideo) {
        events_.Raise({AdvertEventQueue::Kind::Opening, {}, {}});
        events_.Raise({AdvertEventQueue::Kind::Started, {}, {}});
        log_.Write("adverts: rewarded video shown");
    } else {
        log_.Write("adverts: interstitial shown");
    }
}

void HouseAdvertNetwork::Advance(float seconds) {
    if (!showing_) {
        return;
    }
    AdvertView& view = *showing_;
    // A negative step counts as zero, so the advert's clock never runs backwards.
    view.elapsedSeconds += std::max(seconds, 0.0f);
    if (view.kind == AdvertView::Kind::Interstitial) {
        view.closeButtonShown = view.elapsedSeconds >= timing_.interstitialCloseAfterSeconds;
        return;
    }
    // With the default 6 seconds of video, 1.5 seconds elapsed gives 0.25; the cap keeps a long
    // frame from passing 1.
    view.progress = std::min(view.elapsedSeconds / timing_.videoSeconds, 1.0f);
    view.closeButtonShown = view.elapsedSeconds >= timing_.videoCloseAfterSeconds;
    if (view.progress >= 1.0f) {
        // Close empties showing_, which leaves view dangling, so nothing may use view after this
        // call.
        Close(true);
    }
}

void HouseAdvertNetwork::PressClose() {
    // The press counts only once Advance has revealed the button; earlier presses are ignored.
    if (showing_ && showing_->closeButtonShown) {
        Close(false);
    }
}

void HouseAdvertNetwork::Close(bool watchedToTheEnd) {
    // The kind has to be read before the reset destroys it. Callers make sure that an advert is
    // showing.
    const bool video = showing_->kind == AdvertView::Kind::RewardedVideo;
    showing_.reset();
    if (!video) {
        log_.Write("adverts: interstitial closed with its button");
        return;
    }
    if (watchedToTheEnd) {
        // Rewarded is queued ahead of Closed, so the reward is raised before the event that ends
        // the video.
        events_.Raise({AdvertEventQueue::Kind::Rewarded, {}, {kRewardType, kRewardAmount}});
        log_.Write("adverts: rewarded video watched to the end");
    } else {
        log_.Write("adverts: rewarded video closed before its end; no reward");
    }
    events_.Raise({AdvertEventQueue::Kind::Closed, {}, {}});
}

void HouseAdvertNetwork::Finish(const Load& load) {
    // Holding a strong reference keeps the slot and its mutex alive to the end of this call, even
    // if the advert is destroyed meanwhile.
    const std::shared_ptr<Slot> slot = load.slot.lock();
    if (!slot) {
        return;
    }
    bool current = false;
    {
        std::lock_guard slotLock(slot->mutex);
        // After two quick LoadAd calls the slot stands at 2, so the load carrying 1 is ignored and
        // only the one carrying 2 marks it loaded.
        current = slot->generation == load.generation;
        if (current) {
            slot->loaded = true;
        }
    }
    if (current && load.rewarded) {
        events_.Raise({AdvertEventQueue::Kind::Loaded, {}, {}});
    } else if (current) {
        log_.Write("adverts: interstitial loaded");
    }
}

}  // namespace platform
