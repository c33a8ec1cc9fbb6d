/*
 * Runs a higher-or-lower guessing game on a row of three scrolling number tiles. Enabling the
 * object schedules the tiles, and a button press stores the guess and the middle number before
 * starting the spin routine. The spin moves the tiles, settles them in their slots and starts the
 * check, which either climbs a rung and frees the buttons or ends the game after a pause. The
 * order of allObjects must stay leftmost to rightmost, because index 1 is read as the number in
 * play.
 */
#include "game/bonus/MainScript.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "game/audio/SoundManager.h"
#include "game/bonus/BonusHandBack.h"
#include "game/state/GameRecords.h"
#include "game/state/OwedCredits.h"
#include "platform/Services.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/random/Random.h"

namespace game {
namespace {

constexpr const char* kInitializeNumbers = "InitializeNumbers";
// Counted in frames rather than seconds: steps of 0.01 up to 2.0 make about 200 frames, in which a
// tile travels about 20 scene units.
constexpr float kSpinLength = 2.0f;     // timeCounter at which a spin ends
constexpr float kSpinProgress = 0.01f;  // timeCounter per frame of a spin

// The digit a tile shows; -1 when its label holds none.
int ShownNumber(const platform::SceneObject* tile) {
    const platform::TextLabel* label = tile != nullptr ? tile->label() : nullptr;
    int value = -1;
    if (label != nullptr) {
        // from_chars leaves value as it is when the text does not start with a number, so the -1
        // stands.
        std::from_chars(label->text.data(), label->text.data() + label->text.size(), value);
    }
    return value;
}

void Show(platform::SceneObject* tile, int digit) {
    if (platform::TextLabel* label = tile->label()) {
        label->text = std::to_string(digit);
    }
}

void SetPlate(platform::SceneObject* rung, platform::Color color) {
    if (rung != nullptr && rung->parent() != nullptr && rung->parent()->sprite() != nullptr) {
        rung->parent()->sprite()->color = color;
    }
}

void SetLabel(platform::SceneObject* rung, platform::Color color) {
    if (rung != nullptr && rung->label() != nullptr) {
        rung->label()->color = color;
    }
}

}  // namespace

void MainScript::Start() {
    const std::size_t rungs = std::min<std::size_t>(displayMoneyText.size(), RUNGS);
    for (std::size_t i = 0; i < rungs; ++i) {
        platform::SceneObject* rung = displayMoneyText[i];
        if (rung != nullptr && rung->label() != nullptr) {
            rung->label()->text = std::to_string(bonusMoneyArr[i]);
        }
        SetLabel(rung, platform::Color::white(DIM_LABEL_ALPHA));
        SetPlate(rung, platform::Color::white(DIM_ALPHA));
    }
}

void MainScript::OnEnable() {
    // A wrong guess ends the game with isSpin still true, so it has to be cleared here or the next
    // game would ignore its buttons.
    isSpin = false;
    bonusMoney = 0;
    counter = 0;
    objjPosDiff = SLOT_SPACING;
    Invoke(kInitializeNumbers, TILE_DELAY, [this] { InitializeNumbers(); });
    ShowBonus();
    if (wrongGuess != nullptr) {
        wrongGuess->SetActive(false);
    }
    for (platform::SceneObject* rung : displayMoneyText) {
        SetPlate(rung, platform::Color::white());
    }
}

void MainScript::OnDisable() {
    // A set-up still pending would leave tiles behind that no later game holds.
    CancelInvoke(kInitializeNumbers);
    for (platform::SceneObject* tile : allObjects) {
        if (tile != nullptr) {
            engine().Destroy(*tile);
        }
    }
    allObjects.clear();
}

void MainScript::Update() {
    if (engine().input().backKeyDown) {
        HideSpinItPanel();
    }
}

void MainScript::OnHigher() {
    OnButtonClicked(HIGHER);
}

void MainScript::OnLower() {
    OnButtonClicked(LOWER);
}

void MainScript::InitializeNumbers() {
    allObjects = {};
    for (int k = 0; k < 3; ++k) {
        platform::SceneObject& tile =
            engine().Instantiate(numberPrefeb, gameObject().position(), &gameObject());
        tile.setName(std::to_string(k));
        allObjects.push_back(&tile);
    }
    resetObjects();
}

void MainScript::resetObjects() {
    if (initPosition == nullptr) {
        platform::LogLine("MainScript: no slot position for the tiles");
        return;
    }
    platform::Random& random = platform::Services::random();
    const platform::Vector3 first = initPosition->position();
    std::vector<int> dealt;
    for (std::size_t k = 0; k < allObjects.size(); ++k) {
        int digit = random.Range(0, DIGIT_RANGE);
        // Draws again until the digit differs from those already dealt; three tiles out of nine
        // digits leave a free one each time.
        while (std::find(dealt.begin(), dealt.end(), digit) != dealt.end()) {
            digit = random.Range(0, DIGIT_RANGE);
        }
        dealt.push_back(digit);
        Show(allObjects[k], digit);
        allObjects[k]->setPosition(
            {first.x + objjPosDiff * static_cast<float>(k), first.y, first.z});
    }
}

void MainScript::OnButtonClicked(int guess) {
    if (SoundManager::instance != nullptr) {
        SoundManager::instance->PlayButtonClickSound();
    }
    // Before its tiles exist a game has no number to guess from. While a spin runs the guess it
    // started stands: the tiles it will stop on are already scrolling past.
    if (isSpin || allObjects.size() < 3) {
        return;
    }
    clickedButton = guess;
    timeCounter = 0.0f;
    // Read now, because the spin reorders the tiles and rewrites their labels.
    targetNumber = ShownNumber(allObjects[1]);
    isSpin = true;
    StartCoroutine("Spin", Spin());
}

platform::TimedRoutine MainScript::Spin() {
    if (initPosition == nullptr || destroyPosition == nullptr) {
        platform::LogLine("MainScript: no slot positions to spin the tiles between");
        co_return;
    }
    platform::Random& random = platform::Services::random();
    while (true) {
        // Reordering happens in a copy, since changing allObjects inside the loop over it would
        // invalidate the iteration.
        std::vector<platform::SceneObject*> copy = allObjects;
        for (platform::SceneObject* tile : allObjects) {
            platform::Vector3 at = tile->position();
            at.x += SPIN_STEP;
            tile->setPosition(at);
            if (at.x >= destroyPosition->position().x) {
                int digit = random.Range(0, DIGIT_RANGE);
                // A tile re-entering the row does not take the number guessed from, though it may
                // repeat another tile's digit.
                while (digit == targetNumber) {
                    digit = random.Range(0, DIGIT_RANGE);
                }
                Show(tile, digit);
                const platform::Vector3 first = initPosition->position();
                // The tile re-enters one spacing left of the first slot and moves to the front of
                // the list, which keeps the list in left-to-right order: tiles 0, 1, 2 become 2,
                // 0, 1.
                tile->setPosition({first.x - objjPosDiff, first.y, first.z});
                copy.erase(std::find(copy.begin(), copy.end(), tile));
                copy.insert(copy.begin(), tile);
            }
        }
        allObjects = copy;
        timeCounter += kSpinProgress;
        if (!(timeCounter < kSpinLength)) {
            break;
        }
        co_await platform::WaitForFrame{};
    }
    // The scroll can stop between slots, so the tiles are snapped to them in list order before the
    // middle one is judged.
    PlaceInSlots();
    StartCoroutine("CheckNumber", CheckNumber());
}

void MainScript::PlaceInSlots() {
    const platform::Vector3 first = initPosition->position();
    for (std::size_t k = 0; k < allObjects.size(); ++k) {
        allObjects[k]->setPosition(
            {first.x + objjPosDiff * static_cast<float>(k), first.y, first.z});
    }
}

platform::TimedRoutine MainScript::CheckNumber() {
    newTargetNumber = ShownNumber(allObjects.size() > 1 ? allObjects[1] : nullptr);
    // Strict comparisons make an equal number lose for either button: from 4, a new 4 loses, while
    // a 5 wins for HIGHER.
    const bool right = (clickedButton == HIGHER && newTargetNumber > targetNumber) ||
                       (clickedButton == LOWER && newTargetNumber < targetNumber);
    if (right) {
        isSpin = false;
        Light(counter);
        // counter is still the index of the rung being climbed: the first right guess lights rung
        // 0, earns 1000 and leaves counter at 1. The game closes at 12, so the index stays within
        // the table.
        bonusMoney = bonusMoneyArr[static_cast<std::size_t>(counter)];
        counter += 1;
        GameRecords::BonusStep({clickedButton, newTargetNumber, bonusMoney});
        // Records the whole prize so far, replacing the amount of the rung before rather than
        // adding to it.
        OwedCredits::OweBonusWin(bonusMoney);
        ShowBonus();
        if (counter >= RUNGS) {
            HideSpinItPanel();
        }
        co_return;
    }
    GameRecords::BonusStep({clickedButton, newTargetNumber, bonusMoney});
    // Shown at once; the pause only lets it be read before the game closes.
    if (wrongGuess != nullptr) {
        wrongGuess->SetActive(true);
    }
    if (SoundManager::instance != nullptr) {
        SoundManager::instance->PlayStopReelSound();
    }
    co_await platform::WaitForSeconds{LOSS_SECONDS};
    HideSpinItPanel();
}

void MainScript::HideSpinItPanel() {
    // Stops a running spin or check and a pending set-up first, so that none of them acts on a
    // game already handed back. The back key also comes here in mid-spin and keeps the prize of
    // the last rung reached.
    StopAllCoroutines();
    CancelInvoke(kInitializeNumbers);
    HandBackBonusWin(gameObject(), bonusMoney, BonusReturn::TotalWinPopup);
}

void MainScript::Light(int rung) {
    // The scene may hold fewer ladder objects than there are prizes; such a rung still counts but
    // lights nothing.
    if (rung < 0 || rung >= static_cast<int>(displayMoneyText.size())) {
        return;
    }
    platform::SceneObject* object = displayMoneyText[static_cast<std::size_t>(rung)];
    SetPlate(object, platform::Color::white());
    SetLabel(object, platform::Color::white());
}

void MainScript::ShowBonus() {
    if (bonusText != nullptr) {
        bonusText->text = std::to_string(bonusMoney);
    }
}

}  // namespace game
