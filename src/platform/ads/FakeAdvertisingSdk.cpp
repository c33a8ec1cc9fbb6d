/*
 * Stands in for an advert network by keeping plain counters and flags that a caller reads and
 * changes. The game's side goes through the advert objects, which only record loads and shows; a
 * load completes only when FinishInterstitialLoad or FinishVideoLoad is called. Interstitial state
 * sits in records shared with the advert objects, while the video's state lives in the SDK object
 * itself. Video events go into a queue and wait there for DispatchEvents.
 */
#include "platform/ads/FakeAdvertisingSdk.h"

#include <utility>

namespace platform {

class FakeAdvertisingSdk::Interstitial : public InterstitialAd {
  public:
    Interstitial(FakeAdvertisingSdk& sdk, std::shared_ptr<InterstitialRecord> record)
        : sdk_(sdk), record_(std::move(record)) {}
    // The record outlives the advert because the SDK's list also holds it, so its counts stay
    // readable; the flag stops a later finished load from landing on it.
    ~Interstitial() override { record_->alive = false; }
    void LoadAd(const AdRequest& /*request*/) override {
        ++record_->loads;
        // A new load discards an advert that was ready, so IsLoaded is false until the load is
        // finished.
        record_->loaded = false;
    }
    bool IsLoaded() const override { return record_->loaded; }
    void Show() override {
        if (record_->loaded) {
            ++record_->shows;
            // One load pays for one show: a second Show without another load changes nothing.
            record_->loaded = false;
            sdk_.onScreen_ = true;
        }
    }

  private:
    FakeAdvertisingSdk& sdk_;
    std::shared_ptr<InterstitialRecord> record_;
};

class FakeAdvertisingSdk::Video : public RewardBasedVideoAd {
  public:
    explicit Video(FakeAdvertisingSdk& sdk) : sdk_(sdk) {}
    Subscription Subscribe(Handlers handlers) override {
        return sdk_.events_.Subscribe(std::move(handlers));
    }
    void Unsubscribe(Subscription subscription) override { sdk_.events_.Unsubscribe(subscription); }
    void LoadAd(const AdRequest& /*request*/, const std::string& unitId) override {
        ++sdk_.videoLoads_;
        sdk_.videoUnitId_ = unitId;
        sdk_.videoLoading_ = true;
        sdk_.videoLoaded_ = false;
    }
    bool IsLoaded() const override { return sdk_.videoLoaded_; }
    void Show() override {
        if (!sdk_.videoLoaded_) {
            return;
        }
        sdk_.videoLoaded_ = false;
        ++sdk_.videoShows_;
        sdk_.onScreen_ = true;
        sdk_.events_.Raise({AdvertEventQueue::Kind::Opening, {}, {}});
        sdk_.events_.Raise({AdvertEventQueue::Kind::Started, {}, {}});
    }

  private:
    FakeAdvertisingSdk& sdk_;
};

// Video only stores the reference here, so handing it a half-built object is harmless.
FakeAdvertisingSdk::FakeAdvertisingSdk() : video_(std::make_unique<Video>(*this)) {}
// Defined here, where Video is a complete type, because the unique_ptr must be able to delete it.
FakeAdvertisingSdk::~FakeAdvertisingSdk() = default;

void FakeAdvertisingSdk::Initialize(const std::string& appId) {
    ++initializeCalls_;
    appId_ = appId;
}

std::unique_ptr<InterstitialAd> FakeAdvertisingSdk::CreateInterstitial(const std::string& unitId) {
    auto record = std::make_shared<InterstitialRecord>();
    record->unitId = unitId;
    interstitials_.push_back(record);
    return std::make_unique<Interstitial>(*this, record);
}

RewardBasedVideoAd& FakeAdvertisingSdk::RewardBasedVideo() {
    return *video_;
}

int FakeAdvertisingSdk::interstitialShows() const {
    int shows = 0;
    for (const auto& record : interstitials_) {
        shows += record->shows;
    }
    return shows;
}

void FakeAdvertisingSdk::FinishInterstitialLoad() {
    // Searches from the newest record back, passing over adverts that were dropped or never asked
    // to load; with none left, nothing happens.
    for (auto it = interstitials_.rbegin(); it != interstitials_.rend(); ++it) {
        if ((*it)->alive && (*it)->loads > 0) {
            (*it)->loaded = true;
            return;
        }
    }
}

void FakeAdvertisingSdk::FinishVideoLoad() {
    // Without a pending load no event is raised, so calling this twice after one LoadAd gives one
    // Loaded event.
    if (videoLoading_) {
        videoLoading_ = false;
        videoLoaded_ = true;
        events_.Raise({AdvertEventQueue::Kind::Loaded, {}, {}});
    }
}

void FakeAdvertisingSdk::FailVideoLoad(const std::string& message) {
    videoLoading_ = false;
    events_.Raise({AdvertEventQueue::Kind::FailedToLoad, message, {}});
}

void FakeAdvertisingSdk::RewardVideo(const std::string& type, double amount) {
    events_.Raise({AdvertEventQueue::Kind::Rewarded, {}, {type, amount}});
}

void FakeAdvertisingSdk::CloseVideo() {
    onScreen_ = false;
    events_.Raise({AdvertEventQueue::Kind::Closed, {}, {}});
}

void FakeAdvertisingSdk::CloseInterstitial() {
    onScreen_ = false;
}

}  // namespace platform
