/*
 * Runs the adverts for the whole program through a single surviving component. The first copy to
 * awake claims the shared instance; SetUp then starts the network, subscribes to the rewarded
 * video and asks for the first adverts. Network events reach the handlers when Update dispatches
 * them, and the rewarded one pays the player. Interstitials asked for through the static entry
 * point may be held back by a flag until a celebration ends, and Update shows them later. Without
 * an advert network the object stays but its requests do nothing.
 */
#include "game/services/AdsManager.h"

#include <string>

#include "game/state/GLOBAL.h"
#include "game/state/Ledger.h"
#include "game/state/MachineSurface.h"
#include "game/state/StoredKeys.h"
#include "game/state/TextFormat.h"
#include "platform/Services.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/device/Device.h"
#include "platform/store/PrefsStore.h"

namespace game {

void AdsManager::Awake() {
    if (instance != nullptr && instance != this) {
        // The run has its facade already; a second one would subscribe again and pay every
        // watched video twice.
        duplicate_ = true;
        // The flag is set as well as the object destroyed, so that Start, SetUp and Update do
        // nothing with the network should they still run on this copy.
        platform::LogLine(
            "AdsManager: the run has its advert facade already; this copy is removed");
        engine().Destroy(gameObject());
        return;
    }
    instance.Set(this);
}

void AdsManager::Start() {
    if (duplicate_) {
        return;
    }
    SetUp();
}

void AdsManager::SetUp() {
    if (setUp_ || duplicate_) {
        return;
    }
    // Set before anything is requested, because RequestInterstitial and RequestRewardBasedVideo
    // below call SetUp themselves; set any later, they would recurse without end.
    setUp_ = true;
    sdk_ = platform::Services::ads();
    // Done even when there is no network, so the instance persists across scenes either way.
    engine().DontDestroyOnLoad(gameObject());
    if (sdk_ == nullptr) {
        return;
    }
    sdk_->Initialize(appId);
    RequestInterstitial();
    rewardBasedVideo = &sdk_->RewardBasedVideo();
    // Subscribed before the first video is requested, so that its answer finds the handlers in
    // place. They hold a bare this, which is why OnDestroy has to unsubscribe.
    platform::RewardBasedVideoAd::Handlers handlers;
    handlers.loaded = [this] { HandleRewardBasedVideoLoaded(); };
    handlers.failedToLoad = [this](const std::string& message) {
        HandleRewardBasedVideoFailedToLoad(message);
    };
    handlers.opening = [this] { HandleRewardBasedVideoOpened(); };
    handlers.started = [this] { HandleRewardBasedVideoStarted(); };
    handlers.rewarded = [this](const platform::Reward& reward) {
        HandleRewardBasedVideoRewarded(reward);
    };
    handlers.closed = [this] { HandleRewardBasedVideoClosed(); };
    handlers.leavingApplication = [this] { HandleRewardBasedVideoLeftApplication(); };
    subscription_ = rewardBasedVideo->Subscribe(std::move(handlers));
    RequestRewardBasedVideo();
}

void AdsManager::Update() {
    if (!duplicate_ && sdk_ != nullptr) {
        sdk_->DispatchEvents();
    }
    if (interstitialDue_ && !CelebrationShowing()) {
        // Cleared before the check, so a held interstitial gets one chance: if adverts were
        // removed or the connection was lost during the celebration, it is dropped rather than
        // tried again. Several requests during one celebration also end as a single advert, as
        // they share the flag.
        interstitialDue_ = false;
        if (ConditionalAdvertsAllowed()) {
            ShowInterstitial();
        }
    }
}

void AdsManager::OnDestroy() {
    // The facade goes only when the program ends. A video that played to its end in the last
    // frame has its reward waiting here, and the player watched it for that.
    if (!duplicate_ && sdk_ != nullptr) {
        // Must come before unsubscribing, or the waiting reward would have no handler to pay it.
        sdk_->DispatchEvents();
    }
    if (rewardBasedVideo != nullptr && subscription_ != 0) {
        rewardBasedVideo->Unsubscribe(subscription_);
        subscription_ = 0;
    }
    // A removed duplicate passes through here too and must leave the surviving facade registered.
    instance.ClearIfStillMe(this);
}

void AdsManager::RequestInterstitial() {
    SetUp();
    if (sdk_ == nullptr) {
        return;
    }
    // The new advert replaces the held one, which is destroyed by the assignment, so only one
    // interstitial is kept at a time.
    interstitial = sdk_->CreateInterstitial(interstitialUnitId);
    interstitial->LoadAd(platform::AdRequest{});
}

void AdsManager::ShowInterstitial() {
    SetUp();
    if (interstitial != nullptr && interstitial->IsLoaded()) {
        interstitial->Show();
    } else {
        // Nothing is shown this time; the load only prepares an advert for a later call.
        RequestInterstitial();
    }
}

void AdsManager::RequestRewardBasedVideo() {
    SetUp();
    if (rewardBasedVideo != nullptr) {
        // Set before the load starts, so an answer that arrived during the call would not have its
        // cleared flag overwritten.
        rewardedLoading_ = true;
        rewardBasedVideo->LoadAd(platform::AdRequest{}, rewardedUnitId);
    }
}

bool AdsManager::RewardedVideoOffered() const {
    return sdk_ != nullptr && !rewardedUnitId.empty();
}

bool AdsManager::RewardedVideoLoaded() const {
    return rewardBasedVideo != nullptr && rewardBasedVideo->IsLoaded();
}

void AdsManager::WatchRewardedVideoAd() {
    SetUp();
    if (rewardBasedVideo != nullptr && rewardBasedVideo->IsLoaded()) {
        // A video that is not ready is requested instead, and the player has to ask again once it
        // has loaded.
        rewardBasedVideo->Show();
    } else {
        RequestRewardBasedVideo();
    }
}

void AdsManager::HandleRewardBasedVideoLoaded() {
    rewardedLoading_ = false;
    platform::LogLine("HandleRewardBasedVideoLoaded event received");
}

void AdsManager::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
    // A failure ends the loading state just as a success does; otherwise RewardedVideoLoading
    // would stay true until some later load succeeded. No new request is made from here.
    rewardedLoading_ = false;
    platform::LogLine("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
}

void AdsManager::HandleRewardBasedVideoOpened() {
    platform::LogLine("HandleRewardBasedVideoOpened event received");
}

void AdsManager::HandleRewardBasedVideoStarted() {
    platform::LogLine("HandleRewardBasedVideoStarted event received");
}

void AdsManager::HandleRewardBasedVideoRewarded(const platform::Reward& reward) {
    // The network's own figure is only logged: a watched video is worth a fixed amount here.
    GLOBAL::ChangeCredit(REWARDED_VIDEO_CREDITS, LedgerReason::RewardedVideo);
    // The balance on screen follows at once rather than at the next spin.
    if (MachineSurface* machine = MachineSurface::Current()) {
        machine->ShowCredits();
    }
    platform::LogLine("HandleRewardBasedVideoRewarded event received for " +
                      FormatFloat(static_cast<float>(reward.amount)) + " " + reward.type);
}

void AdsManager::HandleRewardBasedVideoClosed() {
    platform::LogLine("HandleRewardBasedVideoClosed event received");
}

void AdsManager::HandleRewardBasedVideoLeftApplication() {
    platform::LogLine("HandleRewardBasedVideoLeftApplication event received");
}

bool AdsManager::ConditionalAdvertsAllowed() {
    return platform::Services::prefs().GetInt(stored_keys::REMOVE_ADS) != 1 &&
           platform::Services::device().reachability() !=
               platform::NetworkReachability::NotReachable;
}

AdsManager* AdsManager::Live() {
    return instance;
}

bool AdsManager::AdvertOnScreen() {
    const platform::AdvertisingSdk* sdk = platform::Services::ads();
    // Asks the service directly instead of the facade, so it also answers when no facade is live,
    // with false if there is no network.
    return sdk != nullptr && sdk->AdvertOnScreen();
}

void AdsManager::ShowConditionalInterstitial() {
    AdsManager* ads = Live();
    // Checked before the celebration, so a request that is not allowed now is never held for
    // later. Update checks again, since the answer may have changed by the time the celebration
    // closes.
    if (ads == nullptr || !ConditionalAdvertsAllowed()) {
        return;
    }
    if (CelebrationShowing()) {
        ads->interstitialDue_ = true;
        return;
    }
    ads->ShowInterstitial();
}

bool AdsManager::CelebrationShowing() {
    const MachineSurface* machine = MachineSurface::Current();
    // Without a current machine there is nothing to celebrate, so the advert is not held back.
    return machine != nullptr && machine->CelebrationShowing();
}

}  // namespace game
