#include "game/bonus/CardManager.h"

#include <cmath>
#include <string>

#include "game/audio/SoundManager.h"
#include "game/controls/PopupGrowth.h"
#include "game/menus/MessagePopupScript.h"
#include "game/menus/PlayerMessages.h"
#include "game/state/Credits.h"
#include "game/state/GLOBAL.h"
#include "game/state/MachineSurface.h"
#include "game/state/OwedCredits.h"
#include "game/state/TextFormat.h"
#include "platform/Services.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/random/Random.h"

namespace game {
namespace {

constexpr int kFaceCount = 4;  // faces 0 and 2 black, 1 and 3 red
constexpr int kBlack = 0;
constexpr int kRed = 1;
constexpr float kColourFactor = 2.0f;
constexpr float kFaceFactor = 4.0f;
// A guess as the game records it: the colour buttons 0 (black) and 1 (red), then the four face
// buttons as 2 to 5.
constexpr int kColourGuesses = 2;

constexpr float kDealtScale = 0.5f;
constexpr float kMoveRate = 1.4285715f;  // 0.7 s a move
constexpr float kSamePlaceDistance = 0.00001f;
constexpr float kTurnRate = 5.0f;   // 0.2 s each half of a turn
constexpr float kLossPause = 2.0f;  // the wrong face stays in view before the popup
constexpr float kFactorFlashSeconds = 1.0f;

void SetShown(platform::SceneObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

float Distance(platform::Vector3 a, platform::Vector3 b) {
    const platform::Vector3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

SoundManager* Sound() {
    return SoundManager::instance;
}

}  // namespace

void CardManager::OnEnable() {
    if (Sound() != nullptr) {
        Sound()->PlayDoubleUpSceneSound();
    }
    totalWin = GLOBAL::CurrentWin;
    // The whole stake, past the 32-bit range too; kept in the store while it is out.
    if (!OwedCredits::TakeDoubleUpStake(CreditsOf(GLOBAL::CurrentWin))) {
        // Nothing was taken, so nothing may be gambled: back to the machine with the win kept,
        // before the panel has seen a single frame of input.
        RefuseUnsavedStake();
        return;
    }
    ShowScore();
    ClearVerdicts();
    isRight = false;
    SetShown(topCollider, true);
    buttonNo = 0;
    currentCard = nullptr;
    CreateNewCard();
    if (MachineSurface* machine = MachineSurface::Current()) {
        machine->isDoubleUpActivated = true;
    }
}

void CardManager::RefuseUnsavedStake() {
    gameObject().SetActive(false);
    if (MessagePopupScript::Instance() != nullptr) {
        MessagePopupScript::Instance()->DisplayPopupWithMessage(GLOBAL::SAVE_FAILED_MESSAGE);
    }
    if (MachineSurface* machine = MachineSurface::Current()) {
        machine->IsGameSceneactive = true;
        machine->CheckForNextSpin();
    }
}

void CardManager::Update() {
    if (!engine().input().backKeyDown) {
        return;
    }
    if (winPopUp != nullptr && winPopUp->activeSelf()) {
        continueGameAfterPopup();
    } else {
        HideDoubleUpPanel();
    }
}

void CardManager::OnDisable() {
    if (generatedCardParent != nullptr) {
        // A copy, since destroying detaches a card from its parent.
        const std::vector<platform::SceneObject*> cards = generatedCardParent->children();
        for (platform::SceneObject* card : cards) {
            engine().Destroy(*card);
        }
    }
    currentCard = nullptr;
    CancelInvoke("ClearFactor");
    ClearVerdicts();
}

void CardManager::OnBlackButtonClicked() {
    if (Sound() != nullptr) {
        Sound()->PlayButtonClickSound();
    }
    buttonNo = kBlack;
    checkForWinDouble();
}

void CardManager::OnRedButtonClicked() {
    if (Sound() != nullptr) {
        Sound()->PlayButtonClickSound();
    }
    buttonNo = kRed;
    checkForWinDouble();
}

void CardManager::OnBlack1ButtonClicked() {
    if (Sound() != nullptr) {
        Sound()->PlayButtonClickSound();
    }
    buttonNo = 0;
    checkForWinQuadruple();
}

void CardManager::OnRed1ButtonClicked() {
    if (Sound() != nullptr) {
        Sound()->PlayButtonClickSound();
    }
    buttonNo = 1;
    checkForWinQuadruple();
}

void CardManager::OnBlack2ButtonClicked() {
    if (Sound() != nullptr) {
        Sound()->PlayButtonClickSound();
    }
    buttonNo = 2;
    checkForWinQuadruple();
}

void CardManager::OnRed2ButtonClicked() {
    if (Sound() != nullptr) {
        Sound()->PlayButtonClickSound();
    }
    buttonNo = 3;
    checkForWinQuadruple();
}

void CardManager::ShowScore() {
    if (txtWin != nullptr) {
        txtWin->text = FormatFloat(totalWin);
    }
}

void CardManager::CreateNewCard() {
    if (currentCard != nullptr) {
        StartCoroutine("MoveCardAnimation", MoveCardAnimation(currentCard, toPos));
    }
    platform::SceneObject& card = engine().Instantiate(cardPrefeb, initPos, nullptr);
    card.localScale = platform::Vector3::uniform(kDealtScale);
    card.SetParent(generatedCardParent, true);
    currentCard = &card;
    StartCoroutine("MoveCardAnimation",
                   MoveCardAnimation(currentCard, platform::Vector3{0.0f, 0.0f, initPos.z}));
}

platform::TimedRoutine CardManager::MoveCardAnimation(platform::SceneObject* target,
                                                      platform::Vector3 toPos) {
    const platform::Vector3 startPosition = target->position();
    const platform::Vector3 startScale = target->localScale;
    const platform::Vector3 endScale = platform::Vector3::uniform(
        Distance(startPosition, initPos) < kSamePlaceDistance ? 1.0f : kDealtScale);
    float progress = 0.0f;
    while (progress < 1.0f) {
        progress += kMoveRate * engine().time().deltaTime;
        target->setPosition(platform::Vector3::Lerp(startPosition, toPos, progress));
        target->localScale = platform::Vector3::Lerp(startScale, endScale, progress);
        co_await platform::WaitForFrame{};
    }
    SetShown(topCollider, false);
}

void CardManager::checkForWinDouble() {
    randomNo = platform::Services::random().Range(0, kFaceCount);
    if (SettleGuess(buttonNo == randomNo % 2, kColourFactor, buttonNo)) {
        SetShown(topCollider, true);
        StartCoroutine("FlipCard", FlipCard(currentCard, {0.0f, 1.0f, 1.0f}));
    }
}

void CardManager::checkForWinQuadruple() {
    randomNo = platform::Services::random().Range(0, kFaceCount);
    if (SettleGuess(buttonNo == randomNo, kFaceFactor, kColourGuesses + buttonNo)) {
        SetShown(topCollider, true);
        StartCoroutine("FlipCard", FlipCard(currentCard, {0.0f, 1.0f, 1.0f}));
    }
}

bool CardManager::SettleGuess(bool right, float factor, int guess) {
    // The stake is lost the moment a wrong guess is made: the label keeps showing it while the
    // card turns, but a back key in that time ends the game with the loss, not the stake.
    const float settled = right ? totalWin * factor : 0.0f;
    if (!OwedCredits::SetDoubleUpStake({guess, randomNo, CreditsOf(settled)})) {
        // An outcome the store did not take would leave the old stake to be paid back at the
        // next start. The face was never shown, so the guess simply does not count: the card
        // stays face down and a later press draws afresh.
        if (MessagePopupScript::Instance() != nullptr) {
            MessagePopupScript::Instance()->DisplayPopupWithMessage(GLOBAL::SAVE_FAILED_MESSAGE);
        }
        return false;
    }
    isRight = right;
    totalWin = settled;
    if (right) {
        ShowScore();
        FlashFactor(factor);
    }
    return true;
}

platform::TimedRoutine CardManager::FlipCard(platform::SceneObject* target,
                                             platform::Vector3 toScale) {
    if (target == nullptr) {
        co_return;
    }
    if (Sound() != nullptr) {
        Sound()->PlayFlipCardSound();
    }
    const platform::Vector3 startScale = target->localScale;
    float progress = 0.0f;
    while (progress < 1.0f) {
        progress += kTurnRate * engine().time().deltaTime;
        target->localScale = platform::Vector3::Lerp(startScale, toScale, progress);
        co_await platform::WaitForFrame{};
    }
    if (toScale.x == 0.0f) {
        if (platform::SpriteRenderer* renderer = target->sprite()) {
            if (randomNo >= 0 && randomNo < static_cast<int>(allCards.size())) {
                renderer->sprite = allCards[static_cast<std::size_t>(randomNo)];
            }
        }
        StartCoroutine("FlipCard", FlipCard(target, platform::Vector3::one()));
        co_return;
    }
    if (isRight) {
        CreateNewCard();
        co_return;
    }
    ShowWrongGuess();
    co_await platform::WaitForSeconds{kLossPause};
    totalWin = 0.0f;
    // A back key during the pause has shown the result already.
    if (winPopUp == nullptr || !winPopUp->activeSelf()) {
        HideDoubleUpPanel();
    }
}

void CardManager::FlashFactor(float factor) {
    if (txtFactor == nullptr) {
        return;
    }
    txtFactor->text = player_messages::StakeGrownBy(static_cast<int>(factor));
    CancelInvoke("ClearFactor");
    Invoke("ClearFactor", kFactorFlashSeconds, [this] {
        if (txtFactor != nullptr) {
            txtFactor->text.clear();
        }
    });
}

void CardManager::ShowWrongGuess() {
    SetShown(wrongGuess, true);
    // The reel stop's thud: the set's one dull sound, against the bright jingles of a win.
    if (Sound() != nullptr) {
        Sound()->PlayStopReelSound();
    }
}

void CardManager::ClearVerdicts() {
    if (txtFactor != nullptr) {
        txtFactor->text.clear();
    }
    SetShown(wrongGuess, false);
}

void CardManager::HideDoubleUpPanel() {
    if (winPopUp == nullptr) {
        platform::LogLine("CardManager: no result popup; paying the stake at once");
        continueGameAfterPopup();
        return;
    }
    winPopUp->SetActive(true);
    const std::string message =
        totalWin > 0.0f
            ? "Congratlations!!!\n You Win " + FormatFloat(totalWin) + " Extra Credits"
            : "Sorry!!!\n You Loose your initial " + FormatFloat(GLOBAL::CurrentWin) + " Credits";
    if (platform::SceneObject* text = winPopUp->FindChild("txtMessage")) {
        if (platform::TextLabel* label = text->label()) {
            label->text = message;
        }
    }
    StartCoroutine("PlayPopUpAnimation", PlayPopUpAnimation(winPopUp));
}

platform::TimedRoutine CardManager::PlayPopUpAnimation(platform::SceneObject* target) {
    return GrowPopup(engine(), target);
}

void CardManager::continueGameAfterPopup() {
    SetShown(winPopUp, false);
    DisplayGameScene();
}

void CardManager::DisplayGameScene() {
    if (Sound() != nullptr) {
        Sound()->PlayGamePlaySound();
    }
    OwedCredits::PayDoubleUpStake(CreditsOf(totalWin));
    MachineSurface* machine = MachineSurface::Current();
    if (machine != nullptr) {
        machine->ShowCredits();
        machine->ShowTotalWin(totalWin);
    }
    gameObject().SetActive(false);
    if (machine != nullptr) {
        machine->IsGameSceneactive = true;
        machine->CheckForNextSpin();
    }
}

}  // namespace game
