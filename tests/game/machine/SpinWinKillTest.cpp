// A spin's line wins are owed from the moment its grid is read: a program killed before the spin
// has booked them (inside the bonus game it opened, at that game's win popup) pays them at the
// next start, once; one killed after the spin finished pays nothing more.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game/machine/SlotMachine.h"
#include "game/scenes/Scenes.h"
#include "game/state/CONSTANT.h"
#include "game/state/GLOBAL.h"
#include "game/state/HistoryAudit.h"
#include "game/state/LedgerAudit.h"
#include "game/state/OwedCredits.h"
#include "game/state/StoredKeys.h"
#include "platform/log/CapturedLog.h"
#include "platform/random/ScriptedRandom.h"
#include "platform/store/PrefsStore.h"
#include "support/Harness.h"
#include "support/KilledChild.h"
#include "support/ReelRig.h"
#include "support/TempDir.h"

namespace {

using game::CONSTANT;
using game::GLOBAL;
using testing_support::Harness;
using testing_support::ReelRig;
using testing_support::RiggedGrid;

constexpr int B = CONSTANT::BONUS;
constexpr int W = CONSTANT::WILD;
constexpr std::int64_t kBalance = 50000;
constexpr int kBet = 100;
constexpr std::int64_t kLineWin = 5 * kBet;  // OBJECT1, WILD, OBJECT1 on the bottom payline
constexpr std::int64_t kFace1Bonus = 2 * kBet;
constexpr std::int64_t kRunChips = 300;

ReelRig& StartMachineScreen(Harness& h) {
    h.random().EnableFallback(5);
    GLOBAL::selectedTheme = 1;  // pick-the-card
    h.LoadScene(game::GAME_SCENE);
    ReelRig& rig = ReelRig::Attach(h.engine());
    h.Step();
    return rig;
}

int CreditedBackLines(Harness& h) {
    int count = 0;
    for (const std::string& line : h.log().lines()) {
        count += line.starts_with("Credited back ");
    }
    return count;
}

enum class KilledAt {
    InsideTheBonusPanel,
    AtTheBonusWinPopup,
    AfterTheSpin,
    AfterAFreeSpinRunSpin
};

struct Case {
    const char* name;
    KilledAt at;
    std::int64_t paidInPlay;  // besides the bet, before the kill
    std::int64_t paidLate;    // at the next start
};

// Plays one spin at one line, rigged with a line win (and three bonus symbols unless it is a
// spin of a free-spin run), up to the moment of the case, and dies there.
void PlayAndDie(const std::filesystem::path& data, KilledAt at) {
    Harness h(Harness::Options{.dataDir = data});
    h.prefs().SetInt(CONSTANT::GAME_MONEY_STRING, static_cast<int>(kBalance));
    const bool freeSpinRun = at == KilledAt::AfterAFreeSpinRunSpin;
    if (freeSpinRun) {  // a run cut short by leaving the machine
        h.prefs().SetInt(game::stored_keys::FREE_SPIN_RUN, 1);
        h.prefs().SetLong(game::stored_keys::FREE_SPIN_CHIPS, kRunChips);
    }
    ReelRig& rig = StartMachineScreen(h);
    GLOBAL::selectedLine = 1;
    GLOBAL::selectedbet = kBet;
    const int bonus = freeSpinRun ? 2 : B;  // no third bonus symbol: no bonus game
    rig.Queue(RiggedGrid::Visible({0, 1, 2, 3, 4}, {B, B, bonus, 3, 4}, {0, W, 0, 1, 0}));
    bool ok = h.Touch("SpinBtn");
    h.StepSeconds(5.2);  // the grid is read at 5.08 s
    if (!freeSpinRun) {
        h.StepSeconds(3.5);  // the bonus popup's three seconds
        ok = ok && h.IsActive("GamePlays0");
        if (at != KilledAt::InsideTheBonusPanel) {
            h.random().Push(1);
            ok = ok && h.Touch("Card1");
            h.StepSeconds(3.0);  // the turn and the two seconds the face is shown
            ok = ok && h.IsActive("winPopUp");
        }
        if (at == KilledAt::AfterTheSpin) {
            ok = ok && h.Touch("hideBounsPopup");
            h.StepSeconds(6.0);
            ok = ok && game::SlotMachine::instance->SpinBtn->collider()->enabled;
        }
    }
    if (ok) {
        testing_support::KillThisProcess();
    }
}

TEST(SpinWinKillTest, WhatTheGridWonIsPaidOnceWhereverTheProgramEnded) {
    for (const Case& c : {
             Case{"inside the bonus panel", KilledAt::InsideTheBonusPanel, 0, kLineWin},
             Case{"at the bonus-win popup", KilledAt::AtTheBonusWinPopup, kFace1Bonus, kLineWin},
             Case{"after the spin", KilledAt::AfterTheSpin, kFace1Bonus + kLineWin, 0},
             Case{"after a free-spin run's spin", KilledAt::AfterAFreeSpinRunSpin,
                  kRunChips + kLineWin, 0},
         }) {
        SCOPED_TRACE(c.name);
        testing_support::TempDir data;
        const testing_support::ChildEnd end =
            testing_support::RunKilledChild(data.path(), [&] { PlayAndDie(data.path(), c.at); });
        ASSERT_TRUE(end.killed) << "the child did not reach the moment: it " << end.how;
        const std::int64_t played = kBalance - kBet + c.paidInPlay;
        for (int start = 1; start <= 2; ++start) {
            SCOPED_TRACE("start " + std::to_string(start));
            Harness h(Harness::Options{.dataDir = data.path()});
            EXPECT_EQ(GLOBAL::ReadStoredBalance(-1), start == 1 ? played : played + c.paidLate);
            StartMachineScreen(h);
            EXPECT_EQ(GLOBAL::totalCredit, played + c.paidLate);
            EXPECT_EQ(CreditedBackLines(h), start == 1 && c.paidLate > 0 ? 1 : 0);
            EXPECT_FALSE(h.prefs().HasKey(game::stored_keys::SPIN_WIN));
            const game::LedgerAudit audit = game::LedgerAudit::Of(h.prefs());
            EXPECT_TRUE(audit.ok());
            EXPECT_EQ(audit.Count("late line win"), c.paidLate > 0 ? 1 : 0);
            const game::HistoryAudit records = game::HistoryAudit::Of(h.prefs());
            EXPECT_TRUE(records.ok()) << *records.mismatch;
            ASSERT_EQ(records.spins.size(), 1u);
            EXPECT_EQ(records.spins[0].lineWin, kLineWin) << "the grid came with the win owed";
        }
    }
}

}  // namespace
