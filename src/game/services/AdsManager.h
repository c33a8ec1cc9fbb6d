#pragma once

#include <memory>
#include <string>

#include "platform/ads/AdvertisingSdk.h"
#include "platform/core/Component.h"
#include "platform/run/SingleInstance.h"

namespace game {

// The game's one facade over the advert network: it starts the network, keeps one
// interstitial and the shared rewarded-video service, shows them when asked (or loads them
// when nothing is ready yet), and pays for a watched video. It lives for the whole run; a copy
// in a scene loaded later removes itself, so one watched video is paid once.
class AdsManager : public platform::Component {
  public:
    static inline thread_local platform::SingleInstance<AdsManager> instance;
    static constexpr std::int64_t REWARDED_VIDEO_CREDITS = 2000;

    // Configured with the scene, from the settings.
    std::string appId;
    std::string interstitialUnitId;
    std::string rewardedUnitId;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void RequestInterstitial();
    void ShowInterstitial();
    void RequestRewardBasedVideo();
    void WatchRewardedVideoAd();

    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoRewarded(const platform::Reward& reward);
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoLeftApplication();

    // The rule for every interstitial but the main menu's first: "RemoveAds" is not 1 and the
    // device reaches a network.
    static bool ConditionalAdvertsAllowed();
    // The live facade, when the run has one.
    static AdsManager* Live();
    // An advert covers the game and takes every touch and key, so the player could not stop
    // anything the game started under it.
    static bool AdvertOnScreen();

    // The rewarded video as the menu's button shows it: offered only with an advert network
    // and a rewarded unit to load from; loading from a request until the network answers.
    bool RewardedVideoOffered() const;
    bool RewardedVideoLoading() const { return rewardedLoading_; }
    bool RewardedVideoLoaded() const;
    // Shows an interstitial through the live facade when the rule above allows it; one asked
    // for while a celebration shows (a win popup or banner, the level-up message) waits until
    // it has closed, so an advert never covers it.
    static void ShowConditionalInterstitial();
    static bool CelebrationShowing();

  private:
    // The set-up of the first run; also run by the first request that comes before it, so a
    // caller in the same scene never finds the facade half made.
    void SetUp();

    std::unique_ptr<platform::InterstitialAd> interstitial;
    platform::RewardBasedVideoAd* rewardBasedVideo = nullptr;
    platform::AdvertisingSdk* sdk_ = nullptr;
    platform::RewardBasedVideoAd::Subscription subscription_ = 0;
    bool setUp_ = false;
    bool duplicate_ = false;
    bool rewardedLoading_ = false;
    // An interstitial asked for while a celebration showed: shown once it has closed.
    bool interstitialDue_ = false;
};

}  // namespace game
