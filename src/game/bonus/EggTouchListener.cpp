/*
 * Runs an egg-picking bonus in which the first number opened sets the win and later ones multiply
 * it. Enabling the panel resets the eggs and schedules the draw of their numbers, and picks are
 * refused until that draw has run. A touch then goes through a raycast to PickEgg, which starts
 * one reveal routine per egg; the last pick also starts the routine that opens all eggs. That
 * routine and the back key both end in OnBack, which pays bonusMoney, the running total they
 * share.
 */
#include "game/bonus/EggTouchListener.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/audio/SoundManager.h"
#include "game/bonus/BonusHandBack.h"
#include "game/bonus/Egg.h"
#include "game/state/Credits.h"
#include "game/state/GLOBAL.h"
#include "game/state/GameRecords.h"
#include "game/state/OwedCredits.h"
#include "platform/Services.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/random/Random.h"

namespace game {
namespace {

constexpr const char* kGenerateAllEggNo = "GenerateAllEggNo";
constexpr float kFirstRevealDelay = 0.25f;  // seconds from a pick to its egg opening
constexpr float kLaterRevealDelay = 0.5f;
constexpr float kFlightSeconds = 1.0f;  // the flying label is shown this long per pick
constexpr float kGlideStepSeconds = 0.01f;
constexpr float kGlideShare = 0.05f;  // of the remaining way, per step
constexpr float kGlideFade = 0.01f;   // alpha, per step
constexpr float kAllOpenDelay = 1.0f;
constexpr float kHandBackDelay = 2.0f;
// When every egg opens, those not picked are shown this much darker, so the three picked ones
// stand out.
constexpr platform::Color kUnpickedTint{0.5f, 0.5f, 0.5f, 1.0f};

Egg* EggOf(platform::SceneObject* object) {
    return object != nullptr ? object->GetComponent<Egg>() : nullptr;
}

float Distance(platform::Vector3 a, platform::Vector3 b) {
    const platform::Vector3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

}  // namespace

// The sprites and colours are restored because the previous game left its eggs opened and the
// unpicked ones darkened.
void EggTouchListener::OnEnable() {
    bonusMoney = 0;
    totalClickedEgg = 0;
    // An egg clears its number when it is enabled, so a number drawn before that is wiped. While
    // this call is pending, takingPicks is false.
    Invoke(kGenerateAllEggNo, NUMBER_DELAY, [this] { GenerateAllEggNo(); });
    ShowBonus();
    HideAnimatedText();
    for (platform::SceneObject* egg : allEggs) {
        ShowSprite(egg, unlockedSprite);
        if (egg != nullptr && egg->sprite() != nullptr) {
            egg->sprite()->color = platform::Color::white();
        }
    }
}

// Numbers drawn here are replaced when the delayed draw runs. No pick is accepted before then, so
// a picked egg keeps its number.
void EggTouchListener::Start() {
    GenerateAllEggNo();
}

void EggTouchListener::Update() {
    // Leaving at once keeps a touch released in the same frame from counting as a pick after the
    // win is paid.
    if (engine().input().backKeyDown) {
        OnBack();
        return;
    }
    if (totalClickedEgg < PICKS) {
        detechTouch();
    }
}

void EggTouchListener::OnDisable() {
    // A game closed within its first half second must not have its numbers given afterwards.
    CancelInvoke(kGenerateAllEggNo);
}

bool EggTouchListener::takingPicks() const {
    return totalClickedEgg < PICKS && !IsInvoking(kGenerateAllEggNo);
}

void EggTouchListener::GenerateAllEggNo() {
    const int n = static_cast<int>(allEggs.size());
    // Every generation starts from eggs without numbers, so a 1 left by an earlier generation
    // cannot make a fifth egg that adds nothing.
    for (platform::SceneObject* object : allEggs) {
        if (Egg* egg = EggOf(object)) {
            egg->GeneratedNo = Egg::NO_NUMBER;
        }
    }
    // The eggs then keep NO_NUMBER, PickEgg refuses them all, and the back key ends the game with
    // a bonus of 0.
    if (n < 2) {
        platform::LogLine("EggTouchListener: " + std::to_string(n) + " eggs cannot hide numbers");
        return;
    }
    platform::Random& random = platform::Services::random();
    std::vector<int> chosen;
    const int ones = std::min(EGGS_HOLDING_ONE, n - 1);  // the last egg is never drawn
    // Repeated indices are drawn again. The cap of n - 1 lets the loop end: three eggs offer only
    // indices 0 and 1, so at most two are asked for. An entry without an Egg still uses up its
    // draw.
    while (static_cast<int>(chosen.size()) < ones) {
        const int index = random.Range(0, n - 1);
        if (std::find(chosen.begin(), chosen.end(), index) == chosen.end()) {
            chosen.push_back(index);
            if (Egg* egg = EggOf(allEggs[static_cast<std::size_t>(index)])) {
                egg->GeneratedNo = 1;
            }
        }
    }
    for (platform::SceneObject* object : allEggs) {
        Egg* egg = EggOf(object);
        if (egg != nullptr && egg->GeneratedNo != 1) {
            // The range depends on the bet selected at the moment of the draw.
            egg->GeneratedNo = random.Range(LOWEST_NUMBER, NumberBound(GLOBAL::selectedbet));
        }
    }
}

void EggTouchListener::detechTouch() {
    const std::optional<platform::Vector2>& release = engine().input().touchReleased;
    if (release.has_value()) {
        PickEgg(engine().Raycast(*release));
    }
}

// Accepts a hit only if it is a numbered egg from allEggs that has not been picked, and returns
// false without changing anything otherwise. The membership test also guarantees that
// TextAnimation finds a valid index to record.
bool EggTouchListener::PickEgg(platform::SceneObject* hit) {
    Egg* egg = EggOf(hit);
    if (egg == nullptr || !takingPicks() || egg->GeneratedNo == Egg::NO_NUMBER ||
        std::find(allEggs.begin(), allEggs.end(), hit) == allEggs.end() ||
        (hit->collider() != nullptr && !hit->collider()->enabled)) {
        return false;
    }
    if (SoundManager::instance != nullptr) {
        SoundManager::instance->PlayNumberOpenSound();
    }
    // The disabled collider blocks a second pick of this egg and later tells DisplayAllEgg which
    // eggs were picked.
    if (platform::BoxCollider* collider = hit->collider()) {
        collider->enabled = false;
    }
    totalClickedEgg += 1;
    ShowSprite(hit, ParticleSprite);
    StartCoroutine("TextAnimation", TextAnimation(egg));
    if (totalClickedEgg == PICKS) {
        // The last egg opens within half a second, before this routine's first wait of one second
        // is over. The hand-back follows about three seconds after the last pick.
        StartCoroutine("DisplayAllEgg", DisplayAllEgg());
    }
    return true;
}

platform::TimedRoutine EggTouchListener::TextAnimation(Egg* touchedEgg) {
    const int value = touchedEgg->GeneratedNo;
    const std::int64_t before = bonusMoney;
    platform::TextLabel* flying = AnimatedText != nullptr ? AnimatedText->label() : nullptr;
    if (flying != nullptr) {
        flying->text = std::to_string(before != 0 ? before : value);
    }
    // Picks of 3, 1 and 4 give 3, then 3 * 1 = 3, then 3 * 4 = 12. The total is set and recorded
    // as owed before the first wait, so a back key during the reveal still pays this pick.
    bonusMoney = before != 0 ? MultiplyCredits(before, value) : value;
    const auto picked = std::find(allEggs.begin(), allEggs.end(), &touchedEgg->gameObject());
    GameRecords::BonusStep({static_cast<int>(picked - allEggs.begin()), value, bonusMoney});
    OwedCredits::OweBonusWin(bonusMoney);

    co_await platform::WaitForSeconds{before == 0 ? kFirstRevealDelay : kLaterRevealDelay};

    ShowSprite(&touchedEgg->gameObject(), DisplayedSprite);
    touchedEgg->DisplayEggNumber();
    // The box shows the bonus as soon as the egg shows its number, never after it.
    ShowBonus();
    // The label shows the sum as it was worked out: with 3 won before and a 4 opened, it reads "3
    // * 4".
    if (before != 0 && flying != nullptr) {
        flying->text += " * " + std::to_string(value);
    }
    displayAnimatedText();
    if (AnimatedText != nullptr) {
        AnimatedText->setPosition(InLane(touchedEgg->gameObject().position()));
    }

    co_await platform::WaitForSeconds{kFlightSeconds};

    HideAnimatedText();
}

void EggTouchListener::displayAnimatedText() {
    if (AnimatedText == nullptr) {
        return;
    }
    AnimatedText->SetActive(true);
    if (platform::TextLabel* label = AnimatedText->label()) {
        // Earlier glides have lowered the alpha, so each pick starts again from an unfaded label.
        label->color = platform::Color::white();
    }
    StartCoroutine(playTextAnimation());
}

platform::TimedRoutine EggTouchListener::playTextAnimation() {
    // Each step closes 5% of the remaining way, so the label never quite arrives: the glide runs
    // until the game ends, and every pick adds one more glide of the same label.
    while (AnimatedText != nullptr && bonusText != nullptr) {
        const platform::Vector3 target = InLane(bonusText->position());
        // Written as a negated comparison, the test also ends the glide if the distance is not a
        // number.
        if (!(Distance(AnimatedText->position(), target) > 0.0f)) {
            co_return;
        }
        co_await platform::WaitForSeconds{kGlideStepSeconds};
        // The position is read again after the wait, because another glide or a new pick may have
        // moved the label meanwhile. From 100 units away it moves 5, leaving 95, then 4.75,
        // leaving 90.25.
        const platform::Vector3 at = AnimatedText->position();
        AnimatedText->setPosition(at - (at - target) * kGlideShare);
        if (platform::TextLabel* label = AnimatedText->label()) {
            label->color.a -= kGlideFade;
        }
    }
}

platform::TimedRoutine EggTouchListener::DisplayAllEgg() {
    co_await platform::WaitForSeconds{kAllOpenDelay};
    for (platform::SceneObject* object : allEggs) {
        if (Egg* egg = EggOf(object)) {
            ShowSprite(object, DisplayedSprite);
            egg->DisplayEggNumber();
            // A picked egg can no longer be touched.
            const bool picked = object->collider() != nullptr && !object->collider()->enabled;
            if (!picked && object->sprite() != nullptr) {
                object->sprite()->color = kUnpickedTint;
            }
        }
    }
    co_await platform::WaitForSeconds{kHandBackDelay};
    OnBack();
}

// Routines stop before the payment so that a pending reveal cannot change the bonus, nor
// DisplayAllEgg hand it back a second time.
void EggTouchListener::OnBack() {
    StopAllCoroutines();
    CancelInvoke(kGenerateAllEggNo);
    HandBackBonusWin(gameObject(), bonusMoney, BonusReturn::TotalWinPopup);
}

void EggTouchListener::ShowSprite(platform::SceneObject* egg, const platform::SpritePtr& sprite) {
    if (egg != nullptr && egg->sprite() != nullptr) {
        egg->sprite()->sprite = sprite;
    }
}

void EggTouchListener::HideAnimatedText() {
    if (AnimatedText == nullptr) {
        return;
    }
    AnimatedText->SetActive(false);
    if (platform::AnimationState* animation = AnimatedText->animation()) {
        animation->enabled = false;
    }
}

// Only the height comes from the lane: a point at (2, 3, 0) with the lane at height 1 becomes (2,
// 1, 0). Start and target share that height, so the label glides level. Without a lane the point
// is unchanged.
platform::Vector3 EggTouchListener::InLane(platform::Vector3 at) const {
    if (flightLane != nullptr) {
        at.y = flightLane->position().y;
    }
    return at;
}

void EggTouchListener::ShowBonus() {
    if (bonusText != nullptr && bonusText->label() != nullptr) {
        bonusText->label()->text = std::to_string(bonusMoney);
    }
}

}  // namespace game
