/*
 * Checks the log that writes each message to standard error and, with a timestamp, to a file. The
 * tests redirect standard error to a second file, write through the log inside an inner scope, and
 * read both files after that scope has closed. They cover escaping, concurrent writers, moving a
 * large file aside and a file that cannot be opened.
 */
#include "platform/log/StderrFileLog.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/ServiceTestHelpers.h"

namespace platform {
namespace {

using service_tests::ReadWholeFile;
using service_tests::WriteWholeFile;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;
using testing_support::TempDir;

// A final line break adds no empty entry, so the size is the number of lines written.
std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Sends standard error to a file for one scope.
class CapturedStderr {
  public:
    // Redirects the descriptor itself, so output is caught whether it goes through stdio or
    // straight to the descriptor.
    explicit CapturedStderr(const std::filesystem::path& file) {
        // Text still buffered belongs to the old target and has to leave before the switch.
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        std::FILE* target = std::fopen(file.c_str(), "w");
        dup2(fileno(target), STDERR_FILENO);
        // Closes just the extra descriptor; standard error keeps the file open through its own
        // copy.
        std::fclose(target);
    }
    ~CapturedStderr() {
        // Flushed while the file is still the target; after the dup2 the rest would land on the
        // real standard error.
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }

  private:
    // Owned duplicate of the original standard error, closed once it has been put back.
    int saved_ = -1;
};

TEST(StderrFileLogTest, EachCallIsOneLineOnStderrAndOneTimestampedLineInTheFile) {
    TempDir folder;
    const auto file = folder / "game.log";
    WriteWholeFile(file, "from an earlier run\n");
    {
        const CapturedStderr capture(folder / "stderr.txt");
        StderrFileLog log(file);
        EXPECT_EQ(log.openError(), "");
        log.Write("Here to set level number 2");
        log.Write("Congratulations... \n  You Got 20000 Bonus Credits");
    }
    // Standard error gets the message without a timestamp, and the line break inside it is
    // escaped, so one call stays one line.
    EXPECT_EQ(ReadWholeFile(folder / "stderr.txt"),
              "Here to set level number 2\n"
              "Congratulations... \\n  You Got 20000 Bonus Credits\n");
    const auto lines = LinesOf(ReadWholeFile(file));
    // One old line and two new ones: the log appends and does not truncate.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "from an earlier run");
    const std::string stamp = "[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}\\.[0-9]{3} ";
    EXPECT_THAT(lines[1], MatchesRegex(stamp + "Here to set level number 2"));
    EXPECT_THAT(lines[2], MatchesRegex(stamp + "Congratulations\\.\\.\\. \\\\n  You Got.*"));
}

TEST(StderrFileLogTest, NoLineCanDriveTheTerminalOrSplitTheFile) {
    TempDir folder;
    const auto file = folder / "game.log";
    {
        const CapturedStderr capture(folder / "stderr.txt");
        StderrFileLog log(file);
        // ESC ]0; up to the bell sets a terminal's window title, and the line break would start a
        // second, forged entry in the file.
        log.Write("settings key '\x1b]0;owned\x07\r\nfake line'");
    }
    EXPECT_EQ(ReadWholeFile(folder / "stderr.txt"),
              "settings key '\\x1b]0;owned\\x07\\r\\nfake line'\n");
    const auto lines = LinesOf(ReadWholeFile(file));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], HasSubstr("'\\x1b]0;owned\\x07\\r\\nfake line'"));
}

TEST(StderrFileLogTest, LinesFromManyThreadsStayWhole) {
    TempDir folder;
    const auto file = folder / "game.log";
    {
        const CapturedStderr capture(folder / "stderr.txt");
        StderrFileLog log(file);
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t) {
            threads.emplace_back([&log, t] {
                for (int i = 0; i < 200; ++i) {
                    log.Write("thread " + std::to_string(t) + " line " + std::to_string(i) + " " +
                              std::string(100, 'x'));
                }
            });
        }
        // The threads use the log by reference, so they must end before it is destroyed at the end
        // of the scope.
        for (auto& thread : threads) {
            thread.join();
        }
    }
    for (const auto& path : {file, folder / "stderr.txt"}) {
        const auto lines = LinesOf(ReadWholeFile(path));
        // 4 threads with 200 lines each. The count matters beside the pattern: two lines run
        // together could still match through the leading ".*", but would leave 799.
        EXPECT_EQ(lines.size(), 800u);
        for (const auto& line : lines) {
            ASSERT_THAT(line, MatchesRegex(".*thread [0-3] line [0-9]+ x{100}")) << path;
        }
    }
}

TEST(StderrFileLogTest, LargeFileIsMovedAsideBeforeAppending) {
    TempDir folder;
    const auto file = folder / "game.log";
    // One byte over the limit is enough to have the file moved aside when the log opens it.
    WriteWholeFile(file, std::string(StderrFileLog::kRotateBytes + 1, 'o'));
    {
        const CapturedStderr capture(folder / "stderr.txt");
        StderrFileLog log(file);
        log.Write("fresh");
    }
    EXPECT_EQ(std::filesystem::file_size(folder / "game.log.1"), StderrFileLog::kRotateBytes + 1);
    EXPECT_THAT(ReadWholeFile(file), HasSubstr(" fresh\n"));
    // The old content went to game.log.1, so the new file begins with this one line.
    EXPECT_EQ(LinesOf(ReadWholeFile(file)).size(), 1u);
}

TEST(StderrFileLogTest, UnwritableFileLeavesStderrWorking) {
    TempDir folder;
    WriteWholeFile(folder / "plain-file", "x");
    // A path below a regular file cannot be opened, even with full rights.
    const auto file = folder / "plain-file" / "game.log";
    {
        const CapturedStderr capture(folder / "stderr.txt");
        StderrFileLog log(file);
        EXPECT_THAT(log.openError(), HasSubstr(file.string()));
        log.Write("still here");
    }
    EXPECT_THAT(ReadWholeFile(folder / "stderr.txt"), HasSubstr("still here\n"));
}

}  // namespace
}  // namespace platform
