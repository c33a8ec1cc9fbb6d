#include "game/controls/GuiManager.h"

#include <memory>
#include <string>

#include "game/audio/SoundManager.h"
#include "game/controls/PopupGrowth.h"
#include "game/menus/MessagePopupScript.h"
#include "game/menus/PlayerMessages.h"
#include "game/services/AdsManager.h"
#include "game/state/CONSTANT.h"
#include "game/state/GLOBAL.h"
#include "game/state/MachineSurface.h"
#include "game/state/OwedCredits.h"
#include "game/state/SceneNames.h"
#include "game/state/StoredKeys.h"
#include "platform/Services.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/device/Device.h"
#include "platform/run/RunValue.h"
#include "platform/settings/Settings.h"
#include "platform/store/PrefsStore.h"

namespace game {
namespace {

constexpr int kLineListLength = 10;
constexpr float kLineListStep = 0.232f;  // content length added per copy

void PlayClick() {
    if (SoundManager::instance != nullptr) {
        SoundManager::instance->PlayButtonClickSound();
    }
}

}  // namespace

thread_local std::string GuiManager::LeaderboardID =
    platform::RunValue(LeaderboardID, std::string{});

void GuiManager::Awake() {
    LeaderboardID = platform::Services::settings().Get("leaderboard.id");
    platform::Services::device().SetNeverSleep();

    GLOBAL::OpenBalance();
    GLOBAL::LoadBalance();
    GLOBAL::LoadFreeSpinRun();
    // A double-up stake or bonus win still out means the last run ended inside that game.
    creditedBackMessage = player_messages::CreditedBack(OwedCredits::CreditBackOwed());
    // Loaded in advance, so the screen's first interstitial can show at once.
    if (AdsManager* ads = AdsManager::Live()) {
        ads->RequestInterstitial();
    }
}

void GuiManager::Start() {
    instance.Set(this);
    // Told once the screen runs, when the message popup surely exists.
    if (!creditedBackMessage.empty() && MessagePopupScript::Instance() != nullptr) {
        MessagePopupScript::Instance()->DisplayPopupWithMessage(creditedBackMessage);
    }
    creditedBackMessage.clear();
}

void GuiManager::OnDestroy() {
    instance.ClearIfStillMe(this);
}

void GuiManager::StoreGameMoney() {
    // Unchanged balance; the change itself was stored when it was made. Credits the store has
    // refused stay with their ledger entries until the next change reaches it.
    if (!GLOBAL::creditUnsaved()) {
        GLOBAL::WriteStoredBalance(GLOBAL::totalCredit);
    }
}

void GuiManager::DisplayTotalWinPopup(std::int64_t win) {
    if (winPopUp == nullptr) {
        AdsManager::ShowConditionalInterstitial();
        platform::LogLine("GuiManager: no win popup to show a bonus win of " + std::to_string(win));
        return;
    }
    winPopUp->SetActive(true);
    // Asked for with the popup on screen, the advert waits until the popup is closed.
    AdsManager::ShowConditionalInterstitial();
    const std::string message =
        "Congratulations!!!\n You Win " + std::to_string(win) + " Extra Credits";
    if (platform::SceneObject* text = winPopUp->FindChild("txtMessage")) {
        if (platform::TextLabel* label = text->label()) {
            label->text = message;
        }
    }
    PresentBand(win);
    StartCoroutine("PlayPopUpAnimation", PlayPopUpAnimation(winPopUp));
}

void GuiManager::PresentBand(std::int64_t win) {
    const MachineSurface* machine = MachineSurface::Current();
    const MachineSurface::WinBand band =
        machine != nullptr ? machine->BonusWinBand(win) : MachineSurface::WinBand{};
    const auto entry = static_cast<std::size_t>(band.popup);
    const bool shown = band.popup >= 0 && entry < bandPictures.size();
    if (winPopUpBand != nullptr) {
        winPopUpBand->SetActive(shown);
        if (shown && winPopUpBand->sprite() != nullptr) {
            winPopUpBand->sprite()->sprite = bandPictures[entry];
        }
    }
    StopCoins();
    if (band.popup < 0) {
        return;
    }
    for (const auto* showers : {&winPopUpCoins, &winPopUpTopCoins}) {
        for (platform::ParticleEffect* shower : *showers) {
            if (shower != nullptr && (band.top || showers == &winPopUpCoins)) {
                shower->Play();
            }
        }
    }
    if (SoundManager::instance != nullptr) {
        SoundManager::instance->PlayPopupSound(band.popup);
    }
}

void GuiManager::StopCoins() {
    for (const auto* showers : {&winPopUpCoins, &winPopUpTopCoins}) {
        for (platform::ParticleEffect* shower : *showers) {
            if (shower != nullptr) {
                shower->Stop();
            }
        }
    }
}

platform::TimedRoutine GuiManager::PlayPopUpAnimation(platform::SceneObject* target) {
    return GrowPopup(engine(), target);
}

void GuiManager::hideBounsPopup() {
    if (winPopUp != nullptr) {
        winPopUp->SetActive(false);
    }
    StopCoins();
    if (MachineSurface* machine = MachineSurface::Current()) {
        machine->IsGameSceneactive = true;
        machine->PrformSpinOverActions();
    }
}

void GuiManager::OnShowDoubleUpGamePlay() {
    PlayClick();
    if (doubleUpButton != nullptr) {
        doubleUpButton->SetActive(false);
    }
    if (MachineSurface* machine = MachineSurface::Current()) {
        machine->IsGameSceneactive = false;
        // The machine's routines stop; they would have closed their win popup and cleared the
        // popup flag, so without this the machine never gives back its spin button after the
        // double-up game.
        machine->OnDoubleUpOpened();
    }
    // Opened last: a stake the store refuses closes the panel again from inside its activation
    // and hands the machine its next step, which nothing here may stop afterwards.
    if (doubleUpPanel != nullptr) {
        doubleUpPanel->SetActive(true);
    }
}

void GuiManager::OnTakeWin() {
    PlayClick();
    if (doubleUpPanel != nullptr) {
        doubleUpPanel->SetActive(false);
    }
}

void GuiManager::OnBack() {
    PlayClick();
    GLOBAL::autoSpin = 0;
    GLOBAL::freeSpin = 0;
    platform::Services::prefs().SetInt(stored_keys::CURRENT_PANEL, 1);
    engine().LoadScene(MAIN_MENU_SCENE);
}

void GuiManager::onLine() {
    if (highScoreListAnchor == nullptr) {
        platform::LogLine("GuiManager: no anchor for the line list");
        return;
    }
    const platform::Vector3 top = highScoreListAnchor->position();
    for (int k = 0; k < kLineListLength; ++k) {
        const platform::Vector3 at{top.x, top.y - static_cast<float>(k), top.z};
        platform::SceneObject& copy = engine().Instantiate(lineButton, at, highScoreListAnchor);
        listClone.push_back(&copy);
        if (scrollArea != nullptr) {
            scrollArea->contentLength += kLineListStep;
        }
    }
}

void GuiManager::OnLineButton() {
    platform::LogLine("Clicked!!!");
}

}  // namespace game
