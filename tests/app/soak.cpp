// 10,000 spins of automatic play by the real program, its resident memory read from /proc at
// every thousandth spin (the program's own progress lines). The memory must stay flat: the
// last figure no more than 10 % (and 4 MB) above the one at the first thousand spins.
//
//   soak SLOTS [SPINS]
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/log/CapturedLog.h"
#include "platform/store/PrefsStore.h"

namespace {

// Seeds a scratch data directory with a large balance, then forks and runs the program named on
// the command line against it. The child's stderr comes back through a pipe, and each progress
// line read there triggers one reading of the child's resident memory. Once the pipe closes and
// the child has exited normally, the first and last readings decide the exit code.
constexpr int kOpeningBalance = 1'000'000'000;
constexpr double kAllowedGrowth = 1.10;
constexpr long kAllowedGrowthKb = 4096;

long ResidentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        // rfind with position 0 is a prefix test; strtol then skips the padding and stops at the
        // unit, leaving the figure in kB.
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: soak SLOTS [SPINS]\n");
        return 2;
    }
    const std::string spins = argc > 2 ? argv[2] : "10000";
    char pattern[] = "/tmp/soak.XXXXXX";
    // mkdtemp fills in the X's in place, so pattern must be a writable array and afterwards holds
    // the real path.
    if (mkdtemp(pattern) == nullptr) {
        return 1;
    }
    const std::filesystem::path data = std::filesystem::path(pattern) / "data";
    std::filesystem::create_directories(data);
    {
        platform::CapturedLog log;
        std::string error;
        auto store = platform::PrefsStore::Open(data / platform::PrefsStore::kFileName, log, error);
        if (!store) {
            std::fprintf(stderr, "soak: %s\n", error.c_str());
            return 1;
        }
        store->SetInt("GameMoneyForSlot", kOpeningBalance);
    }
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        return 1;
    }
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeFds[1], STDERR_FILENO);
        close(pipeFds[0]);
        std::freopen("/dev/null", "w", stdout);
        const std::vector<std::string> args{argv[1],   "--headless", "--auto-spins", spins,
                                            "--lines", "20",         "--bet",        "100",
                                            "--seed",  "20261224",   "--data-dir",   data.string()};
        // execv needs a null-terminated array; these pointers borrow from args, which must stay
        // alive and unchanged until the call.
        std::vector<char*> list;
        for (const std::string& a : args) {
            list.push_back(const_cast<char*>(a.c_str()));
        }
        list.push_back(nullptr);
        execv(list[0], list.data());
        // Reached only if execv fails; the parent then sees a non-zero status and reports failure.
        _exit(127);
    }
    // While the parent held this write end, fgets would never see end of file.
    close(pipeFds[1]);
    FILE* progress = fdopen(pipeFds[0], "r");
    std::vector<std::pair<std::string, long>> samples;
    char line[4096];
    while (std::fgets(line, sizeof line, progress) != nullptr) {
        const std::string text = line;
        if (text.rfind("slots: ", 0) == 0 && text.find(" spins played") != std::string::npos) {
            // For "slots: 1000 of 10000 spins played", " of " is at 11, so 11 - 7 = 4 characters
            // give "1000".
            samples.emplace_back(text.substr(7, text.find(" of ") - 7), ResidentKb(child));
        }
    }
    fclose(progress);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || samples.size() < 2) {
        std::fprintf(stderr, "soak: FAILED: the run did not end normally (%zu samples)\n",
                     samples.size());
        return 1;
    }
    std::printf("soak: resident memory by spins played:");
    for (const auto& [played, kb] : samples) {
        std::printf(" %s: %.1f MB;", played.c_str(), static_cast<double>(kb) / 1024.0);
    }
    const long first = samples.front().second;
    const long last = samples.back().second;
    std::printf("\nsoak: first %.1f MB, last %.1f MB\n", first / 1024.0, last / 1024.0);
    std::filesystem::remove_all(pattern);
    // Both limits must be exceeded: from 30000 kB, 34000 passes (+4000 kB) though above 33000,
    // while 34200 fails.
    if (last > first * kAllowedGrowth && last - first > kAllowedGrowthKb) {
        std::fprintf(stderr, "soak: FAILED: resident memory grew from %ld kB to %ld kB\n", first,
                     last);
        return 1;
    }
    return 0;
}
