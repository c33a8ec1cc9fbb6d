#include "game/bonus/CardTouchListener.h"

#include <string>

#include "game/audio/SoundManager.h"
#include "game/bonus/BonusHandBack.h"
#include "game/state/GLOBAL.h"
#include "game/state/GameRecords.h"
#include "game/state/OwedCredits.h"
#include "platform/Services.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/random/Random.h"

namespace game {
namespace {

constexpr float kTurnRate = 3.3333333f;  // 0.3 s each half of a turn
constexpr float kShowTime = 2.0f;        // the bonus stays in view before it is paid

// Which of the cards laid out was touched, counted among its parent's cards from 0.
int CardIndex(const platform::SceneObject* card) {
    const platform::SceneObject* parent = card->parent();
    if (parent == nullptr) {
        return 0;
    }
    int index = 0;
    for (const platform::SceneObject* child : parent->children()) {
        if (child == card) {
            return index;
        }
        index += child->tag == CardTouchListener::CARD_TAG ? 1 : 0;
    }
    return 0;
}

}  // namespace

void CardTouchListener::OnEnable() {
    isSelected = false;
    bonusMoney = 0;
    if (bonusText != nullptr) {
        bonusText->text = std::to_string(bonusMoney);
    }
    selectedCard = nullptr;
}

void CardTouchListener::Update() {
    if (!isSelected) {
        detechTouch();
    }
    // The pick above may have closed nothing; the back key ends the game from any state.
    if (engine().input().backKeyDown && gameObject().activeSelf()) {
        HidePickTheCardPanel();
    }
}

void CardTouchListener::detechTouch() {
    const auto& release = engine().input().touchReleased;
    if (!release) {
        return;
    }
    PickCard(engine().Raycast(*release));
}

bool CardTouchListener::PickCard(platform::SceneObject* hit) {
    if (isSelected || hit == nullptr || hit->tag != CARD_TAG || allCards.empty()) {
        return false;
    }
    if (SoundManager::instance != nullptr) {
        SoundManager::instance->PlayFlipCardSound();
    }
    rndNo = platform::Services::random().Range(0, static_cast<int>(allCards.size()));
    StartCoroutine("FlipCard", FlipCard(hit, {0.0f, 1.0f, 1.0f}));
    selectedCard = hit;
    isSelected = true;
    return true;
}

platform::TimedRoutine CardTouchListener::FlipCard(platform::SceneObject* target,
                                                   platform::Vector3 toScale) {
    const platform::Vector3 startScale = target->localScale;
    float progress = 0.0f;
    while (progress < 1.0f) {
        progress += kTurnRate * engine().time().deltaTime;
        target->localScale = platform::Vector3::Lerp(startScale, toScale, progress);
        co_await platform::WaitForFrame{};
    }
    if (toScale.x == 0.0f) {
        if (platform::SpriteRenderer* renderer = target->sprite()) {
            renderer->sprite = allCards[static_cast<std::size_t>(rndNo)];
        }
        StartCoroutine("FlipCard", FlipCard(target, platform::Vector3::one()));
        co_return;
    }
    // The bonus is set when the turn has finished, for every way out of the game: a back key or
    // a program that ends during the turn both leave with nothing, and from here both pay it.
    bonusMoney = BonusOf(rndNo, GLOBAL::selectedbet);
    GameRecords::BonusStep({CardIndex(target), rndNo, bonusMoney});
    OwedCredits::OweBonusWin(bonusMoney);
    if (bonusText != nullptr) {
        bonusText->text = std::to_string(bonusMoney);
    }
    co_await platform::WaitForSeconds{kShowTime};
    HidePickTheCardPanel();
}

void CardTouchListener::HidePickTheCardPanel() {
    StopAllCoroutines();
    // Pays what the turn has shown; a back key before the turn ended forfeits the pick.
    HandBackBonusWin(gameObject(), bonusMoney, BonusReturn::TotalWinPopup, [this] {
        if (selectedCard == nullptr) {
            return;
        }
        if (platform::SpriteRenderer* renderer = selectedCard->sprite()) {
            renderer->sprite = CardSprite;
        }
        // A turn cut short would leave the card narrow, or edge-on and untouchable, in the next
        // game.
        selectedCard->localScale = platform::Vector3::one();
    });
}

}  // namespace game
