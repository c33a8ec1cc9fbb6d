/*
 * Checks how a list of arguments becomes either a filled CommandLine or a refusal with an error
 * text. The tests hand their list to the Parse helper, assert that the optional it returns holds a
 * value, and then read the fields; the refusal table does the reverse and searches the error for
 * the words a player needs. Options that were not given keep a default or stay empty,
 * contradictory combinations are refused, and a repeated option takes its last value. Paths are
 * compared as text, and the tests create no file for them.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app {
namespace {

// Taking a vector by value lets a test write its arguments as a braced list. The string_views own
// no characters, so the text must outlive the call; the string literals used here do.
std::optional<CommandLine> Parse(std::vector<std::string_view> arguments, std::string& error) {
    return CommandLine::Parse(arguments, error);
}

// Scene and window size have real defaults, while screenshot, theme and seed stay empty, so that a
// caller can tell "not given" from a chosen value.
TEST(CommandLineTest, DefaultsStartTheMenuInADesignSizedWindow) {
    std::string error;
    const auto c = Parse({}, error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->scene, "MainMenu");
    EXPECT_EQ(c->windowWidth, 1280);
    EXPECT_EQ(c->windowHeight, 720);
    EXPECT_FALSE(c->screenshot);
    EXPECT_FALSE(c->theme);
    EXPECT_FALSE(c->seed);
}

TEST(CommandLineTest, ReadsEveryOptionInBothSpellings) {
    std::string error;
    // Values come in both spellings: "--data-dir" and "/tmp/d" are two arguments,
    // "--config=/tmp/c.conf" is one split at the equals sign. Flags such as --fullscreen stand
    // alone.
    const auto c = Parse({"--data-dir",
                          "/tmp/d",
                          "--config=/tmp/c.conf",
                          "--assets",
                          "/a",
                          "--seed",
                          "18446744073709551615",
                          "--theme=3",
                          "--window",
                          "1920x1080",
                          "--fullscreen",
                          "--software",
                          "--draw-everything",
                          "--fixed-step",
                          "--screenshot",
                          "s.png",
                          "--after=0.25",
                          "--scene",
                          "GameScene",
                          "--frame-log",
                          "f.txt",
                          "--print-object-position",
                          "SpinBtn"},
                         error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(c->dataDir->string(), "/tmp/d");
    EXPECT_EQ(c->config->string(), "/tmp/c.conf");
    EXPECT_EQ(c->assets->string(), "/a");
    // This is 2^64 - 1, the largest 64-bit unsigned number, so a seed read through a signed or a
    // floating-point type would come out wrong here.
    EXPECT_EQ(*c->seed, 18446744073709551615ull);
    EXPECT_EQ(*c->theme, 3);
    EXPECT_EQ(c->windowWidth, 1920);
    EXPECT_EQ(c->windowHeight, 1080);
    EXPECT_TRUE(c->fullscreen);
    EXPECT_TRUE(c->software);
    EXPECT_TRUE(c->drawEverything);
    EXPECT_TRUE(c->fixedStep);
    EXPECT_EQ(c->screenshot->string(), "s.png");
    EXPECT_DOUBLE_EQ(c->after, 0.25);
    EXPECT_EQ(c->scene, "GameScene");
    EXPECT_EQ(c->frameLog->string(), "f.txt");
    EXPECT_EQ(*c->printObjectPosition, "SpinBtn");
}

TEST(CommandLineTest, HelpIsRecognisedInShortAndLongForm) {
    // A fresh error and result per flag keep the two spellings independent, and the trace names
    // the one that failed.
    for (std::string_view flag : {"--help", "-h"}) {
        SCOPED_TRACE(flag);
        std::string error;
        const auto c = Parse({flag}, error);
        ASSERT_TRUE(c) << error;
        EXPECT_TRUE(c->help);
    }
    EXPECT_NE(CommandLine::Usage().find("--screenshot FILE"), std::string::npos);
}

// Each refusal names what was wrong and says what to write instead.
TEST(CommandLineTest, RefusesBadInputWithAMessageThatSaysWhatToDo) {
    // Holds one refused command line and the fragments its message must contain. Fragments rather
    // than whole messages leave the wording free to change while the option, the bad value and the
    // remedy must still be named.
    struct Case {
        std::vector<std::string_view> arguments;
        std::vector<std::string> mustMention;
    };
    // Many rows sit just outside a limit: themes 0 and 4 around 1 to 3, 21 lines above 20, and a
    // seed of 18446744073709551616, one more than 64 bits hold. Others catch lenient number
    // reading: "2x" starts with a good digit, and "nan" and "inf" are accepted by common
    // floating-point parsers. The later rows pair options that are good alone but contradict each
    // other or lack a partner.
    const std::vector<Case> cases{
        {{"--colour"}, {"unknown option '--colour'", "--help"}},
        {{"play"}, {"unexpected argument 'play'", "--help"}},
        {{"--theme"}, {"--theme needs a value"}},
        {{"--theme", "0"}, {"1 to 3", "'0'", "--theme 2"}},
        {{"--theme", "4"}, {"1 to 3", "'4'"}},
        {{"--theme", "2x"}, {"'2x'"}},
        {{"--seed", "-1"}, {"--seed", "'-1'"}},
        {{"--seed", "18446744073709551616"}, {"--seed"}},
        {{"--window", "1280"}, {"WIDTHxHEIGHT", "--window 1280x720"}},
        {{"--window", "100x50"}, {"out of range"}},
        {{"--window", "720x1280"}, {"landscape"}},
        {{"--after", "0", "--screenshot", "a.png"}, {"--after", "'0'"}},
        {{"--after", "nan", "--screenshot", "a.png"}, {"'nan'"}},
        {{"--after", "inf", "--screenshot", "a.png"}, {"'inf'"}},
        {{"--after", "2"}, {"--screenshot FILE"}},
        {{"--scene", "Bonus"}, {"'Bonus'", "MainMenu", "GameScene"}},
        {{"--data-dir="}, {"--data-dir", "empty"}},
        {{"--software=yes"}, {"--software takes no value"}},
        {{"--headless"}, {"--auto-spins N"}},
        {{"--auto-spins", "5"}, {"add --headless"}},
        {{"--headless", "--auto-spins", "0"}, {"1 to 1000000000", "'0'"}},
        {{"--headless", "--auto-spins", "5", "--lines", "21"}, {"1 to 20", "'21'"}},
        {{"--headless", "--auto-spins", "5", "--bet", "-5"}, {"--bet", "'-5'"}},
        {{"--lines", "5"}, {"--headless --auto-spins N"}},
        {{"--headless", "--auto-spins", "5", "--scene", "GameScene"}, {"open no window"}},
        {{"--ledger", "--headless", "--auto-spins", "5"}, {"choose one"}},
        {{"--replay", "a.replay", "--seed", "3"}, {"--replay takes the seed", "--headless"}},
        {{"--replay", "a.replay", "--auto-spins", "3"}, {"--replay takes"}},
        {{"--replay", "a.replay", "--report", "out"}, {"choose one of --replay"}},
        {{"--report", "out", "--headless"}, {"--report only packs up a data folder"}},
        {{"--record", "a.replay", "--ledger"}, {"nothing to --record"}},
        {{"--record", "a.replay", "--screenshot", "a.png"}, {"no session to --record"}},
        {{"--history", "--ledger"}, {"choose one", "--history"}},
        {{"--history", "--last", "0"}, {"--last", "'0'"}},
        {{"--history", "--last", "many"}, {"--last", "'many'"}},
        {{"--last", "5"}, {"add --history"}},
        {{"--history", "--screenshot", "a.png"}, {"open no window"}},
        {{"--record", "a.replay", "--history"}, {"nothing to --record"}},
        {{"--replay", "a.replay", "--history"}, {"--replay takes"}},
    };
    for (const Case& c : cases) {
        // The arguments joined with spaces become the trace, so a failure shows the command line
        // that caused it.
        std::string joined;
        for (auto a : c.arguments) {
            joined += std::string(a) + " ";
        }
        SCOPED_TRACE(joined);
        // Declared inside the loop so that a message left by an earlier row cannot satisfy this
        // one.
        std::string error;
        EXPECT_FALSE(Parse(c.arguments, error));
        for (const std::string& part : c.mustMention) {
            EXPECT_NE(error.find(part), std::string::npos) << "error was: " << error;
        }
    }
}

TEST(CommandLineTest, ReadsAutomaticPlayAndTheLedger) {
    std::string error;
    // The 20 lines asked for are the upper end of the "1 to 20" range quoted in the refusal table,
    // so the limit itself is shown to be accepted.
    const auto play = Parse({"--headless", "--auto-spins", "250", "--lines", "20", "--bet", "500",
                             "--theme", "2", "--seed", "9"},
                            error);
    ASSERT_TRUE(play) << error;
    EXPECT_TRUE(play->headless);
    EXPECT_EQ(play->autoSpins, 250);
    EXPECT_EQ(play->lines, 20);
    EXPECT_EQ(play->bet, 500);
    const auto ledger = Parse({"--ledger", "--data-dir", "d"}, error);
    ASSERT_TRUE(ledger) << error;
    EXPECT_TRUE(ledger->ledger);
    const auto history = Parse({"--history", "--data-dir", "d", "--last", "100"}, error);
    ASSERT_TRUE(history) << error;
    EXPECT_TRUE(history->history);
    EXPECT_EQ(history->last, 100);
    // An empty value here, rather than a number, leaves the count to the report when --last is not
    // given.
    EXPECT_FALSE(Parse({"--history"}, error)->last) << "the default is the report's own";
}

TEST(CommandLineTest, ReadsTheRecordingCommands) {
    std::string error;
    const auto record = Parse({"--headless", "--auto-spins", "5", "--record", "s.replay"}, error);
    ASSERT_TRUE(record) << error;
    EXPECT_EQ(record->record, std::filesystem::path("s.replay"));
    // The refusal table rejects --headless by itself and asks for --auto-spins; with --replay the
    // same flag is accepted, because the recording supplies the play.
    const auto replay = Parse({"--replay", "s.replay", "--headless", "--data-dir", "d"}, error);
    ASSERT_TRUE(replay) << error << ": a headless replay needs no --auto-spins";
    EXPECT_EQ(replay->replay, std::filesystem::path("s.replay"));
    EXPECT_TRUE(replay->headless);
    // A report may be told which data folder and configuration to use, although the table refuses
    // it together with --headless.
    const auto report = Parse({"--report", "out", "--data-dir", "d", "--config", "c"}, error);
    ASSERT_TRUE(report) << error;
    EXPECT_EQ(report->report, std::filesystem::path("out"));
}

// Repeating an option is no error: theme 1 followed by theme 2 gives 2, so a value can be
// overridden by appending another.
TEST(CommandLineTest, LaterValuesWinOverEarlierOnes) {
    std::string error;
    const auto c = Parse({"--theme", "1", "--theme", "2"}, error);
    ASSERT_TRUE(c) << error;
    EXPECT_EQ(*c->theme, 2);
}

}  // namespace
}  // namespace app
