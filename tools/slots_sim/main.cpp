// slots-sim: plays the real machine headless and checks what it measures against the exact
// pay sheet of slots-math.
//
// The game keeps its state class-wide (GLOBAL, the components' single instances, the installed
// services), so one process holds one engine. --jobs J therefore forks J child processes, each
// playing its own seeded engine, before anything of the game exists; they report over pipes.

#include <poll.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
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
constexpr std::int64_t kProgressEvery = 200;  // spins between a job's progress reports

struct Child {
    pid_t pid = -1;
    int fd = -1;
    std::string pending;
    std::int64_t spins = 0;
    bool reported = false;
    std::string failure;
    sim::SpinCounts counts;
};

void WriteLine(int fd, const std::string& line) {
    const std::string text = line + "\n";
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n <= 0) {
            return;
        }
        done += static_cast<std::size_t>(n);
    }
}

[[noreturn]] void RunChild(const sim::JobOrder& order, int fd) {
    const sim::JobResult result = sim::RunJob(order, [fd](std::int64_t spins) {
        if (spins % kProgressEvery == 0) {
            WriteLine(fd, "progress " + std::to_string(spins));
        }
    });
    if (result.played) {
        WriteLine(fd, "result " + result.counts.Serialise());
    } else {
        WriteLine(fd, "failed " + result.message);
    }
    close(fd);
    _exit(result.played ? 0 : kExitStopped);
}

void ReadFrom(Child& child) {
    char buffer[4096];
    const ssize_t n = read(child.fd, buffer, sizeof buffer);
    if (n <= 0) {
        close(child.fd);
        child.fd = -1;
        return;
    }
    child.pending.append(buffer, static_cast<std::size_t>(n));
    std::size_t end;
    while ((end = child.pending.find('\n')) != std::string::npos) {
        const std::string line = child.pending.substr(0, end);
        child.pending.erase(0, end + 1);
        if (line.rfind("progress ", 0) == 0) {
            child.spins = std::stoll(line.substr(9));
        } else if (line.rfind("result ", 0) == 0) {
            child.reported = sim::SpinCounts::Parse(line.substr(7), child.counts);
            child.spins = child.counts.spins;
        } else if (line.rfind("failed ", 0) == 0) {
            child.failure = line.substr(7);
        }
    }
}

std::string Clock(double seconds) {
    const long s = std::lround(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
    return text;
}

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

    // The pay sheet first: children inherit it, and a bad build fails before any play.
    const paysheet::PaySheet sheet = paysheet::ComputePaySheet({options.lines});
    const paysheet::WinLaw law = paysheet::LineWinLaws(sheet.reels, {options.lines}).front();

    std::filesystem::path root;
    bool temporary = false;
    if (options.dataDir) {
        root = *options.dataDir;
    } else {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "slots-sim-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::fprintf(stderr, "slots-sim: cannot make a temporary folder from %s\n",
                         pattern.c_str());
            return kExitStopped;
        }
        root = pattern;
        temporary = true;
    }

    const auto start = std::chrono::steady_clock::now();
    std::vector<Child> children(static_cast<std::size_t>(options.jobs));
    std::fflush(stdout);
    std::fflush(stderr);
    for (int job = 0; job < options.jobs; ++job) {
        sim::JobOrder order;
        order.dataDir = root / ("job-" + std::to_string(job));
        order.assets = SLOTS_DEFAULT_ASSET_DIR;
        order.spins = options.spins / options.jobs + (job < options.spins % options.jobs ? 1 : 0);
        order.lines = options.lines;
        order.bet = options.bet;
        order.theme = options.theme;
        order.seed = options.seed + static_cast<std::uint64_t>(job);
        int pipeFds[2];
        if (pipe(pipeFds) != 0) {
            std::perror("slots-sim: pipe");
            return kExitStopped;
        }
        const pid_t pid = fork();
        if (pid < 0) {
            std::perror("slots-sim: fork");
            return kExitStopped;
        }
        if (pid == 0) {
            close(pipeFds[0]);
            for (const Child& earlier : children) {
                if (earlier.fd >= 0) {
                    close(earlier.fd);
                }
            }
            RunChild(order, pipeFds[1]);
        }
        close(pipeFds[1]);
        children[static_cast<std::size_t>(job)].pid = pid;
        children[static_cast<std::size_t>(job)].fd = pipeFds[0];
    }

    const bool terminal = isatty(STDERR_FILENO) != 0;
    auto lastDraw = std::chrono::steady_clock::now();
    while (true) {
        std::vector<pollfd> fds;
        std::vector<Child*> open;
        for (Child& child : children) {
            if (child.fd >= 0) {
                fds.push_back({child.fd, POLLIN, 0});
                open.push_back(&child);
            }
        }
        if (fds.empty()) {
            break;
        }
        poll(fds.data(), fds.size(), 250);
        for (std::size_t i = 0; i < fds.size(); ++i) {
            if ((fds[i].revents & (POLLIN | POLLHUP | POLLERR)) != 0) {
                ReadFrom(*open[i]);
            }
        }
        const auto now = std::chrono::steady_clock::now();
        if (terminal && now - lastDraw > std::chrono::milliseconds(250)) {
            std::int64_t done = 0;
            for (const Child& child : children) {
                done += child.spins;
            }
            DrawProgress(done, options.spins, std::chrono::duration<double>(now - start).count());
            lastDraw = now;
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (terminal) {
        std::fprintf(stderr, "\n");
    }

    bool stopped = false;
    sim::SpinCounts total;
    for (std::size_t job = 0; job < children.size(); ++job) {
        Child& child = children[job];
        int status = 0;
        waitpid(child.pid, &status, 0);
        if (!child.reported) {
            stopped = true;
            std::fprintf(
                stderr, "slots-sim: job %zu (seed %llu) stopped: %s\n", job,
                static_cast<unsigned long long>(options.seed + job),
                child.failure.empty() ? "it ended without a result" : child.failure.c_str());
            continue;
        }
        total.Merge(child.counts);
    }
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
