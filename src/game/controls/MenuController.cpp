/*
 * Keeps the line count, the bet and the automatic-spin count in GLOBAL and shows them on the
 * machine screen. Level and theme pick a row of bets, and the stored bet index picks the entry in
 * it, so the bet is re-read whenever row or index may have changed. An automatic-spin option
 * stores its count, swaps the menu for the stop button and then asks the current machine to spin.
 */
#include "game/controls/MenuController.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

#include "game/audio/SoundManager.h"
#include "game/state/CONSTANT.h"
#include "game/state/GLOBAL.h"
#include "game/state/MachineSurface.h"
#include "platform/core/SceneObject.h"

namespace game {
namespace {

// First level of each bet band. The last band also holds every level above it, so the highest
// bets stay open however far the player climbs.
constexpr std::array<int, CONSTANT::BET_ROWS> kBandStartLevel{1, 15, 30, 45, 60, 75};
// Rows count from 0, so theme 1 stops at the second row and theme 2 at the fourth.
constexpr int kTheme1MaxRow = 1;
constexpr int kTheme2MaxRow = 3;

// Level from which automatic-spin option k (5, 10, 20, 30, 50 spins) is offered.
constexpr std::array<int, MenuController::AUTO_SPIN_OPTION_COUNT> kAutoSpinOptionLevel{1, 15, 45,
                                                                                       60, 75};
// Parallel to kAutoSpinOptionLevel: entry k of both tables describes the same option, so they must
// be changed together.
constexpr std::array<int, MenuController::AUTO_SPIN_OPTION_COUNT> kAutoSpinCounts{5, 10, 20, 30,
                                                                                  50};

void PlayClick() {
    if (SoundManager::instance != nullptr) {
        SoundManager::instance->PlayButtonClickSound();
    }
}

}  // namespace

// The last row whose start level is reached wins, which needs kBandStartLevel in ascending order.
// Level 50 reaches 1, 15, 30 and 45, so the band is 3; theme 1 lowers it to 1, while theme 2 and
// the uncapped themes keep 3. A level below 1 stays in row 0.
int MenuController::BetRowFor(int level, int theme) {
    int band = 0;
    for (int row = 0; row < CONSTANT::BET_ROWS; ++row) {
        if (level >= kBandStartLevel[static_cast<std::size_t>(row)]) {
            band = row;
        }
    }
    if (theme == 1) {
        return std::min(band, kTheme1MaxRow);
    }
    if (theme == 2) {
        return std::min(band, kTheme2MaxRow);
    }
    return band;
}

// The limits of a band are its row's first and last bets, and the theme caps them exactly as
// it caps the row.
int MenuController::MinBetFor(int level, int theme) {
    return CONSTANT::betList[static_cast<std::size_t>(BetRowFor(level, theme))].front();
}

int MenuController::MaxBetFor(int level, int theme) {
    return CONSTANT::betList[static_cast<std::size_t>(BetRowFor(level, theme))].back();
}

// Works like BetRowFor and needs ascending levels too: level 50 reaches 1, 15 and 45, giving
// option 2, which is 20 spins. Option 0 is returned even for a level below 1.
int MenuController::HighestAutoSpinOptionFor(int level) {
    int highest = 0;
    for (std::size_t k = 0; k < kAutoSpinOptionLevel.size(); ++k) {
        if (level >= kAutoSpinOptionLevel[k]) {
            highest = static_cast<int>(k);
        }
    }
    return highest;
}

int MenuController::AutoSpinCountOf(int option) {
    // An option out of range is taken as the nearest valid one, so -1 gives 5 spins and 9 gives
    // 50.
    return kAutoSpinCounts[static_cast<std::size_t>(
        std::clamp(option, 0, AUTO_SPIN_OPTION_COUNT - 1))];
}

int MenuController::LevelOpeningAutoSpinOption(int option) {
    return kAutoSpinOptionLevel[static_cast<std::size_t>(
        std::clamp(option, 0, AUTO_SPIN_OPTION_COUNT - 1))];
}

void MenuController::Awake() {
    insance.Set(this);
}

// The bet index is taken over as GLOBAL holds it and its bet read from the row now in use, while
// the line count restarts at START_LINES.
void MenuController::Start() {
    GLOBAL::selectedbet = BetAt(GLOBAL::selectedbetIndex);
    GLOBAL::selectedLine = START_LINES;
    DisplayBet();
    if (SoundManager::instance != nullptr) {
        SoundManager::instance->PlayGamePlaySound();
    }
}

void MenuController::OnDestroy() {
    insance.ClearIfStillMe(this);
}

int MenuController::getFirstIndex() {
    return BetRowFor(GLOBAL::getLevelNumber(), GLOBAL::selectedTheme);
}

int MenuController::getMinBetValue() {
    return MinBetFor(GLOBAL::getLevelNumber(), GLOBAL::selectedTheme);
}

int MenuController::getMaxBetValue() {
    return MaxBetFor(GLOBAL::getLevelNumber(), GLOBAL::selectedTheme);
}

void MenuController::DisplayBet() {
    if (lineText != nullptr) {
        lineText->text = std::to_string(GLOBAL::selectedLine);
    }
    if (betText != nullptr) {
        betText->text = std::to_string(GLOBAL::selectedbet);
    }
    if (totalBetText != nullptr) {
        // The stake of a whole spin: a bet of 5 on 10 lines shows 50.
        totalBetText->text = std::to_string(GLOBAL::selectedbet * GLOBAL::selectedLine);
    }
}

void MenuController::OnLineIncrease() {
    PlayClick();
    // Wraps round: one step up from the highest line number leads back to 1.
    GLOBAL::selectedLine =
        GLOBAL::selectedLine >= CONSTANT::LINE_COUNT ? 1 : GLOBAL::selectedLine + 1;
    DisplayBet();
}

void MenuController::OnLineDecrease() {
    PlayClick();
    // Wraps the other way, from 1 to the highest line number.
    GLOBAL::selectedLine =
        GLOBAL::selectedLine < 2 ? CONSTANT::LINE_COUNT : GLOBAL::selectedLine - 1;
    DisplayBet();
}

void MenuController::OnBetIncrease() {
    PlayClick();
    StepBet(+1);
}

void MenuController::OnBetDecrease() {
    PlayClick();
    StepBet(-1);
}

// Leaves the index alone and re-reads the bet it stands for, which brings the bet back in step
// after a change of level or theme.
void MenuController::setProperBetIndex() {
    GLOBAL::selectedbet = BetAt(GLOBAL::selectedbetIndex);
    DisplayBet();
}

void MenuController::OnAutoSpin() {
    PlayClick();
    if (AutoSpinMenu == nullptr) {
        return;
    }
    // Must be read before SetActive. The options are set up only when the menu goes from hidden to
    // shown, not on a press while it is open.
    const bool wasShown = AutoSpinMenu->activeSelf();
    AutoSpinMenu->SetActive(true);
    if (!wasShown) {
        setButtonsAccordingly();
    }
}

void MenuController::setButtonsAccordingly() {
    const int highest = HighestAutoSpinOptionFor(GLOBAL::getLevelNumber());
    for (std::size_t k = 0; k < autoSpinOptions.size(); ++k) {
        platform::SceneObject* option = autoSpinOptions[k];
        if (option == nullptr) {
            continue;
        }
        // A locked option stays visible but dimmed, and its disabled collider keeps touches from
        // reaching it. Both branches are written each time, so an option opens once the level
        // allows it.
        const bool open = static_cast<int>(k) <= highest;
        if (platform::BoxCollider* collider = option->collider()) {
            collider->enabled = open;
        }
        if (platform::SpriteRenderer* sprite = option->sprite()) {
            sprite->color = platform::Color::white(open ? 1.0f : LOCKED_OPTION_ALPHA);
        }
    }
}

void MenuController::onAutoSpin5() {
    SetAutoSpins(kAutoSpinCounts[0]);
}
void MenuController::onAutoSpin10() {
    SetAutoSpins(kAutoSpinCounts[1]);
}
void MenuController::onAutoSpin20() {
    SetAutoSpins(kAutoSpinCounts[2]);
}
void MenuController::onAutoSpin30() {
    SetAutoSpins(kAutoSpinCounts[3]);
}
void MenuController::onAutoSpin50() {
    SetAutoSpins(kAutoSpinCounts[4]);
}

// Expects GLOBAL::autoSpin to be set already, as SetAutoSpins does before calling it. Without a
// current machine the menu and the stop button still change, but no spin starts.
void MenuController::startAutoSpin() {
    if (AutoSpinMenu != nullptr) {
        AutoSpinMenu->SetActive(false);
    }
    if (StopBtn != nullptr) {
        StopBtn->SetActive(true);
    }
    if (MachineSurface* machine = MachineSurface::Current()) {
        machine->SpinSlotMachine();
    }
}

int MenuController::BetAt(int index) {
    const auto& row = CONSTANT::betList[static_cast<std::size_t>(getFirstIndex())];
    // BET_ROWS bounds the position within the row here, so this relies on each row of betList
    // holding at least that many bets.
    return row[static_cast<std::size_t>(std::clamp(index, 0, CONSTANT::BET_ROWS - 1))];
}

// A step whose bet lies outside the limits of the level is refused silently; the bet is
// re-read from the row either way, so it always follows the row in use.
void MenuController::StepBet(int step) {
    const int last = CONSTANT::BET_ROWS - 1;
    int next = GLOBAL::selectedbetIndex + step;
    // Wraps at both ends: with 6 entries, a step up from index 5 gives 6 and becomes 0, and a step
    // down from 0 becomes 5.
    if (next > last) {
        next = 0;
    } else if (next < 0) {
        next = last;
    }
    const int candidate = BetAt(next);
    // Both limits are the ends of the same row that BetAt reads, so level and theme apply to them
    // alike.
    if (candidate >= getMinBetValue() && candidate <= getMaxBetValue()) {
        GLOBAL::selectedbetIndex = next;
    }
    GLOBAL::selectedbet = BetAt(GLOBAL::selectedbetIndex);
    DisplayBet();
}

void MenuController::SetAutoSpins(int count) {
    GLOBAL::autoSpin = count;
    startAutoSpin();
}

}  // namespace game
