#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdvertEventQueue.h"
#include "platform/ads/AdvertisingSdk.h"

namespace platform {

// An advert network a test drives: loads finish, videos end and events arrive when the test
// says so. Events still wait for DispatchEvents, as a real SDK's do.
class FakeAdvertisingSdk : public AdvertisingSdk {
  public:
    struct InterstitialRecord {
        std::string unitId;
        int loads = 0;
        int shows = 0;
        bool loaded = false;
        bool alive = true;  // false once the game dropped it
    };

    FakeAdvertisingSdk();
    ~FakeAdvertisingSdk() override;

    void Initialize(const std::string& appId) override;
    std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;
    RewardBasedVideoAd& RewardBasedVideo() override;
    bool AdvertOnScreen() const override { return onScreen_; }
    void DispatchEvents() override { events_.Dispatch(); }

    // What the game did.
    int initializeCalls() const { return initializeCalls_; }
    const std::string& appId() const { return appId_; }
    const std::vector<std::shared_ptr<InterstitialRecord>>& interstitials() const {
        return interstitials_;
    }
    int interstitialShows() const;  // over every interstitial made
    int videoLoads() const { return videoLoads_; }
    int videoShows() const { return videoShows_; }
    const std::string& videoUnitId() const { return videoUnitId_; }
    std::size_t videoSubscribers() const { return events_.subscriberCount(); }
    bool videoLoaded() const { return videoLoaded_; }

    // What the network does.
    void FinishInterstitialLoad();  // the newest interstitial that is loading
    void FinishVideoLoad();
    void FailVideoLoad(const std::string& message);
    void RewardVideo(const std::string& type, double amount);  // played to the end
    void CloseVideo();
    void CloseInterstitial();  // the player pressed its close button

  private:
    class Interstitial;
    class Video;

    std::string appId_;
    int initializeCalls_ = 0;
    std::vector<std::shared_ptr<InterstitialRecord>> interstitials_;
    AdvertEventQueue events_;
    std::unique_ptr<Video> video_;
    std::string videoUnitId_;
    int videoLoads_ = 0;
    int videoShows_ = 0;
    bool videoLoading_ = false;
    bool videoLoaded_ = false;
    bool onScreen_ = false;
};

}  // namespace platform
