// What the store keeps of every game played: each spin with its grid, paid lines and what
// followed it, in the transactions of its ledger entries, read back newest first, pruned beyond
// the spins kept, and checked against the ledger so that an edited record or entry is named.
#include "game/state/GameHistory.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "game/machine/MachineFixture.h"
#include "game/machine/SlotMachine.h"
#include "game/scenes/Scenes.h"
#include "game/state/CONSTANT.h"
#include "game/state/GLOBAL.h"
#include "game/state/GameRecords.h"
#include "game/state/HistoryAudit.h"
#include "game/state/LedgerAudit.h"
#include "game/state/RecordText.h"
#include "platform/log/CapturedLog.h"
#include "platform/random/ScriptedRandom.h"
#include "platform/store/PrefsStore.h"
#include "support/Harness.h"
#include "support/ReelRig.h"
#include "support/TempDir.h"

namespace {

using game::CONSTANT;
using game::GameHistory;
using game::GLOBAL;
using testing_support::Harness;
using testing_support::ReelRig;
using testing_support::RiggedGrid;

constexpr int B = CONSTANT::BONUS;
constexpr int W = CONSTANT::WILD;
constexpr int kBet = 100;
constexpr std::int64_t kBalance = 50000;
constexpr std::int64_t kLineWin = 5 * kBet;  // three OBJECT1 from the first reel on one payline

// Two Harnesses with the same directory work on the same store, which is how a test plays in one
// run and reads in the next.
Harness::Options On(const std::filesystem::path& data) {
    return Harness::Options{.dataDir = data};
}

ReelRig& StartMachineScreen(Harness& h) {
    h.random().EnableFallback(5);
    // The theme is chosen before the scene is loaded, since it decides which bonus game this
    // machine opens.
    GLOBAL::selectedTheme = 1;  // pick-the-card
    h.LoadScene(game::GAME_SCENE);
    ReelRig& rig = ReelRig::Attach(h.engine());
    h.Step();
    // Line and bet are set after the machine's first frame so that these values stand when the
    // spin is touched. One line at 100 makes every bet of these tests 100.
    GLOBAL::selectedLine = 1;
    GLOBAL::selectedbet = kBet;
    return rig;
}

// Spins once and lets the after-spin steps finish.
void Spin(Harness& h) {
    ASSERT_TRUE(h.Touch("SpinBtn"));
    // Ten seconds cover the reels and the steps after them. Without the wait, the next touch could
    // come while the spin is still busy.
    h.StepSeconds(10.0);
}

// Three spins on a fresh store: one winning a line and opening pick-the-card (face 1 turned),
// one that wins nothing, one winning a line that is then doubled up once (red, right) and
// collected.
void PlayThreeSpins(const std::filesystem::path& data) {
    // The Harness ends with this function, so callers find a closed store that they can open again
    // or copy.
    Harness h(On(data));
    // Stored before the machine screen loads, so the first spin starts from 50000.
    h.prefs().SetInt(CONSTANT::GAME_MONEY_STRING, static_cast<int>(kBalance));
    ReelRig& rig = StartMachineScreen(h);
    rig.Queue(RiggedGrid::Visible({0, 1, 2, 3, 4}, {B, B, B, 3, 4}, {0, W, 0, 1, 0}));
    ASSERT_TRUE(h.Touch("SpinBtn"));
    h.StepSeconds(8.7);  // the grid at 5.08 s, then the bonus popup's three seconds
    ASSERT_TRUE(h.IsActive("GamePlays0"));
    // Pushed after the grid has been settled, so that the touched card takes this number and not
    // an earlier draw. Face 1 pays twice the bet, 200.
    h.random().Push(1);
    ASSERT_TRUE(h.Touch("Card1"));
    h.StepSeconds(3.0);
    ASSERT_TRUE(h.Touch("hideBounsPopup"));
    h.StepSeconds(6.0);

    // No three equal symbols follow each other from the first reel on this line, so the spin costs
    // its bet and wins nothing.
    rig.Queue(machine_testing::OnPayline(1, {0, 1, 0, 1, 2}));
    Spin(h);

    rig.Queue(machine_testing::OnPayline(0, {0, 0, 0, 1, 2}));
    Spin(h);
    ASSERT_TRUE(h.Touch("DoubleUpBtn"));
    h.StepSeconds(1.0);
    // The scripted 1 makes red the right guess, which turns the stake of 500 into 1000.
    h.random().Push(1);
    ASSERT_TRUE(h.Touch("OnRedButtonClicked"));
    h.StepSeconds(2.0);
    // Closing the panel collects the win, which the ledger then shows as a double-up paid entry.
    ASSERT_TRUE(h.Touch("HideDoubleUpPanel"));
    h.StepSeconds(2.0);
    ASSERT_TRUE(h.Touch("continueGameAfterPopup"));
    h.StepSeconds(2.0);
}

std::vector<platform::PrefsStore::LedgerEntry> EntriesOf(const platform::PrefsStore& prefs,
                                                         std::int64_t spin) {
    std::vector<platform::PrefsStore::LedgerEntry> found;
    for (const auto& entry : prefs.LedgerEntries()) {
        // The ledger's own order is kept, because the tests also compare the sequence in which a
        // spin's entries were written.
        if (entry.game == spin) {
            found.push_back(entry);
        }
    }
    return found;
}

// How many of the spins `first` to `last` have their outcome recorded.
int OutcomesOf(const platform::PrefsStore& prefs, std::int64_t first, std::int64_t last) {
    int outcomes = 0;
    const platform::PrefsStore::GameValue outcome{std::string(game::record_columns::OUTCOME_PART)};
    // A spin has a separate row for each part, such as its start and its outcome, so the rows
    // cannot simply be counted. Both ends of the range are included.
    for (const auto& row : prefs.GameRows(platform::PrefsStore::GameTable::Spins, first, last)) {
        outcomes += row[game::record_columns::PART] == outcome ? 1 : 0;
    }
    return outcomes;
}

// Writes the entries as one line, such as "bet -100, line win 500", so that a single comparison
// covers reasons, amounts and order.
std::string Reasons(const std::vector<platform::PrefsStore::LedgerEntry>& entries) {
    std::string text;
    for (const auto& entry : entries) {
        text += (text.empty() ? "" : ", ") + entry.reason + " " + std::to_string(entry.amount);
    }
    return text;
}

TEST(GameHistoryTest, EverySpinIsKeptWithItsGridWhatFollowedAndItsLedgerEntries) {
    testing_support::TempDir data;
    PlayThreeSpins(data.path());
    // A new run over the same directory: whatever is read below comes from the store and not from
    // the memory of the run that played.
    Harness h(On(data.path()));
    ASSERT_EQ(GameHistory::Count(h.prefs()), 3);
    const std::vector<game::SpinRecord> spins = GameHistory::Newest(h.prefs(), 10);
    ASSERT_EQ(spins.size(), 3u);

    // Newest first, so the first spin played is the last element.
    const game::SpinRecord& bonus = spins[2];
    EXPECT_EQ(bonus.id, 1);
    EXPECT_TRUE(bonus.stopped);
    EXPECT_FALSE(bonus.free);
    EXPECT_EQ(bonus.lines, 1);
    EXPECT_EQ(bonus.betPerLine, kBet);
    EXPECT_EQ(bonus.balanceBefore, kBalance);
    EXPECT_EQ(bonus.grid[0], (std::array<int, 5>{0, W, 0, 1, 0}));  // bottom row
    EXPECT_EQ(bonus.grid[1], (std::array<int, 5>{B, B, B, 3, 4}));
    ASSERT_EQ(bonus.paidLines.size(), 1u);
    EXPECT_EQ(bonus.paidLines[0].line, 1);
    EXPECT_EQ(bonus.paidLines[0].symbol, 0);
    EXPECT_EQ(bonus.paidLines[0].count, 3);
    EXPECT_EQ(bonus.paidLines[0].amount, kLineWin);
    EXPECT_EQ(bonus.lineWin, kLineWin);
    EXPECT_EQ(bonus.bonusSymbols, 3);
    // Three bonus symbols open the game of the selected theme.
    EXPECT_EQ(bonus.bonusOpened, game::BonusGame::PickTheCard);
    ASSERT_EQ(bonus.bonusGames.size(), 1u);
    ASSERT_EQ(bonus.bonusGames[0].steps.size(), 1u);
    EXPECT_EQ(bonus.bonusGames[0].steps[0].choice, 1);  // the second card
    EXPECT_EQ(bonus.bonusGames[0].steps[0].shown, 1);
    EXPECT_TRUE(bonus.bonusGames[0].paid);
    EXPECT_EQ(bonus.bonusGames[0].win, 2 * kBet);
    // 50000 - 100 + 500 + 200 = 50600.
    EXPECT_EQ(bonus.balanceAfter, kBalance - kBet + kLineWin + 2 * kBet);
    // The bonus game is paid before the line win, although the grid won the line first.
    EXPECT_EQ(Reasons(EntriesOf(h.prefs(), 1)), "bet -100, bonus game paid 200, line win 500");

    const game::SpinRecord& nothing = spins[1];
    EXPECT_EQ(nothing.id, 2);
    EXPECT_TRUE(nothing.stopped);
    EXPECT_TRUE(nothing.paidLines.empty());
    // No bonus game was opened, so this field is empty.
    EXPECT_FALSE(nothing.bonusOpened);
    EXPECT_EQ(Reasons(EntriesOf(h.prefs(), 2)), "bet -100");

    const game::SpinRecord& doubled = spins[0];
    EXPECT_EQ(doubled.id, 3);
    EXPECT_EQ(doubled.lineWin, kLineWin);
    ASSERT_EQ(doubled.doubleUps.size(), 1u);
    EXPECT_EQ(doubled.doubleUps[0].stake, kLineWin);
    ASSERT_EQ(doubled.doubleUps[0].steps.size(), 1u);
    EXPECT_EQ(doubled.doubleUps[0].steps[0].choice, 1);  // red
    EXPECT_EQ(doubled.doubleUps[0].steps[0].shown, 1);
    EXPECT_EQ(doubled.doubleUps[0].steps[0].amount, 2 * kLineWin);
    EXPECT_TRUE(doubled.doubleUps[0].paid);
    EXPECT_EQ(doubled.doubleUps[0].win, 2 * kLineWin);
    // The line win of 500 is staked again and comes back as 1000, so what remains is -100 + 1000:
    // from 50500 to 51400.
    EXPECT_EQ(doubled.balanceAfter, doubled.balanceBefore - kBet + 2 * kLineWin);
    EXPECT_EQ(Reasons(EntriesOf(h.prefs(), 3)),
              "bet -100, line win 500, double-up stake -500, double-up paid 1000");

    // Paging, newest first.
    const auto page = GameHistory::Newest(h.prefs(), 2, 1);
    // Two spins after skipping the newest one: of 3, 2, 1 these are 2 and 1.
    ASSERT_EQ(page.size(), 2u);
    EXPECT_EQ(page[0].id, 2);
    EXPECT_EQ(page[1].id, 1);
    // Skipping as many spins as there are gives an empty list and not an error.
    EXPECT_TRUE(GameHistory::Newest(h.prefs(), 5, 3).empty());

    const game::HistoryAudit audit = game::HistoryAudit::Of(h.prefs());
    // The message is evaluated when the check fails, so the mismatch is not read while it is
    // empty.
    EXPECT_TRUE(audit.ok()) << *audit.mismatch;
    EXPECT_TRUE(game::LedgerAudit::Of(h.prefs()).ok());
}

// A spin that wins nothing has no balance change after its bet: its grid goes in with the next
// change the store takes, or when the machine screen is left.
TEST(GameHistoryTest, AGridThatWonNothingIsWrittenWithTheNextChangeOrWhenTheScreenIsLeft) {
    testing_support::TempDir data;
    Harness h(On(data.path()));
    h.prefs().SetInt(CONSTANT::GAME_MONEY_STRING, static_cast<int>(kBalance));
    ReelRig& rig = StartMachineScreen(h);
    rig.Queue(machine_testing::OnPayline(1, {0, 1, 0, 1, 2}));
    Spin(h);
    EXPECT_EQ(h.prefs().GameRows(platform::PrefsStore::GameTable::Spins, 1, 1).size(), 1u)
        << "the start came with its bet";
    // The grid has been shown but is still held in memory, waiting for a write to go with.
    EXPECT_EQ(OutcomesOf(h.prefs(), 1, 1), 0);
    rig.Queue(machine_testing::OnPayline(1, {0, 1, 0, 1, 2}));
    Spin(h);
    EXPECT_EQ(OutcomesOf(h.prefs(), 1, 2), 1) << "the first grid came with the second bet";
    game::GameRecords::Flush();  // as a screen showing the history does
    EXPECT_EQ(OutcomesOf(h.prefs(), 1, 2), 2);
    rig.Queue(machine_testing::OnPayline(1, {0, 1, 0, 1, 2}));
    Spin(h);
    // The third bet finds nothing waiting, because Flush has already written the second grid. Now
    // the third grid is the one held back.
    EXPECT_EQ(OutcomesOf(h.prefs(), 1, 3), 2);
    h.LoadScene(game::MAIN_MENU_SCENE);
    // The step lets the scene change take effect, and leaving the machine screen writes the grid
    // still held.
    h.Step();
    EXPECT_EQ(OutcomesOf(h.prefs(), 1, 3), 3);
    const game::HistoryAudit audit = game::HistoryAudit::Of(h.prefs());
    EXPECT_TRUE(audit.ok()) << *audit.mismatch;
}

// Keeps at least the newest thousand spins; the ledger keeps every entry and still adds up.
TEST(GameHistoryTest, TheOldestSpinsArePrunedInBatchesAndTheLedgerKeepsEveryEntry) {
    testing_support::TempDir data;
    Harness h(On(data.path()));
    // No machine scene is loaded here, so the test opens and loads the balance itself before the
    // first bet is recorded.
    GLOBAL::OpenBalance();
    GLOBAL::LoadBalance();
    const game::GameRecords::SpinStart start{.lines = 1, .betPerLine = 1, .balanceBefore = 0};
    game::GameRecords::GridOutcome outcome;
    // The outcome is built once and used for every spin. It wins nothing, so each one is written
    // together with the next spin's bet, as in play.
    outcome.grid = machine_testing::OnPayline(1, {0, 1, 0, 1, 2}).cells;
    outcome.grid[3] = {0, 1, 2, 3, 4};  // the entry slot, which the rig leaves to the reel
    outcome.lines = 1;
    outcome.betPerLine = 1;
    // Pruning waits until a full batch has gathered beyond the spins kept, so this is the first
    // count at which anything is deleted.
    constexpr std::int64_t kLimit = game::GameRecords::KEPT_SPINS + game::GameRecords::PRUNE_BATCH;
    for (std::int64_t spin = 1; spin <= kLimit + 50; ++spin) {
        ASSERT_TRUE(game::GameRecords::StartPaidSpin(start, 1));
        game::GameRecords::GridRead(outcome);
        const platform::PrefsStore::SpinSpan span = h.prefs().Spins(/*counted=*/true);
        if (spin == kLimit - 1) {
            EXPECT_EQ(span.count, kLimit - 1) << "nothing pruned below the batch";
        }
        if (spin == kLimit) {
            // The whole batch goes at once. With PRUNE_BATCH spins deleted from the front, the
            // oldest one left is number PRUNE_BATCH + 1.
            EXPECT_EQ(span.count, game::GameRecords::KEPT_SPINS);
            EXPECT_EQ(span.oldest, kLimit - game::GameRecords::KEPT_SPINS + 1);
        }
    }
    // Writes the last spin's outcome, which no later bet will carry. The audit below then reads a
    // complete history.
    game::GameRecords::Flush();
    const platform::PrefsStore::SpinSpan span = h.prefs().Spins(/*counted=*/true);
    EXPECT_EQ(span.newest, kLimit + 50);
    // The 50 spins after the pruning have not filled another batch, so they are all still there on
    // top of those kept.
    EXPECT_EQ(span.count, game::GameRecords::KEPT_SPINS + 50);
    EXPECT_TRUE(
        h.prefs().GameRows(platform::PrefsStore::GameTable::Spins, 1, span.oldest - 1).empty());
    const game::LedgerAudit ledger = game::LedgerAudit::Of(h.prefs());
    EXPECT_TRUE(ledger.ok());
    // One bet for each spin ever started, including the pruned ones.
    EXPECT_EQ(ledger.Count("bet"), kLimit + 50);
    const game::HistoryAudit audit = game::HistoryAudit::Of(h.prefs());
    // Ledger entries of pruned spins must not count as a mismatch, although their records are
    // gone.
    EXPECT_TRUE(audit.ok()) << *audit.mismatch;
    EXPECT_EQ(audit.spins.size(), static_cast<std::size_t>(span.count));
}

// Edits the file directly through SQLite, past PrefsStore, so that the change comes with none of
// the updates the game would make beside it.
void Execute(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    // The text is copied before sqlite3_free releases it, and the database is closed before the
    // check, so a failed statement leaves no open handle behind.
    const std::string why = error != nullptr ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << why;
}

// A record or an entry changed after the game wrote it is found, named by the first spin or
// entry that disagrees.
TEST(GameHistoryTest, AnEditedRecordOrEntryIsNamed) {
    testing_support::TempDir played;
    // The game is played once, and each case edits its own copy of the file, so no edit can hide
    // or cause another's mismatch.
    PlayThreeSpins(played.path());
    const std::filesystem::path store = played.path() / platform::PrefsStore::kFileName;
    struct Case {
        const char* edit;
        // A part of the message is enough: the ledger entry's number, for instance, may follow or
        // precede it.
        const char* named;
    };
    // The edits touch the three tables spins, ledger and game_steps, by changing a value, deleting
    // a row or cutting the link between them. In the first case the bottom row no longer begins
    // with three of a kind, so the grid pays 0 against a recorded 500.
    for (const Case& c : {
             // The first spin's grid with its winning line broken: the ledger paid 500 for it.
             Case{"UPDATE spins SET grid = '0 9 2 1 0/11 11 11 3 4/0 1 2 3 4/0 0 0 0 0' "
                  "WHERE spin = 1 AND part = 'outcome'",
                  "spin 1: its grid pays 0 (no line), the record says 500"},
             Case{"UPDATE spins SET grid = 'garbage' WHERE spin = 2 AND part = 'outcome'",
                  "spin 2: its grid 'garbage' cannot be read"},
             Case{"UPDATE spins SET paid_lines = '', line_win = 0 WHERE spin = 3 AND part = "
                  "'outcome'",
                  "spin 3: its grid pays 500 (line 1: 3 x kind 0 = 500), the record says 0"},
             Case{"UPDATE ledger SET amount = 600, balance = balance + 100 WHERE reason = "
                  "'line win' AND game = 3",
                  "spin 3: its grid pays 500 (line 1: 3 x kind 0 = 500), the ledger pays ledger "
                  "entry"},
             Case{"DELETE FROM ledger WHERE reason = 'bet' AND game = 2",
                  "spin 2 has 0 bets in the ledger"},
             Case{"UPDATE ledger SET game = NULL WHERE reason = 'bet' AND game = 3",
                  "(bet, -100) belongs to no recorded spin"},
             Case{"DELETE FROM spins WHERE spin = 3", "belongs to spin 3, which is not recorded"},
             Case{"DELETE FROM spins WHERE spin = 2 AND part = 'start'",
                  "spin 2: its outcome is recorded without its start"},
             Case{"UPDATE game_steps SET amount = 300 WHERE game = 'pick_the_card'",
                  "spin 1: its bonus game's moves won 300, yet ledger entry"},
             Case{"DELETE FROM game_steps WHERE game = 'double_up' AND choice IS NULL",
                  "spin 3: a double-up guess without its stake"},
             Case{"UPDATE game_steps SET amount = 2000 WHERE game = 'double_up' AND choice = 1",
                  "spin 3: its double-up left 2000, yet ledger entry"},
         }) {
        SCOPED_TRACE(c.edit);
        testing_support::TempDir data;
        std::filesystem::copy_file(store, data.path() / platform::PrefsStore::kFileName);
        Execute(data.path() / platform::PrefsStore::kFileName, c.edit);
        platform::CapturedLog log;
        std::string error;
        // Opened for reading, since the audit is to judge the file as the edit left it.
        const auto prefs = platform::PrefsStore::OpenToRead(
            data.path() / platform::PrefsStore::kFileName, log, error);
        ASSERT_NE(prefs, nullptr) << error;
        const game::HistoryAudit audit = game::HistoryAudit::Of(*prefs);
        // An ASSERT and not an EXPECT, because the next line reads the mismatch, which is there
        // when the audit has failed.
        ASSERT_FALSE(audit.ok());
        EXPECT_NE(audit.mismatch->find(c.named), std::string::npos) << *audit.mismatch;
    }
}

}  // namespace
