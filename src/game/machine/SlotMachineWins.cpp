// Evaluation of the symbol grid: bonus symbols first, then scatters, then the active paylines
// grouped by the row they start in on the first reel.
#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "game/audio/SoundManager.h"
#include "game/machine/LineManager.h"
#include "game/machine/Reel.h"
#include "game/machine/ReelObject.h"
#include "game/machine/SlotMachine.h"
#include "game/state/CONSTANT.h"
#include "game/state/Credits.h"
#include "game/state/GLOBAL.h"
#include "game/state/LinePattern.h"
#include "game/state/LinePay.h"
#include "game/state/OwedCredits.h"
#include "game/state/TextFormat.h"
#include "platform/Services.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace game {

namespace {

// Shared by scatters and bonus symbols: they count anywhere in the window, on any row, not along a
// payline.
constexpr int kPowerCountToWin = 3;
constexpr int kVisibleRows = 3;
constexpr float kPulseScale = 1.1f;
constexpr float kPulseRate = 2.0f / 1.5f;  // progress per second: 0.75 s each way

// Gives -1 for a null symbol or one without a ReelObject, whereas SetAllCurrentReelObjects stores
// 0 in the grid for such a cell.
int KindOf(const platform::SceneObject* symbol) {
    const auto* reelObject = symbol != nullptr ? symbol->GetComponent<ReelObject>() : nullptr;
    return reelObject != nullptr ? reelObject->objectType : -1;
}

void SwitchOnAnimation(platform::SceneObject* symbol) {
    if (symbol == nullptr) {
        return;
    }
    if (platform::AnimationState* animation = symbol->animation()) {
        animation->enabled = true;
        animation->SetInteger("CurrentTheme", GLOBAL::selectedTheme);
    }
}

}  // namespace

// Works the win out from slotObjects without changing any state, so it may be called repeatedly,
// but only once SetAllCurrentReelObjects has filled the grid for this spin.
std::int64_t SlotMachine::GridLineWin() const {
    return TotalOf(PaidLinesOf(slotObjects, GLOBAL::selectedLine, GLOBAL::selectedbet));
}

// Runs before anything is awarded, so it has to work out ahead what EvaluateScatters and
// EvaluatePaylines will do later. The running flag still has its value from before this grid's
// scatters, which is why the scatter count is tested beside it.
void SlotMachine::RecordGrid() {
    const int scatters = GetTotalPowerObjectFromSlot(CONSTANT::SCATTER);
    const int bonusSymbols = GetTotalPowerObjectFromSlot(CONSTANT::BONUS);
    // Scatters give free spins and put this spin's line wins into the run's chips.
    const bool intoRun = GLOBAL::isFreeSpinRunning || scatters >= kPowerCountToWin;
    const std::int64_t lineWin = GridLineWin();
    std::optional<BonusGame> bonus;
    // Themes are numbered from 1 and the table from 0: theme 1 reads entry 0, and theme 0 gives
    // -1, which the range test rejects.
    const int theme = GLOBAL::selectedTheme - 1;
    if (bonusSymbols >= kPowerCountToWin && theme >= 0 &&
        theme < static_cast<int>(bonusGameOfTheme.size())) {
        const int game = bonusGameOfTheme[static_cast<std::size_t>(theme)];
        // A table entry outside the range of bonus games leaves the record without one instead of
        // casting to an invalid enum value.
        if (game >= 0 && game < BONUS_GAME_COUNT) {
            bonus = static_cast<BonusGame>(game);
        }
    }
    // The line win is not yet in the balance here. With a balance of 1000 and a line win of 50 the
    // record says 1050, or 1000 when the win goes into a free-spin run.
    const std::int64_t balance = GLOBAL::totalCredit;
    GameRecords::GridRead(
        {.grid = slotObjects,
         .lines = GLOBAL::selectedLine,
         .betPerLine = GLOBAL::selectedbet,
         .intoRun = intoRun,
         .scatters = scatters,
         .freeSpinsGiven = scatters >= kPowerCountToWin ? CONSTANT::TOTAL_FREE_SPIN : 0,
         .bonusSymbols = bonusSymbols,
         .bonusOpened = bonus,
         .balanceAfter = intoRun ? balance : AddCredits(balance, lineWin)});
}

// The debt is settled in the same ChangeCredit call that books the win: in DisplayCredit for an
// ordinary spin, in PrformSpinOverActions for one inside a free-spin run.
void SlotMachine::OweLineWins() {
    const std::int64_t win = GridLineWin();
    if (win <= 0) {
        return;
    }
    OwedCredits::OweSpinWin(win);
    platform::LogLine("Grid read: line wins of " + std::to_string(win) +
                      " credits owed until the spin books them");
}

void SlotMachine::CheckingForWin() {
    RecordGrid();
    // The grid has won its line wins now, though a bonus game may keep them from being booked
    // for a long while: they are owed from here, so a program that ends first still pays them.
    OweLineWins();
    // This count also refills sameObjects with the bonus symbols, which PlayPowerAnimation below
    // depends on.
    const int bonusSymbols = GetTotalPowerObjectFromSlot(CONSTANT::BONUS);
    if (bonusSymbols < kPowerCountToWin) {
        PrformSpinOverActions();
        return;
    }
    spinTally.bonusGameOpened = true;
    PlayPowerAnimation();
    if (SoundManager::instance != nullptr) {
        SoundManager::instance->PlayPopupSound(BONUS_GAME_POPUP);
    }
    StartCoroutine("PlayPopUpAnimation", PlayPopUpAnimation(popups[BONUS_GAME_POPUP]));
    // PlayPopUpAnimation reads this flag when its popup closes and then leaves the spin button
    // off; PrformSpinOverActions clears it.
    isBonusActive = true;
    // Scatters and paylines of this spin wait until the bonus game hands back.
    Invoke("displayGamePlay", static_cast<float>(animationtime), [this] { displayGamePlay(); });
}

// Besides returning the count, it replaces sameObjects with the symbols found. Any list gathered
// earlier is lost, so animate the matches before counting another kind.
int SlotMachine::GetTotalPowerObjectFromSlot(int objectNo) {
    sameObjects.clear();
    for (int reel = 0; reel < CONSTANT::REEL_COUNT; ++reel) {
        CheckInReelForPower(reel, objectNo);
    }
    return static_cast<int>(sameObjects.size());
}

// The parameter hides the member of the same name, which StopAllReel uses to track the reel being
// stopped.
void SlotMachine::CheckInReelForPower(int reelNo, int objectNo) {
    const Reel* reel = ReelAt(reelNo);
    if (reel == nullptr) {
        return;
    }
    // The last entry is the hidden entry slot above the window: it never counts.
    const int visible = static_cast<int>(reel->objectList.size()) - 1;
    // A list of four entries gives rows 0 to 2; an empty list gives a limit of -1, so the loop
    // does not run.
    for (int row = 0; row < visible; ++row) {
        platform::SceneObject* symbol = reel->objectList[static_cast<std::size_t>(row)];
        if (KindOf(symbol) == objectNo) {
            sameObjects.push_back(symbol);
        }
    }
}

void SlotMachine::PlayPowerAnimation() {
    for (platform::SceneObject* symbol : sameObjects) {
        SwitchOnAnimation(symbol);
    }
}

// Must run before EvaluatePaylines: the flag set here sends the line wins of the triggering spin
// into the run's chips too.
void SlotMachine::EvaluateScatters() {
    if (GetTotalPowerObjectFromSlot(CONSTANT::SCATTER) < kPowerCountToWin) {
        return;
    }
    spinTally.freeSpinsAwarded = true;
    PlayPowerAnimation();
    // A retrigger adds spins to the run and keeps what the run has won so far.
    if (!GLOBAL::isFreeSpinRunning) {
        GLOBAL::chipsInFreeSpin = 0;
    }
    GLOBAL::isFreeSpinRunning = true;
    // CheckForNextSpin starts the next free spin while this counter is above zero, and
    // CalculateCredit takes one off for each.
    GLOBAL::freeSpin += CONSTANT::TOTAL_FREE_SPIN;
    if (SoundManager::instance != nullptr) {
        SoundManager::instance->PlayPopupSound(FREE_SPINS_POPUP);
    }
    StartCoroutine("PlayPopUpAnimation", PlayPopUpAnimation(popups[FREE_SPINS_POPUP]));
}

void SlotMachine::EvaluatePaylines() {
    // Keeps the pattern index inside the line table whatever the selected line count is.
    const int lines = std::clamp(GLOBAL::selectedLine, 0, CONSTANT::LINE_COUNT);
    for (int row = 0; row < kVisibleRows; ++row) {
        currrentObjectId = slotObjects[static_cast<std::size_t>(row)][0];
        sameObjects.clear();
        for (int pattern = 0; pattern < lines; ++pattern) {
            // Reset for each line, since a pattern starting in another row skips the check and
            // would otherwise inherit the previous line's matches.
            totalMatches = 0;
            if (LinePattern::allLinePattern[static_cast<std::size_t>(pattern)][0] == row &&
                currrentObjectId <= CONSTANT::WILD) {
                CheckForObjectInPattern(pattern);
            }
            if (totalMatches >= MATCHES_TO_WIN) {
                calculateScore();
                if (LineManager::instance != nullptr) {
                    LineManager::instance->EnableLine(pattern);
                }
                isDoubleUpActivated = false;
            } else {
                // A run too short to win leaves its symbols behind; without this they would be
                // animated with the next winning line. A winning line has its list emptied by
                // PlayAnimationForSameObject.
                sameObjects.clear();
            }
        }
    }
}

// Hands its result over in members: currentLineAmount for calculateScore, totalMatches for the win
// test, and sameObjects for the animation.
void SlotMachine::CheckForObjectInPattern(int patternIndex) {
    const auto& pattern = LinePattern::allLinePattern[static_cast<std::size_t>(patternIndex)];
    const LineResult line = PayOfLine(slotObjects, patternIndex, GLOBAL::selectedbet);
    currentLineAmount = line.amount;
    const int run = line.count;
    for (int reel = 0; reel < run; ++reel) {
        const int row = pattern[static_cast<std::size_t>(reel)];
        // Counted even when the reel or its symbol is missing, so the win depends on the grid
        // alone and only the animation loses a symbol.
        ++totalMatches;
        const Reel* strip = ReelAt(reel);
        if (strip != nullptr && row < static_cast<int>(strip->objectList.size())) {
            sameObjects.push_back(strip->objectList[static_cast<std::size_t>(row)]);
        }
    }
}

void SlotMachine::calculateScore() {
    if (currrentObjectId <= CONSTANT::OBJECT9) {
        const auto win = static_cast<float>(currentLineAmount);
        spinTally.lineWin = AddCredits(spinTally.lineWin, currentLineAmount);
        GLOBAL::CurrentWin += win;
        if (GLOBAL::isFreeSpinRunning) {
            GLOBAL::chipsInFreeSpin = AddCredits(GLOBAL::chipsInFreeSpin, CreditsOf(win));
            // Inside a run the win moves to the chips and leaves CurrentWin as it was. With 200
            // chips and a win of 50, chips become 250 and CurrentWin returns to 0, so
            // DisplayCredit neither credits it now nor counts it twice in the WIN box.
            GLOBAL::CurrentWin -= win;
            platform::LogLine("Chips to add " + FormatFloat(win) +
                              " total winning chips in free spin " +
                              std::to_string(GLOBAL::chipsInFreeSpin));
        }
    }
    PlayAnimationForSameObject();
}

void SlotMachine::PlayAnimationForSameObject() {
    for (platform::SceneObject* symbol : sameObjects) {
        // Kinds below WILD pulse in size through a routine; the others play their own animation.
        if (KindOf(symbol) < CONSTANT::WILD) {
            StartCoroutine(PlayObjectAnimation(symbol));
        } else {
            SwitchOnAnimation(symbol);
        }
    }
    sameObjects.clear();
}

// Pulses the symbol up to 1.1 and back to normal size, then starts itself again until the symbol
// is destroyed or the routine is stopped.
platform::TimedRoutine SlotMachine::PlayObjectAnimation(platform::SceneObject* target) {
    if (target == nullptr) {
        co_return;
    }
    // The symbol falls out of the window during the next spin and is destroyed then.
    const std::weak_ptr<platform::SceneObject> weak = target->weak_from_this();
    auto alive = [&weak] {
        const auto object = weak.lock();
        return object != nullptr && !object->isDestroyed();
    };
    const std::array<platform::Vector3, 2> targets{platform::Vector3::uniform(kPulseScale),
                                                   platform::Vector3::one()};
    for (const platform::Vector3 to : targets) {
        if (!alive()) {
            co_return;
        }
        const platform::Vector3 from = target->localScale;
        float progress = 0.0f;
        // The symbol may be destroyed during any wait, so it is checked again before each use of
        // the raw pointer.
        while (progress < 1.0f && alive()) {
            progress += kPulseRate * engine().time().deltaTime;
            target->localScale = platform::Vector3::Lerp(from, to, progress);
            co_await platform::WaitForFrame{};
        }
    }
    if (alive()) {
        // Started without a name, so many symbols can pulse at once; OnDoubleUpOpened ends them
        // with StopAllCoroutines and then resets the sizes.
        StartCoroutine(PlayObjectAnimation(target));
    }
}

}  // namespace game
