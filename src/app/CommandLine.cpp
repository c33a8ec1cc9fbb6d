/*
 * Turns the arguments of `slots` into one CommandLine, or into a message that says what was wrong.
 * Parse walks the arguments once, looks up the option names in the table that Flags builds, and
 * lets the entry's handler check the value and store it in the result. A handler judges one value
 * by itself, so the rules about options that clash or need one another run after the loop, when
 * the order of typing no longer matters. The first problem found ends the work. Paths are only
 * stored, and nothing is opened or started.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

#include "game/state/CONSTANT.h"
#include "game/state/SceneNames.h"

namespace app {
namespace {

// Accepts the text only if the whole of it is one number that fits T. from_chars skips no spaces,
// takes no leading plus sign, and reports a value too large for T as an error. `out` may be
// changed even when the result is false, so the handlers parse into a local variable and copy it
// to the CommandLine only after their own checks.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // A clear ec only means that the text began with a number. For "12abc" from_chars stores 12
    // and stops at the a; comparing ptr with end turns that into a failure.
    return ec == std::errc{} && ptr == end && !text.empty();
}

// Takes plain and exponent notation, so "1.5" and "1e3" both pass. The sign and the range are left
// to the caller.
bool ParseSeconds(std::string_view text, double& out) {
    // from_chars for doubles also takes "inf" and "nan"; the finite check below drops them.
    if (!ParseNumber(text, out)) {
        return false;
    }
    // NaN must not get past this point: comparisons with it are false, so neither the lower nor
    // the upper limit test in --after would refuse it.
    return std::isfinite(out);
}

using Handler = std::function<bool(CommandLine&, std::string_view value, std::string& error)>;

struct Flag {
    // Tells Parse how to read the arguments: when true a value must follow, after '=' or as the
    // next argument; when false an '=' is an error.
    bool takesValue;
    // Returning false stops the parse, and `error` must be filled by then, because Parse passes it
    // on as it is. An option without a value gets an empty view.
    Handler apply;
};

// Built on the first call and kept until the program ends. The keys are views of string literals,
// which live as long. A new option needs an entry here, a field in CommandLine and a line in
// Usage, and a term in ReplayAndReportRefusal if a replay or a report must not accept it.
const std::map<std::string_view, Flag>& Flags() {
    static const std::map<std::string_view, Flag> flags{
        {"--data-dir",
         {true,
          [](CommandLine& c, std::string_view v, std::string&) {
              // The path makes its own copy of the characters, so the result does not depend on
              // the argument views once Parse is done. Whether the folder exists is not looked at
              // here.
              c.dataDir = std::filesystem::path(v);
              return true;
          }}},
        {"--config",
         {true,
          [](CommandLine& c, std::string_view v, std::string&) {
              c.config = std::filesystem::path(v);
              return true;
          }}},
        {"--assets",
         {true,
          [](CommandLine& c, std::string_view v, std::string&) {
              c.assets = std::filesystem::path(v);
              return true;
          }}},
        {"--seed",
         {true,
          [](CommandLine& c, std::string_view v, std::string& error) {
              std::uint64_t seed = 0;
              // For an unsigned type from_chars takes no minus sign, so "-1" is refused here
              // instead of wrapping round to a huge seed.
              if (!ParseNumber(v, seed)) {
                  error =
                      "--seed wants a whole number from 0 to 18446744073709551615, "
                      "got '" +
                      std::string(v) + "'; e.g. --seed 42";
                  return false;
              }
              // The field is optional so that seed 0 still counts as a seed that was asked for,
              // apart from no seed at all.
              c.seed = seed;
              return true;
          }}},
        {"--theme",
         {true,
          [](CommandLine& c, std::string_view v, std::string& error) {
              int theme = 0;
              // The parse comes first because the limits are tested on the number it stores. The
              // limit and the message share THEME_COUNT and so change together; the help text has
              // its own typed number.
              if (!ParseNumber(v, theme) || theme < 1 || theme > game::CONSTANT::THEME_COUNT) {
                  error = "--theme wants a theme number from 1 to " +
                          std::to_string(game::CONSTANT::THEME_COUNT) + ", got '" + std::string(v) +
                          "'; e.g. --theme 2";
                  return false;
              }
              c.theme = theme;
              return true;
          }}},
        {"--window",
         {true,
          [](CommandLine& c, std::string_view v, std::string& error) {
              const auto x = v.find_first_of("xX");
              int w = 0;
              int h = 0;
              // The npos test has to come first. For "1280" there is no x, and both substr calls
              // would then return the whole text, making a window of 1280 by 1280. An x at either
              // end leaves an empty side, which ParseNumber refuses, and "1280x720x2" fails on its
              // second half.
              if (x == std::string_view::npos || !ParseNumber(v.substr(0, x), w) ||
                  !ParseNumber(v.substr(x + 1), h)) {
                  error = "--window wants WIDTHxHEIGHT in pixels, got '" + std::string(v) +
                          "'; e.g. --window 1280x720";
                  return false;
              }
              // The limits are inclusive, so 320x180 and 16384x16384 pass. The message spells the
              // numbers out, so it must be edited along with the constants.
              if (w < CommandLine::kMinWidth || h < CommandLine::kMinHeight ||
                  w > CommandLine::kMaxSide || h > CommandLine::kMaxSide) {
                  error = "--window " + std::string(v) +
                          " is out of range; give a width from 320 and a height from "
                          "180, both up to 16384 pixels";
                  return false;
              }
              // A square such as 800x800 passes; 720x1280 is within the limits above and is
              // stopped only here.
              if (w < h) {
                  error = "--window " + std::string(v) +
                          " is a portrait shape; the game is played in landscape, so "
                          "give a width at least as large as the height";
                  return false;
              }
              c.windowWidth = w;
              c.windowHeight = h;
              return true;
          }}},
        {"--fullscreen",
         {false,
          [](CommandLine& c, std::string_view, std::string&) {
              c.fullscreen = true;
              return true;
          }}},
        {"--software",
         {false,
          [](CommandLine& c, std::string_view, std::string&) {
              c.software = true;
              return true;
          }}},
        {"--draw-everything",
         {false,
          [](CommandLine& c, std::string_view, std::string&) {
              c.drawEverything = true;
              return true;
          }}},
        {"--fixed-step",
         {false,
          [](CommandLine& c, std::string_view, std::string&) {
              c.fixedStep = true;
              return true;
          }}},
        {"--screenshot",
         {true,
          [](CommandLine& c, std::string_view v, std::string&) {
              c.screenshot = std::filesystem::path(v);
              return true;
          }}},
        {"--after",
         {true,
          [](CommandLine& c, std::string_view v, std::string& error) {
              double seconds = 0.0;
              // Zero is refused and exactly 3600 is accepted. ParseSeconds runs first, so the
              // comparisons see a finite number.
              if (!ParseSeconds(v, seconds) || seconds <= 0.0 ||
                  seconds > CommandLine::kMaxAfterSeconds) {
                  error =
                      "--after wants seconds of game time above 0 and up to 3600, "
                      "got '" +
                      std::string(v) + "'; e.g. --after 1.5";
                  return false;
              }
              c.after = seconds;
              return true;
          }}},
        {"--scene",
         {true,
          [](CommandLine& c, std::string_view v, std::string& error) {
              // The match is exact, letter case included. Refusing an unknown name here gives the
              // list of choices before a window or a saved game is involved.
              if (v != game::MAIN_MENU_SCENE && v != game::GAME_SCENE) {
                  error = "there is no scene '" + std::string(v) + "'; choose --scene " +
                          game::MAIN_MENU_SCENE + " or --scene " + game::GAME_SCENE;
                  return false;
              }
              c.scene = std::string(v);
              return true;
          }}},
        {"--frame-log",
         {true,
          [](CommandLine& c, std::string_view v, std::string&) {
              c.frameLog = std::filesystem::path(v);
              return true;
          }}},
        {"--print-object-position",
         {true,
          [](CommandLine& c, std::string_view v, std::string&) {
              // The name is not checked here, since the objects exist only once a scene runs; an
              // unknown one is reported then as not found.
              c.printObjectPosition = std::string(v);
              return true;
          }}},
        {"--headless",
         {false,
          [](CommandLine& c, std::string_view, std::string&) {
              c.headless = true;
              return true;
          }}},
        {"--auto-spins",
         {true,
          [](CommandLine& c, std::string_view v, std::string& error) {
              std::int64_t spins = 0;
              // Whole numbers are read without exponents, so "1e6" fails at the e and has to be
              // written 1000000.
              if (!ParseNumber(v, spins) || spins < 1 || spins > CommandLine::kMaxAutoSpins) {
                  error = "--auto-spins wants a number of spins from 1 to 1000000000, got '" +
                          std::string(v) + "'; e.g. --auto-spins 500";
                  return false;
              }
              c.autoSpins = spins;
              return true;
          }}},
        {"--lines",
         {true,
          [](CommandLine& c, std::string_view v, std::string& error) {
              int lines = 0;
              if (!ParseNumber(v, lines) || lines < 1 || lines > game::CONSTANT::LINE_COUNT) {
                  error = "--lines wants a number of paylines from 1 to " +
                          std::to_string(game::CONSTANT::LINE_COUNT) + ", got '" + std::string(v) +
                          "'; e.g. --lines " + std::to_string(game::CONSTANT::LINE_COUNT);
                  return false;
              }
              c.lines = lines;
              return true;
          }}},
        {"--bet",
         {true,
          [](CommandLine& c, std::string_view v, std::string& error) {
              int bet = 0;
              // There is no upper limit here besides what an int holds. As the help text says,
              // automatic play uses the highest allowed bet at or below this one, so a large
              // number is no mistake.
              if (!ParseNumber(v, bet) || bet < 1) {
                  error = "--bet wants the credits per line as a whole number above 0, got '" +
                          std::string(v) + "'; e.g. --bet 100";
                  return false;
              }
              c.bet = bet;
              return true;
          }}},
        {"--ledger",
         {false,
          [](CommandLine& c, std::string_view, std::string&) {
              c.ledger = true;
              return true;
          }}},
        {"--record",
         {true,
          [](CommandLine& c, std::string_view v, std::string&) {
              c.record = std::filesystem::path(v);
              return true;
          }}},
        {"--replay",
         {true,
          [](CommandLine& c, std::string_view v, std::string&) {
              c.replay = std::filesystem::path(v);
              return true;
          }}},
        {"--report",
         {true,
          [](CommandLine& c, std::string_view v, std::string&) {
              c.report = std::filesystem::path(v);
              return true;
          }}},
        {"--history",
         {false,
          [](CommandLine& c, std::string_view, std::string&) {
              c.history = true;
              return true;
          }}},
        {"--last",
         {true,
          [](CommandLine& c, std::string_view v, std::string& error) {
              int last = 0;
              // Left out, the field stays empty and the caller fills in kDefaultHistoryLines.
              // Parse also relies on that emptiness to tell whether --last was typed without
              // --history.
              if (!ParseNumber(v, last) || last < 1) {
                  error = "--last wants how many spins to show, a whole number above 0, got '" +
                          std::string(v) + "'; e.g. --last 100";
                  return false;
              }
              c.last = last;
              return true;
          }}},
        {"--help",
         {false,
          [](CommandLine& c, std::string_view, std::string&) {
              c.help = true;
              return true;
          }}},
    };
    return flags;
}

// --replay and --report are programs of their own: what they do not use is refused, so nobody
// believes a --seed or --theme changed the replay.
std::string ReplayAndReportRefusal(const CommandLine& c) {
    // The optional fields are tested for being present, not for their value, so --seed 0 counts as
    // given. The scene has no such state: it is compared with its default, and typing the default
    // scene's name is therefore the same as leaving it out.
    const bool playOptions = c.seed || c.theme || c.autoSpins || c.lines || c.bet ||
                             c.scene != game::MAIN_MENU_SCENE || c.screenshot || c.ledger ||
                             c.history || c.last || c.record || c.printObjectPosition;
    // Neither of the two is part of playOptions, so the pair needs a test of its own.
    if (c.replay && c.report) {
        return "choose one of --replay (play a recording again) and --report (write a bug report)";
    }
    // --config is refused here but not for a report: a recording brings its settings along, while
    // a report has to be told which settings file to pack.
    if (c.replay && (playOptions || c.config)) {
        return "--replay takes the seed, settings, theme, scene and saved game from the "
               "recording: give it only --headless, --data-dir, --assets and the window options";
    }
    // --headless is kept out of playOptions because a replay may run that way; a report may not.
    if (c.report && (playOptions || c.headless)) {
        return "--report only packs up a data folder: give it --data-dir DIR (and --config "
               "FILE when the game was started with one), nothing else";
    }
    // From here on neither --replay nor --report is set if --record is, since --record is itself
    // one of playOptions. Recording together with --headless is fine, because that does play.
    if (c.record && c.ledger) {
        return "--ledger plays nothing, so there is nothing to --record";
    }
    if (c.record && c.history) {
        return "--history plays nothing, so there is nothing to --record";
    }
    if (c.record && c.screenshot) {
        return "--screenshot takes a picture, it is no session to --record";
    }
    // An empty text means there is no objection.
    return {};
}

}  // namespace

// Expects the arguments without the program name; with none at all the defaults come back. `error`
// is written only when the result is nullopt. An option given twice is applied twice, so "--seed 1
// --seed 2" leaves 2.
std::optional<CommandLine> CommandLine::Parse(std::span<const std::string_view> arguments,
                                              std::string& error) {
    CommandLine result;
    // `after` always holds a number, 2.0 by default, so the field cannot show whether the option
    // was typed. This flag remembers it for the check below the loop.
    bool afterGiven = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view argument = arguments[i];
        // Rewritten before the lookup, so the table needs no entry for the short form.
        if (argument == "-h") {
            argument = "--help";
        }
        std::string_view name = argument;
        std::optional<std::string_view> value;
        // Only the first '=' separates, so "--config=a=b.conf" gives the value "a=b.conf". Without
        // the leading dashes the text stays whole and is reported as an unexpected argument.
        if (const auto eq = argument.find('=');
            argument.starts_with("--") && eq != std::string_view::npos) {
            name = argument.substr(0, eq);
            value = argument.substr(eq + 1);
        }
        const auto flag = Flags().find(name);
        if (flag == Flags().end()) {
            error = argument.starts_with("-") ? "unknown option '" + std::string(name) + "'"
                                              : "unexpected argument '" + std::string(argument) +
                                                    "' (options start with --)";
            error += "; run slots --help for the list of options";
            return std::nullopt;
        }
        // A value counts as given even if nothing follows the '=', so "--headless=" is refused
        // just like "--headless=1".
        if (!flag->second.takesValue && value) {
            error = std::string(name) + " takes no value; write it alone, without '='";
            return std::nullopt;
        }
        if (flag->second.takesValue && !value) {
            if (i + 1 >= arguments.size()) {
                error = std::string(name) + " needs a value; run slots --help to see what it takes";
                return std::nullopt;
            }
            // Takes the next argument whatever it looks like and moves i past it, so it is not
            // read again as an option. This is how the -1 in "--seed -1" reaches the handler,
            // which can give the fitting message.
            value = arguments[++i];
        }
        // Covers both spellings, "--config=" and an empty argument after --config, so no handler
        // that takes a value has to deal with empty text.
        if (flag->second.takesValue && value->empty()) {
            error = std::string(name) +
                    " was given an empty value; run slots --help to see what it takes";
            return std::nullopt;
        }
        if (!flag->second.apply(result, value.value_or(std::string_view{}), error)) {
            return std::nullopt;
        }
        // Compares the name, not the whole argument, so that "--after=1.5" is noticed too.
        afterGiven = afterGiven || name == "--after";
    }
    if (afterGiven && !result.screenshot && !result.help) {
        error = "--after only says when to take a screenshot; add --screenshot FILE";
        return std::nullopt;
    }
    // Help leaves before the rules on combinations, so "--help --auto-spins 5" still shows the
    // text. A bad value or an unknown option has already failed inside the loop.
    if (result.help) {
        return result;
    }
    if (const std::string refusal = ReplayAndReportRefusal(result); !refusal.empty()) {
        error = refusal;
        return std::nullopt;
    }
    // Each of the two needs the other, so the unequal case is the error. A replay is let off
    // because it may be headless with no number of spins; --auto-spins beside --replay was refused
    // just above.
    if (!result.replay && result.headless != result.autoSpins.has_value()) {
        error = result.headless ? "--headless plays automatically: add --auto-spins N"
                                : "--auto-spins is for automatic play: add --headless";
        return std::nullopt;
    }
    if (!result.headless && (result.lines || result.bet)) {
        error = "--lines and --bet set up automatic play: add --headless --auto-spins N";
        return std::nullopt;
    }
    // This also stops "--replay FILE --headless --frame-log FILE", which the replay rules let
    // through.
    if ((result.headless || result.ledger || result.history) &&
        (result.screenshot || result.scene != game::MAIN_MENU_SCENE || result.frameLog)) {
        error =
            "--headless, --ledger and --history open no window: leave out --screenshot, --scene "
            "and --frame-log";
        return std::nullopt;
    }
    // Adds the three switches as 0 or 1, so any two of them together give at least 2. None at all
    // is the ordinary game in a window.
    if (static_cast<int>(result.headless) + static_cast<int>(result.ledger) +
            static_cast<int>(result.history) >
        1) {
        error =
            "choose one of --headless (play), --ledger (show the ledger) and --history (show the "
            "games played)";
        return std::nullopt;
    }
    if (result.last && !result.history) {
        error = "--last says how many spins --history shows: add --history";
        return std::nullopt;
    }
    return result;
}

// The limits and defaults in this text are typed in, not taken from the constants, so a change to
// kMaxSide or THEME_COUNT has to be repeated here. The raw string ends at the first closing
// parenthesis followed by a double quote, which the text must not contain.
std::string CommandLine::Usage() {
    return R"(Usage: slots [options]

Lucky Reels, a slot machine with five reels and three themes.

Options:
  --data-dir DIR         keep the saved game, log and settings in DIR
                         (default: $XDG_DATA_HOME/lucky-reels or ~/.local/share/lucky-reels)
  --config FILE          read the settings from FILE (default: settings.conf in the data folder)
  --assets DIR           read the pictures and sounds from DIR (default: the build's asset folder)
  --seed N               repeatable random draws from seed N (default: a fresh seed, logged)
  --scene NAME           start on MainMenu (default) or GameScene, the machine itself
  --theme N              the machine's theme, 1 to 3 (with --scene GameScene; default 1)
  --window WxH           window size in pixels, landscape, from 320x180 up to 16384 a side
                         (default 1280x720)
  --fullscreen           fill the screen
  --software             draw with the software renderer even where there is a GPU
  --draw-everything      draw every picture every frame instead of only what changed (the
                         same picture, for comparing the cost)
  --fixed-step           every frame in the window advances the game by 1/60 s, however long
                         it took (a test and replay aid: with --seed the reels then turn as in
                         a --headless run)
  --screenshot FILE      run without a window and write a PNG of the screen to FILE
  --after SECONDS        game time before the screenshot is taken, above 0 and up to 3600
                         (default 2)
  --frame-log FILE       write one line per frame: frame number, frame ms, busy ms, pixels
                         drawn, pixels copied to the screen
  --print-object-position NAME
                         print where the named object is in the window, for test scripts
  --headless             play automatically without a window, as fast as it can run
                         (with --auto-spins; the saved game in --data-dir is played on)
  --auto-spins N         spins to play, in runs of automatic spins; free spins run too
  --lines L              paylines for automatic play, 1 to 20 (default 10)
  --bet B                credits per line for automatic play: the highest bet the level
                         allows at or below B
  --ledger               print the last balance changes of the saved game and the totals per
                         reason, and check that the balance is their sum (exit 1 if not)
  --record FILE          also write this session's recording to FILE (in a window or with
                         --headless; the current and the last session are always kept in the
                         data folder's recordings/ folder)
  --replay FILE          play a recording again on a fresh copy of its saved game (in a window,
                         or --headless as fast as it runs), compare its balance, ledger and
                         state hashes, and name the first frame that differs (exit 1 if any)
  --report DIR           write one archive for a bug report into DIR: the log, the saved game,
                         the last two recordings, the version and the settings without the
                         advert and analytics identifiers
  --history              print the last spins of the saved game, one a line with its grid, and
                         check each against the ledger, its line wins worked out again from
                         the grid (exit 1 naming the first that disagrees)
  --last N               how many spins --history prints (default 20)
  --help                 show this text

Keys: Escape is the back key. Closing the window ends the game; the game is saved as it goes.
)";
}

}  // namespace app
