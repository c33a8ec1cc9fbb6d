// Kills the real program at random instants while it plays by itself, restarts it on the same
// saved game each time, and checks the store after every kill: SQLite's integrity check, the
// ledger against the balance (and `slots --ledger` agreeing), the games recorded against the
// ledger (and `slots --history` agreeing), every level paid once, at most
// one timed bonus per period, and that every spin paid what its grid won: the line wins the
// game logs as owed when it reads a grid are, over each run, exactly the line wins and free-spin
// chips it booked (or still holds), save the one spin a kill may leave owed, which the next start
// pays once as a late line win.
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
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/GameApp.h"
#include "game/state/CONSTANT.h"
#include "game/state/GLOBAL.h"
#include "game/state/HistoryAudit.h"
#include "game/state/LedgerAudit.h"
#include "game/state/OwedCredits.h"
#include "game/state/StoredKeys.h"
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
    int killedWithSpinWinOwed = 0;
    int armed = 0;
    std::int64_t gridWins = 0;  // credits of line wins the grids won, every run
    std::int64_t lateLineWins = 0;
    std::int64_t entries = 0;
    std::int64_t lostOrCreated = 0;
    std::int64_t spinsKept = 0;  // recorded in the store at the end
    std::int64_t unstopped = 0;  // of them, spins a kill ended before their grid was recorded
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
    auto store = platform::PrefsStore::Open(data / platform::PrefsStore::kFileName, log, error);
    if (!store) {
        Fail("the store does not open: " + error);
    }
    return store;
}

// The line wins of every grid a run read, from its log (a line cut off by the kill counts as not
// written: the game logs it only once the amount owed is in the store).
std::int64_t GridWinsLogged(const std::filesystem::path& logFile) {
    static const std::string kStart = "Grid read: line wins of ";
    static const std::string kEnd = " credits owed until the spin books them";
    std::ifstream in(logFile);
    std::int64_t sum = 0;
    for (std::string line; std::getline(in, line);) {
        const std::size_t at = line.find(kStart);
        if (at == std::string::npos || !line.ends_with(kEnd)) {
            continue;
        }
        sum += std::stoll(line.substr(at + kStart.size()));
    }
    return sum;
}

// What a store holds of line wins not yet in its balance.
struct HeldWins {
    std::optional<std::int64_t> owed;  // a spin's, between its grid and its booking
    std::int64_t chips = 0;            // a free-spin run's

    static HeldWins Of(const platform::PrefsStore& store) {
        HeldWins held;
        if (store.HasKey(game::stored_keys::SPIN_WIN)) {
            held.owed = store.GetLong(game::stored_keys::SPIN_WIN, 0);
        }
        if (store.GetInt(game::stored_keys::FREE_SPIN_RUN, 0) == 1) {
            held.chips = store.GetLong(game::stored_keys::FREE_SPIN_CHIPS, 0);
        }
        return held;
    }
};

// Checks one run's line wins against what its grids won (see the top of the file).
void CheckLineWins(int run, const platform::PrefsStore& store, std::int64_t seenEntries,
                   const HeldWins& before, const HeldWins& after, std::int64_t gridWins,
                   Totals& totals) {
    const std::string where = "run " + std::to_string(run) + ": ";
    std::int64_t booked = 0;
    std::vector<std::int64_t> late;
    for (const platform::PrefsStore::LedgerEntry& entry : store.LedgerEntries()) {
        if (entry.seq <= seenEntries) {
            continue;
        }
        if (entry.reason == "line win" || entry.reason == "free-spin chips") {
            booked += entry.amount;
        } else if (entry.reason == "late line win") {
            late.push_back(entry.amount);
        }
    }
    if (late.size() > 1 || (late.size() == 1 && late.front() != before.owed.value_or(-1))) {
        Fail(where + std::to_string(late.size()) + " late line wins paid, the last " +
             std::to_string(late.empty() ? 0 : late.back()) + ", for " +
             (before.owed ? std::to_string(*before.owed) : std::string("nothing")) + " owed");
    }
    if (late.empty() && before.owed && after.owed != before.owed) {
        Fail(where + "the " + std::to_string(*before.owed) +
             " credits a spin owed are gone without being paid");
    }
    // The one spin whose grid was read when the kill came may still be owed, logged or not yet.
    const std::int64_t unbooked = before.chips + gridWins - booked - after.chips;
    if (unbooked != 0 && unbooked != after.owed.value_or(0)) {
        Fail(where + "the grids won " + std::to_string(gridWins) + " credits of line wins, " +
             std::to_string(booked) + " were booked, the free-spin chips held went from " +
             std::to_string(before.chips) + " to " + std::to_string(after.chips) + " and " +
             (after.owed ? std::to_string(*after.owed) : std::string("nothing")) +
             " is still owed: " + std::to_string(unbooked) + " credits are unaccounted for");
    }
    totals.gridWins += gridWins;
    totals.lateLineWins += static_cast<std::int64_t>(late.size());
    totals.killedWithSpinWinOwed += after.owed ? 1 : 0;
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
    const std::filesystem::path logFile = data / app::GameApp::kLogFile;
    std::int64_t seenEntries = 0;
    HeldWins held;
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
        std::filesystem::remove(logFile);  // so the log holds this run only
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

        const std::string integrity =
            testing_support::IntegrityCheck(data / platform::PrefsStore::kFileName);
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
        if (!calibration && store->GetInt(game::stored_keys::FREE_SPIN_RUN, 0) == 1) {
            ++totals.killedInFreeSpinRun;
        }
        // The games recorded agree with the ledger: no spin without its entries, nor the reverse.
        const game::HistoryAudit records = game::HistoryAudit::Of(*store);
        if (!records.ok()) {
            Fail("after run " + std::to_string(run) + " the games recorded disagree with the " +
                 "ledger: " + *records.mismatch);
        }
        totals.spinsKept = static_cast<std::int64_t>(records.spins.size());
        totals.unstopped = 0;
        for (const game::SpinRecord& spin : records.spins) {
            totals.unstopped += spin.stopped ? 0 : 1;
        }
        const HeldWins heldAfter = HeldWins::Of(*store);
        CheckLineWins(run, *store, seenEntries, held, heldAfter, GridWinsLogged(logFile), totals);
        held = heldAfter;
        seenEntries = audit.entries;
        store.reset();
        const int ledger = Wait(Start({slots, "--ledger", "--data-dir", data.string()}));
        if (!WIFEXITED(ledger) || WEXITSTATUS(ledger) != 0) {
            Fail("slots --ledger disagrees after run " + std::to_string(run));
        }
        const int history = Wait(Start({slots, "--history", "--data-dir", data.string()}));
        if (!WIFEXITED(history) || WEXITSTATUS(history) != 0) {
            Fail("slots --history disagrees with the ledger after run " + std::to_string(run));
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
        "  grids won %lld credits of line wins, every one booked; killed with a spin's line wins "
        "owed %d times, %lld paid late at the next start\n",
        static_cast<long long>(totals.gridWins), totals.killedWithSpinWinOwed,
        static_cast<long long>(totals.lateLineWins));
    std::printf(
        "  %lld spins recorded at the end (%lld of them ended by a kill before their grid "
        "was kept)\n",
        static_cast<long long>(totals.spinsKept), static_cast<long long>(totals.unstopped));
    std::printf(
        "  integrity check ok, slots --ledger and slots --history agreed, every level paid once, "
        "at most one timed bonus per period, every grid's line wins paid after every kill\n");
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
