/*
 * Reads the advert state each frame and mirrors it in the button and its loading text. OnPress
 * leaves a wish in showWhenLoaded, which a later Update either fulfils or drops.
 */
#include "game/menus/RewardedVideoButton.h"

#include "game/menus/MenuManager.h"
#include "game/menus/PlayerMessages.h"
#include "game/services/AdsManager.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace game {
namespace {
constexpr int kDotCycle = 4;  // no dot to three dots
}

void RewardedVideoButton::OnEnable() {
    // Sets the button and text at once, not one frame late.
    Update();
}

void RewardedVideoButton::Update() {
    AdsManager* ads = AdsManager::Live();
    const bool offered = ads != nullptr && ads->RewardedVideoOffered();
    if (button != nullptr) {
        button->SetActive(offered);
    }
    const bool loading = offered && ads->RewardedVideoLoading();
    if (showWhenLoaded && offered && ads->RewardedVideoLoaded()) {
        // Cleared before the call, so one press starts one video.
        showWhenLoaded = false;
        ads->WatchRewardedVideoAd();
    } else if (showWhenLoaded && !loading) {
        showWhenLoaded = false;  // the load failed: the next press asks again
    }
    loadingSeconds = loading ? loadingSeconds + engine().time().deltaTime : 0.0f;
    if (loadingText != nullptr) {
        // At 1.0 s, 1.0 / 0.3 gives 3 dots; at 1.3 s it gives 4, which wraps to none.
        const int dots = static_cast<int>(loadingSeconds / DOT_SECONDS) % kDotCycle;
        loadingText->text = loading ? player_messages::LoadingVideo(dots) : std::string();
    }
}

void RewardedVideoButton::OnPress() {
    AdsManager* ads = AdsManager::Live();
    // Read before the request below, which may itself change the load state.
    const bool loadedBefore = ads != nullptr && ads->RewardedVideoLoaded();
    if (MenuManager::instance != nullptr) {
        MenuManager::instance->WatchRewardedVideoAd();
    }
    showWhenLoaded = !loadedBefore && ads != nullptr && ads->RewardedVideoOffered();
}

}  // namespace game
