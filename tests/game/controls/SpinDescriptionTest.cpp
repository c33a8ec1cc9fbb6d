/*
 * Checks the text that describes a recorded spin: a title, a stake and an outcome. Each case
 * starts from the same plain record, changes what matters to it and compares the three strings
 * that DescribeSpin returns. Titles contain local time, so the time zone is fixed for the length
 * of a test. A second test covers the time conversion alone, including text that cannot be read as
 * an instant.
 */
#include "game/controls/SpinDescription.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/ServiceTestHelpers.h"

namespace {

using game::BonusGame;
using game::SpinRecord;

// The base record is a finished spin that won nothing, with a stake of 20 x 100 = 2000. Cases list
// just their differences from it.
SpinRecord Played() {
    SpinRecord spin;
    spin.id = 42;
    spin.at = "2026-12-25T11:17:54.250Z";
    spin.lines = 20;
    spin.betPerLine = 100;
    spin.stopped = true;
    return spin;
}

TEST(SpinDescriptionTest, SaysWhatEachSpinStakedPaidAndLedTo) {
    const service_tests::ScopedTimeZone zone("UTC");
    struct Case {
        const char* what;
        // Changes a fresh copy of the base record, so nothing carries over from one case to the
        // next.
        std::function<void(SpinRecord&)> make;
        std::string title;
        std::string stake;
        std::string outcome;
    };
    const Case cases[] = {
        {"nothing won", [](SpinRecord&) {}, "Spin 42  \u00B7  25 Dec 11:17:54",
         "Bet 100 x 20 lines\nTotal bet 2000\nWin 0", "No line paid"},
        {"two lines on one line's bet, automatic",
         [](SpinRecord& s) {
             s.lines = 1;
             s.automatic = true;
             // The first number of an entry is the line named in the outcome and the last is its
             // pay. The win shown comes from lineWin, set here to their sum, 300 + 5000 = 5300.
             s.paidLines = {{1, 3, 3, 300}, {14, 9, 5, 5000}};
             s.lineWin = 5300;
         },
         "Spin 42  \u00B7  25 Dec 11:17:54  \u00B7  Automatic",
         "Bet 100 x 1 line\nTotal bet 100\nWin 5300", "Lines 1, 14 paid"},
        {"a free spin that gave more",
         [](SpinRecord& s) {
             s.free = true;
             // Both flags are set, and the title says "Free spin" and not "Automatic": free takes
             // precedence.
             s.automatic = true;
             s.scatters = 4;
             s.freeSpinsGiven = 5;
             s.paidLines = {{2, 1, 3, 80}};
             s.lineWin = 80;
             // Marks the win as going to the free-spin run, which adds the note in brackets after
             // the amount.
             s.intoFreeSpinRun = true;
         },
         "Spin 42  \u00B7  25 Dec 11:17:54  \u00B7  Free spin",
         "Bet 100 x 20 lines\nFree: no bet\nWin 80 (free-spin run)",
         "Line 2 paid\n+5 free spins (4 scatters)"},
        {"a bonus game paid, a double-up lost and one left open",
         [](SpinRecord& s) {
             s.paidLines = {{7, 0, 3, 50}};
             s.lineWin = 50;
             s.bonusOpened = BonusGame::NumberSpin;
             // The 2500 gets its own outcome line and is not added to the win, which stays at 50.
             s.bonusGames.push_back({1, 42, BonusGame::NumberSpin, {}, true, 2500});
             // With the flag true, a payout of 0 reads as lost; the next entry has the same payout
             // but the flag false and reads as not finished.
             s.doubleUps.push_back({1, 42, 50, {}, true, 0});
             s.doubleUps.push_back({2, 42, 50, {}, false, 0});
         },
         "Spin 42  \u00B7  25 Dec 11:17:54", "Bet 100 x 20 lines\nTotal bet 2000\nWin 50",
         "Line 7 paid\nNumber spin won 2500\nDouble-up 50 lost\nDouble-up 50 not finished"},
        {"a bonus game opened but never recorded, and more than fits",
         [](SpinRecord& s) {
             // No entry is added to bonusGames, so the opened game is described as not played.
             s.bonusOpened = BonusGame::OddOrEven;
             s.freeSpinsGiven = 5;
             s.scatters = 3;
             // Three double-ups bring the outcome to six entries. Four lines are the limit, as in
             // the case above that just fits, so three entries stay and the last line counts the
             // other three.
             for (int k = 0; k < 3; ++k) {
                 s.doubleUps.push_back({k, 42, 100, {}, true, 200});
             }
         },
         "Spin 42  \u00B7  25 Dec 11:17:54", "Bet 100 x 20 lines\nTotal bet 2000\nWin 0",
         "No line paid\n+5 free spins (3 scatters)\nOdd or even not played\nand 3 more"},
        {"the game ended before the grid was read", [](SpinRecord& s) { s.stopped = false; },
         "Spin 42  \u00B7  25 Dec 11:17:54", "Bet 100 x 20 lines\nTotal bet 2000\nWin 0",
         "The game ended before the reels stopped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SpinRecord spin = Played();
        c.make(spin);
        const game::SpinDescription description = game::DescribeSpin(spin);
        EXPECT_EQ(description.title, c.title);
        EXPECT_EQ(description.stake, c.stake);
        EXPECT_EQ(description.outcome, c.outcome);
    }
}

// Berlin is one hour ahead of UTC in winter and two in summer, so the first instant crosses into
// the next day and year and the second moves from 9:00 to 11:00. Fractions of a second may be
// absent.
TEST(SpinDescriptionTest, RecordedInstantsAreShownInLocalTimeAndOddTextAsItStands) {
    const service_tests::ScopedTimeZone zone("Europe/Berlin");
    EXPECT_EQ(game::LocalTimeOfRecord("2026-12-31T23:30:05.000Z"), "1 Jan 00:30:05");
    EXPECT_EQ(game::LocalTimeOfRecord("2026-07-04T09:00:00Z"), "4 Jul 11:00:00");
    // Empty text, a month 13, a 30 February and a form without T and Z come back unchanged instead
    // of being shown as a wrong date.
    for (const char* odd : {"", "yesterday", "2026-13-01T00:00:00.000Z", "2026-02-30T10:00:00.000Z",
                            "2026-12-25 11:17:54"}) {
        EXPECT_EQ(game::LocalTimeOfRecord(odd), odd);
    }
}

}  // namespace
