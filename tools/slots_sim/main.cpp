// slots-sim: plays the real machine headless and checks what it measures against the exact
// pay sheet of slots-math.
//
// --jobs J plays J seeded runs of the game side by side, each on a thread of its own: the
// game's state belongs to the thread that plays it, so the runs never meet.

#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Report.h"
#include "SimJob.h"
#include "SimOptions.h"
#include "math/LineWins.h"
#include "math/PaySheet.h"

namespace {

constexpr int kExitDisagrees = 1;
constexpr int kExitUsage = 2;
constexpr int kExitStopped = 3;
constexpr auto kRedrawEvery = std::chrono::milliseconds(250);

// The atomic makes a Job neither copyable nor movable, so the vector that holds the jobs gets its
// full size at once and never grows.
struct Job {
    sim::JobOrder order;
    std::atomic<std::int64_t> spins{0};  // played so far, for the progress bar
    sim::JobResult result;
};

// How many jobs have ended, for the thread that draws the progress bar.
struct Finished {
    // Guards `count`; `changed` is signalled after each step of it.
    std::mutex mutex;
    std::condition_variable changed;
    int count = 0;
};

// Body of a job's thread. A standard exception must not leave it, since that would terminate the
// whole process, so it becomes a result that was not played. The count goes up after a failure
// too, otherwise main would wait for this job for ever.
void Play(Job& job, Finished& finished) {
    try {
        job.result = sim::RunJob(job.order, [&job](std::int64_t spins) {
            // Relaxed is enough because the progress bar needs only the number itself; the result
            // is read after the thread has been joined.
            job.spins.store(spins, std::memory_order_relaxed);
        });
    } catch (const std::exception& e) {
        job.result.played = false;
        job.result.message = std::string("it ended with an error: ") + e.what();
    }
    const std::lock_guard<std::mutex> lock(finished.mutex);
    ++finished.count;
    finished.changed.notify_all();
}

// Hours, minutes and seconds: 3725 seconds give 1:02:05.
std::string Clock(double seconds) {
    const long s = std::lround(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
    return text;
}

// With 300 of 1200 spins done after 10 seconds, 7 of the 30 marks are filled, the rate is 30 spins
// a second and 0:00:30 is left. The carriage return draws each state over the last one.
void DrawProgress(std::int64_t done, std::int64_t total, double seconds) {
    constexpr int kWidth = 30;
    const double share = total > 0 ? std::min(1.0, static_cast<double>(done) / total) : 0.0;
    const int filled = static_cast<int>(share * kWidth);
    const double rate = seconds > 0 ? done / seconds : 0.0;
    const double left = rate > 0 ? (total - done) / rate : 0.0;
    std::fprintf(stderr, "\r[%s%s] %lld/%lld spins  %.0f spins/s  %s left ",
                 std::string(static_cast<std::size_t>(filled), '#').c_str(),
                 std::string(static_cast<std::size_t>(kWidth - filled), '.').c_str(),
                 static_cast<long long>(done), static_cast<long long>(total), rate,
                 Clock(std::max(0.0, left)).c_str());
    std::fflush(stderr);
}

}  // namespace

int main(int argc, char** argv) {
    sim::SimOptions options;
    std::string error;
    if (!sim::ParseSimOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "slots-sim: %s\n%s", error.c_str(), sim::SIM_USAGE);
        return kExitUsage;
    }
    if (options.help) {
        std::printf("%s", sim::SIM_USAGE);
        return 0;
    }

    // The pay sheet first, so a bad build fails before any play.
    const paysheet::PaySheet sheet = paysheet::ComputePaySheet({options.lines});
    // One line count was asked for, so the first law is the one to compare with.
    const paysheet::WinLaw law = paysheet::LineWinLaws(sheet.reels, {options.lines}).front();

    std::filesystem::path root;
    bool temporary = false;
    if (options.dataDir) {
        root = *options.dataDir;
    } else {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "slots-sim-XXXXXX").string();
        // mkdtemp writes the real name over the X's in place, so `pattern` is the folder's path
        // afterwards.
        if (mkdtemp(pattern.data()) == nullptr) {
            std::fprintf(stderr, "slots-sim: cannot make a temporary folder from %s\n",
                         pattern.c_str());
            return kExitStopped;
        }
        root = pattern;
        temporary = true;
    }

    const auto start = std::chrono::steady_clock::now();
    std::vector<Job> jobs(static_cast<std::size_t>(options.jobs));
    for (int k = 0; k < options.jobs; ++k) {
        sim::JobOrder& order = jobs[static_cast<std::size_t>(k)].order;
        order.dataDir = root / ("job-" + std::to_string(k));
        order.assets = SLOTS_DEFAULT_ASSET_DIR;
        // The first jobs take the remainder: 10 spins on 4 jobs are dealt as 3, 3, 2 and 2.
        order.spins = options.spins / options.jobs + (k < options.spins % options.jobs ? 1 : 0);
        order.lines = options.lines;
        order.bet = options.bet;
        order.theme = options.theme;
        // Unsigned, so a seed near the top of the range wraps round to 0.
        order.seed = options.seed + static_cast<std::uint64_t>(k);
    }
    Finished finished;
    std::vector<std::thread> threads;
    for (Job& job : jobs) {
        threads.emplace_back(Play, std::ref(job), std::ref(finished));
    }

    const bool terminal = isatty(STDERR_FILENO) != 0;
    {
        std::unique_lock<std::mutex> lock(finished.mutex);
        // wait_for tests the count before it sleeps, so a job that ended early is not missed. It
        // returns false only when the time is up with jobs still playing, and that is when the bar
        // is redrawn.
        while (!finished.changed.wait_for(lock, kRedrawEvery,
                                          [&] { return finished.count == options.jobs; })) {
            if (terminal) {
                std::int64_t done = 0;
                for (const Job& job : jobs) {
                    done += job.spins.load(std::memory_order_relaxed);
                }
                DrawProgress(done, options.spins,
                             std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
                                 .count());
            }
        }
    }
    // The count can be complete while a thread is still letting go of the mutex, so each one is
    // joined before the results are read and before `finished` and `jobs` go away.
    for (std::thread& thread : threads) {
        thread.join();
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (terminal) {
        std::fprintf(stderr, "\n");
    }

    bool stopped = false;
    sim::SpinCounts total;
    for (std::size_t k = 0; k < jobs.size(); ++k) {
        const sim::JobResult& result = jobs[k].result;
        if (!result.played) {
            stopped = true;
            std::fprintf(
                stderr, "slots-sim: job %zu (seed %llu) stopped: %s\n", k,
                static_cast<unsigned long long>(options.seed + k),
                result.message.empty() ? "it ended without a result" : result.message.c_str());
            // The counts of a stopped job stay out of the total. The loop goes on so that each
            // stopped job gets its message, but a single one is enough to skip the report.
            continue;
        }
        total.Merge(result.counts);
    }
    // Done before the exit status is chosen, so a stopped run clears its folder too. With the
    // error code a failed removal does not throw and is ignored.
    if (temporary) {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    if (stopped || total.spins == 0) {
        return kExitStopped;
    }
    std::printf("slots-sim: theme %d, bet %d asked, seed %llu, %d job%s, %.1f s, %.0f spins/s\n",
                options.theme, options.bet, static_cast<unsigned long long>(options.seed),
                options.jobs, options.jobs == 1 ? "" : "s", seconds, total.spins / seconds);
    const bool agree =
        sim::PrintReport(stdout, total, sim::Compare(total, law, sheet), options.lines);
    return agree ? 0 : kExitDisagrees;
}
