/*
 * Turns a stored spin record into the three texts of a history row: title, stake and outcome.
 * DescribeSpin gathers the parts of each text in a list and joins them, with small helpers wording
 * the bonus games, the paid lines and the local time. The outcome is cut to OUTCOME_LINES_SHOWN
 * entries at the end, so the order in which parts are added decides which ones stay visible.
 */
#include "game/controls/SpinDescription.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <string_view>
#include <vector>

#include "platform/clock/DateTime.h"

namespace game {
namespace {

constexpr std::array<std::string_view, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The separator is added only once there is text, so empty parts at the front leave no stray
// separator.
std::string Joined(const std::vector<std::string>& parts, std::string_view between = "\n") {
    std::string text;
    for (const std::string& part : parts) {
        if (!text.empty()) {
            text += between;
        }
        text += part;
    }
    return text;
}

std::string BonusTitle(BonusGame game) {
    const int index = static_cast<int>(game);
    // The number is checked before it indexes the titles; a value outside them gets the general
    // name.
    return index >= 0 && index < BONUS_GAME_COUNT
               ? std::string(BONUS_GAME_TITLES[static_cast<std::size_t>(index)])
               : "Bonus game";
}

std::string PaidLines(const std::vector<PaidLine>& lines) {
    if (lines.empty()) {
        return "No line paid";
    }
    std::string text = lines.size() == 1 ? "Line " : "Lines ";
    for (std::size_t k = 0; k < lines.size(); ++k) {
        text += (k == 0 ? "" : ", ") + std::to_string(lines[k].line);
    }
    return text + " paid";
}

// Reads `count` digits at `at` of `text`.
bool Digits(std::string_view text, std::size_t at, std::size_t count, int& value) {
    // from_chars works on raw pointers, so the range has to be known to lie within the text first.
    if (at + count > text.size()) {
        return false;
    }
    const char* first = text.data() + at;
    const auto [end, error] = std::from_chars(first, first + count, value);
    // The end must be checked too: for "1:" from_chars succeeds after one digit, and only the
    // second test rejects it.
    return error == std::errc{} && end == first + count;
}

}  // namespace

std::string LocalTimeOfRecord(const std::string& at) {
    // YYYY-MM-DDTHH:MM:SS, then fractions and the zone letter, which add nothing shown here.
    platform::CalendarFields utc;
    const std::string_view text = at;
    // The length test comes first because it makes the fixed positions after it valid. Twenty is
    // the shortest form: 19 characters up to the seconds, plus the Z.
    const bool read = text.size() >= 20 && text[4] == '-' && text[7] == '-' && text[10] == 'T' &&
                      text[13] == ':' && text[16] == ':' && text.back() == 'Z' &&
                      Digits(text, 0, 4, utc.year) && Digits(text, 5, 2, utc.month) &&
                      Digits(text, 8, 2, utc.day) && Digits(text, 11, 2, utc.hour) &&
                      Digits(text, 14, 2, utc.minute) && Digits(text, 17, 2, utc.second);
    const std::optional<platform::DateTime> instant =
        read ? platform::DateTime::FromUtc(utc) : std::nullopt;
    // A text in another form, or fields that make no valid time, is shown just as it was stored.
    if (!instant) {
        return at;
    }
    const platform::CalendarFields local = instant->ToLocal();
    char shown[32];
    // Months count from 1 and kMonths from 0. The name is copied into a string because %s needs a
    // terminated text, which a string_view does not promise.
    std::snprintf(shown, sizeof shown, "%d %s %02d:%02d:%02d", local.day,
                  std::string(kMonths[static_cast<std::size_t>(local.month - 1)]).c_str(),
                  local.hour, local.minute, local.second);
    return shown;
}

SpinDescription DescribeSpin(const SpinRecord& spin) {
    SpinDescription description;

    std::vector<std::string> title{"Spin " + std::to_string(spin.id), LocalTimeOfRecord(spin.at)};
    // A free spin played during an automatic run is titled only as free.
    if (spin.free) {
        title.emplace_back("Free spin");
    } else if (spin.automatic) {
        title.emplace_back("Automatic");
    }
    description.title = Joined(title, "  \u00B7  ");

    // Widened before the multiplication, so a large bet times the line count cannot overflow an
    // int.
    const std::int64_t totalBet = static_cast<std::int64_t>(spin.lines) * spin.betPerLine;
    description.stake =
        Joined({"Bet " + std::to_string(spin.betPerLine) + " x " + std::to_string(spin.lines) +
                    (spin.lines == 1 ? " line" : " lines"),
                spin.free ? std::string("Free: no bet") : "Total bet " + std::to_string(totalBet),
                "Win " + std::to_string(spin.lineWin) +
                    (spin.intoFreeSpinRun && spin.lineWin > 0 ? " (free-spin run)" : "")});

    std::vector<std::string> outcome;
    // Lines and free spins are listed only for a spin whose reels stopped; the bonus and double-up
    // records below are listed either way.
    if (!spin.stopped) {
        // Wraps onto a second line beside the grid.
        outcome.emplace_back("The game ended before the reels stopped");
    } else {
        outcome.push_back(PaidLines(spin.paidLines));
        if (spin.freeSpinsGiven > 0) {
            outcome.push_back("+" + std::to_string(spin.freeSpinsGiven) + " free spins (" +
                              std::to_string(spin.scatters) + " scatters)");
        }
    }
    for (const BonusGameRecord& bonus : spin.bonusGames) {
        outcome.push_back(BonusTitle(bonus.game) + " " +
                          (bonus.paid ? "won " + std::to_string(bonus.win) : "not finished"));
    }
    // A bonus that was opened but left no record is reported as not played; with a record, the
    // loop above has already named it.
    if (spin.bonusOpened && spin.bonusGames.empty()) {
        outcome.push_back(BonusTitle(*spin.bonusOpened) + " not played");
    }
    for (const DoubleUpRecord& doubleUp : spin.doubleUps) {
        std::string result = "not finished";
        // A paid double-up with a win of 0 is a loss, while an unpaid one stays "not finished".
        if (doubleUp.paid) {
            result = doubleUp.win > 0 ? "won " + std::to_string(doubleUp.win) : "lost";
        }
        outcome.push_back("Double-up " + std::to_string(doubleUp.stake) + " " + result);
    }
    if (static_cast<int>(outcome.size()) > OUTCOME_LINES_SHOWN) {
        // One place is kept for the closing line, and the count is taken before the list is cut.
        // With room for 4 and 6 entries, 6 - 3 = 3 are hidden: three stay, followed by "and 3
        // more".
        const std::size_t hidden = outcome.size() - (OUTCOME_LINES_SHOWN - 1);
        outcome.resize(OUTCOME_LINES_SHOWN - 1);
        outcome.push_back("and " + std::to_string(hidden) + " more");
    }
    description.outcome = Joined(outcome);
    return description;
}

}  // namespace game
