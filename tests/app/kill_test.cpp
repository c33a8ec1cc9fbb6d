// Kills the real program at random instants while it plays by itself, restarts it on the same
// saved game each time, and checks the store after every kill: SQLite's integrity check, the
// ledger against the balance (and `slots --ledger` agreeing), every level paid once, and at
// most one timed bonus per period.
//
//   kill_test SLOTS KILLS SEED [--every-kind]
//
// A run plays 300 spins, most at 1 line and the top bet (a level-up every 25 spins), every
// third at 20 lines (more wins and free spins). Before every fifth run the timed bonus is made
// due (the period start moved five hours back) and that run is killed within its first 60 ms,
// around the start that grants it. --every-kind fails unless kills fell inside free-spin runs
// and level-ups, free-spin payouts and timed bonuses all happened.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "game/state/CONSTANT.h"
#include "game/state/GLOBAL.h"
#include "game/state/LedgerAudit.h"
#include "platform/clock/EncodedInstant.h"
#include "platform/clock/SystemClock.h"
#include "platform/log/CapturedLog.h"
#include "platform/store/PrefsStore.h"
#include "support/StoreCheck.h"

namespace {

constexpr int kSpinsPerRun = 300;
constexpr int kArmEvery = 5;
constexpr double kStartWindowSeconds = 0.06;
constexpr int kOpeningBalance = 50'000'000;  // enough to play every run to its end

struct Totals {
    int kills = 0;
    int finished = 0;  // runs that ended before their kill came
    int killedInFreeSpinRun = 0;
    int armed = 0;
    std::int64_t entries = 0;
    std::int64_t lostOrCreated = 0;
    std::map<std::string, std::int64_t> byReason;
};

[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "kill_test: FAILED: %s\n", what.c_str());
    std::exit(1);
}

pid_t Start(const std::vector<std::string>& args) {
    const pid_t child = fork();
    if (child < 0) {
        Fail("cannot fork");
    }
    if (child == 0) {
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        std::vector<char*> argv;
        for (const std::string& a : args) {
            argv.push_back(const_cast<char*>(a.c_str()));
        }
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    return child;
}

int Wait(pid_t child) {
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

std::unique_ptr<platform::PrefsStore> Open(const std::filesystem::path& data,
                                           platform::CapturedLog& log) {
    std::string error;
    auto store = platform::PrefsStore::Open(data / "prefs.sqlite3", log, error);
    if (!store) {
        Fail("the store does not open: " + error);
    }
    return store;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: kill_test SLOTS KILLS SEED [--every-kind]\n");
        return 2;
    }
    const std::string slots = argv[1];
    const int kills = std::atoi(argv[2]);
    const std::uint64_t seed = std::strtoull(argv[3], nullptr, 10);
    const bool everyKind = argc > 4 && std::string(argv[4]) == "--every-kind";

    char pattern[] = "/tmp/kill_test.XXXXXX";
    if (mkdtemp(pattern) == nullptr) {
        Fail("no scratch folder");
    }
    const std::filesystem::path work = pattern;
    const std::filesystem::path data = work / "data";
    std::filesystem::create_directories(data);
    platform::CapturedLog log;
    Open(data, log)->SetInt(game::CONSTANT::GAME_MONEY_STRING, kOpeningBalance);

    std::mt19937_64 random(seed);
    Totals totals;
    std::int64_t bonusesAtArming = 0;
    double runSeconds = 0.0;
    const platform::SystemClock clock;

    // Runs that end before their kill comes do not count: the test goes on until `kills` real
    // kills have been made.
    for (int run = 0; totals.kills < kills; ++run) {
        const bool calibration = run == 0;  // measures how long a whole run takes
        const bool arm = !calibration && run % kArmEvery == 0;
        if (arm) {
            auto store = Open(data, log);
            store->SetString("sysString", platform::EncodeLocalInstant(clock.Now().AddHours(-5.0)));
            store->SetInt("IsBonusGiven", 0);
            bonusesAtArming = game::LedgerAudit::Of(*store).Count("timed bonus");
            ++totals.armed;
        }
        const bool wide = run % 3 == 2;
        const std::vector<std::string> args{
            slots,          "--headless",
            "--auto-spins", std::to_string(kSpinsPerRun),
            "--lines",      wide ? "20" : "1",
            "--bet",        wide ? "100" : "8000",
            "--seed",       std::to_string(seed + static_cast<std::uint64_t>(run)),
            "--data-dir",   data.string()};
        const auto begun = std::chrono::steady_clock::now();
        const pid_t child = Start(args);
        int status = 0;
        if (calibration) {
            status = Wait(child);
            runSeconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                Fail("a whole run did not end normally");
            }
        } else {
            const double window = arm ? kStartWindowSeconds : runSeconds;
            std::uniform_real_distribution<double> at(0.0, window);
            std::this_thread::sleep_for(std::chrono::duration<double>(at(random)));
            kill(child, SIGKILL);
            status = Wait(child);
            if (WIFSIGNALED(status)) {
                ++totals.kills;
            } else {
                ++totals.finished;
            }
        }

        const std::string integrity = testing_support::IntegrityCheck(data / "prefs.sqlite3");
        if (integrity != "ok") {
            Fail("after run " + std::to_string(run) + " the integrity check says " + integrity);
        }
        auto store = Open(data, log);
        const game::LedgerAudit audit = game::LedgerAudit::Of(*store);
        std::int64_t sum = 0;
        for (const auto& total : audit.totals) {
            sum += total.amount;
        }
        const std::int64_t balance = game::GLOBAL::ReadStoredBalance(*store, 0);
        totals.lostOrCreated += sum > balance ? sum - balance : balance - sum;
        if (!audit.ok()) {
            Fail("after run " + std::to_string(run) + " the ledger does not sum to the balance " +
                 std::to_string(balance) + " (sum " + std::to_string(sum) + ")");
        }
        const int level = store->GetInt(game::CONSTANT::GAME_LEVEL_STRING, 1);
        if (audit.Count("level reward") != level - 1) {
            Fail("level " + std::to_string(level) + " after " +
                 std::to_string(audit.Count("level reward")) + " level rewards");
        }
        const std::int64_t grants = audit.Count("timed bonus") - bonusesAtArming;
        if (grants > 1 || (store->GetInt("IsBonusGiven", 0) == 1 && grants != 1)) {
            Fail(std::to_string(grants) + " timed bonuses in one period");
        }
        if (!calibration && store->GetInt(game::GLOBAL::FREE_SPIN_RUN_KEY, 0) == 1) {
            ++totals.killedInFreeSpinRun;
        }
        store.reset();
        const int ledger = Wait(Start({slots, "--ledger", "--data-dir", data.string()}));
        if (!WIFEXITED(ledger) || WEXITSTATUS(ledger) != 0) {
            Fail("slots --ledger disagrees after run " + std::to_string(run));
        }
        totals.entries = audit.entries;
        for (const auto& total : audit.totals) {
            totals.byReason[total.reason] = total.entries;
        }
    }

    std::printf("kill test: %d kills (and %d runs that ended first), a whole run %.2f s\n",
                totals.kills, totals.finished, runSeconds);
    std::printf("  %lld ledger entries:", static_cast<long long>(totals.entries));
    for (const auto& [reason, entries] : totals.byReason) {
        if (entries > 0) {
            std::printf(" %s %lld,", reason.c_str(), static_cast<long long>(entries));
        }
    }
    std::printf("\n  killed inside a free-spin run %d times; timed bonus made due %d times\n",
                totals.killedInFreeSpinRun, totals.armed);
    std::printf(
        "  integrity check ok, slots --ledger agreed, every level paid once, at most one "
        "timed bonus per period after every kill\n");
    std::printf("  credits lost or created: %lld\n", static_cast<long long>(totals.lostOrCreated));
    if (everyKind) {
        const bool all = totals.killedInFreeSpinRun > 0 && totals.byReason["level reward"] > 0 &&
                         totals.byReason["free-spin chips"] > 0 &&
                         totals.byReason["timed bonus"] > 0;
        if (!all) {
            Fail("not every kind of moment was met; choose another seed");
        }
    }
    std::filesystem::remove_all(work);
    return totals.lostOrCreated == 0 ? 0 : 1;
}
