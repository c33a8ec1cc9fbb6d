/*
 * Turns the command line into a SimOptions and refuses whatever a run could not use.
 * ParseSimOptions takes the arguments as flag and value pairs, passes each number through
 * ReadNumber with the bounds of its flag, and then checks that the required flags were seen and
 * that there is a spin for each job. The first failure ends the parse with its message in `error`,
 * and `options` may then be half filled, so a caller must look at the return value first.
 */
#include "SimOptions.h"

#include <charconv>
#include <limits>

#include "game/state/CONSTANT.h"
#include "game/state/LinePattern.h"

namespace sim {
namespace {

// Jobs are threads; more than this many would only contend for the same cores.
constexpr int kMaxJobs = 64;

// The whole text has to be the number: for "12x" from_chars reads 12 but stops before the x, so
// the test on `end` refuses it. Leading blanks, a plus sign and overflow fail as well. `out` is
// written only on success.
template <class Int>
bool ReadNumber(const std::string& text, Int low, Int high, Int& out) {
    Int value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size() || value < low || value > high) {
        return false;
    }
    out = value;
    return true;
}

}  // namespace

const char* const SIM_USAGE =
    "usage: slots-sim --spins N --lines L --bet B --theme T --seed S [--data-dir DIR] "
    "[--jobs J]\n"
    "Plays N spins of the real machine headless at L lines and bet B per line (the nearest\n"
    "bet the level allows at or below B) on theme T, with J independent seeded engines (job k\n"
    "plays with seed S + k, on a thread of its own), and compares what it measures\n"
    "with the exact pay sheet. Exit status 1 when a figure lies more than 4 standard errors\n"
    "from it, 2 for a bad command line, 3 when play could not go on.\n"
    "  --data-dir DIR   keep each job's store in DIR/job-K (default: a temporary folder)\n";

bool ParseSimOptions(const std::vector<std::string>& args, SimOptions& options,
                     std::string& error) {
    bool seenSpins = false;
    bool seenLines = false;
    bool seenBet = false;
    bool seenTheme = false;
    bool seenSeed = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Tested before the value is looked for, so it works as the last argument and without the
        // required flags. Directly after another flag it is read as that flag's value.
        if (flag == "--help" || flag == "-h") {
            options.help = true;
            return true;
        }
        if (i + 1 >= args.size()) {
            error = flag.rfind("--", 0) == 0 ? flag + " needs a value" : "unknown option " + flag;
            return false;
        }
        const std::string& value = args[++i];
        bool ok = true;
        if (flag == "--spins") {
            ok = ReadNumber<std::int64_t>(value, 1, std::numeric_limits<std::int64_t>::max() / 2,
                                          options.spins);
            seenSpins = true;
        } else if (flag == "--lines") {
            ok = ReadNumber(value, 1, game::CONSTANT::LINE_COUNT, options.lines);
            seenLines = true;
        } else if (flag == "--bet") {
            ok = ReadNumber(value, 1, std::numeric_limits<int>::max(), options.bet);
            seenBet = true;
        } else if (flag == "--theme") {
            ok = ReadNumber(value, 1, static_cast<int>(game::CONSTANT::THEME_PRICES.size()),
                            options.theme);
            seenTheme = true;
        } else if (flag == "--seed") {
            ok = ReadNumber<std::uint64_t>(value, 0, std::numeric_limits<std::uint64_t>::max(),
                                           options.seed);
            seenSeed = true;
        } else if (flag == "--jobs") {
            ok = ReadNumber(value, 1, kMaxJobs, options.jobs);
        } else if (flag == "--data-dir") {
            ok = !value.empty();
            options.dataDir = value;
        } else {
            error = "unknown option " + flag;
            return false;
        }
        // A repeated flag is read again, so its last value counts.
        if (!ok) {
            error = "bad value '" + value + "' for " + flag;
            return false;
        }
    }
    for (const auto& [seen, name] : {std::pair{seenSpins, "--spins"},
                                     {seenLines, "--lines"},
                                     {seenBet, "--bet"},
                                     {seenTheme, "--theme"},
                                     {seenSeed, "--seed"}}) {
        if (!seen) {
            error = std::string("missing ") + name;
            return false;
        }
    }
    // main deals the spins out evenly, so 3 spins for 4 jobs would leave the last job with none.
    if (options.spins < options.jobs) {
        error = "fewer spins than jobs";
        return false;
    }
    return true;
}

}  // namespace sim
