#include "runtime/GameRuntime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <latch>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "game/autoplay/AutoPlayer.h"
#include "game/state/CONSTANT.h"
#include "game/state/GLOBAL.h"
#include "platform/random/ScriptedRandom.h"
#include "platform/store/PrefsStore.h"
#include "support/Harness.h"

namespace {

using game::AutoPlayer;
using game::GLOBAL;
using testing_support::Harness;

constexpr std::int64_t kSpins = 300;

struct Ending {
    std::int64_t balance = 0;  // in memory
    std::int64_t stored = 0;
    std::vector<std::tuple<std::int64_t, std::string, std::int64_t, std::string, std::int64_t>>
        ledger;  // every entry: seq, when, amount, reason, balance after
    bool operator==(const Ending&) const = default;
};

struct Order {
    std::uint64_t seed;
    int lines;
    int bet;
};
// Two runs apart in every choice they make, so any value they shared would show.
constexpr Order kFirst{11, 20, 100};
constexpr Order kSecond{12, 9, 250};

// The game's automatic player on a fresh run of this thread; `ready` (if any) holds play back
// until the other run is built too, so the two really play at the same time.
Ending Play(const Order& order, std::latch* ready = nullptr) {
    Harness h;
    h.random().EnableFallback(order.seed);
    h.prefs().SetInt(game::CONSTANT::GAME_MONEY_STRING, 10'000'000);  // never runs out
    if (ready != nullptr) {
        ready->arrive_and_wait();
    }
    AutoPlayer::Options options;
    options.spins = kSpins;
    options.lines = order.lines;
    options.bet = order.bet;
    options.theme = 1;
    const AutoPlayer::Result result = AutoPlayer(h.engine(), options).Run();
    EXPECT_EQ(result.outcome, AutoPlayer::Outcome::Done) << result.message;
    Ending ending;
    ending.balance = GLOBAL::totalCredit;
    ending.stored = GLOBAL::ReadStoredBalance(h.prefs(), 0);
    for (const platform::PrefsStore::LedgerEntry& entry : h.prefs().LedgerEntries()) {
        ending.ledger.emplace_back(entry.seq, entry.at, entry.amount, entry.reason, entry.balance);
    }
    return ending;
}

// Two runs of the whole game in one process, each on a thread of its own with its own seed,
// lines and bet, end exactly as each ends when played alone: nothing of one reaches the other.
TEST(GameRuntimeTest, TwoRunsOnTwoThreadsEachEndAsItDoesAlone) {
    const Ending aloneFirst = Play(kFirst);
    const Ending aloneSecond = Play(kSecond);
    ASSERT_NE(aloneFirst.ledger, aloneSecond.ledger) << "the runs must differ to show anything";
    ASSERT_GT(aloneFirst.ledger.size(), static_cast<std::size_t>(kSpins));

    std::latch ready(2);
    Ending sideFirst;
    Ending sideSecond;
    std::thread first([&] { sideFirst = Play(kFirst, &ready); });
    std::thread second([&] { sideSecond = Play(kSecond, &ready); });
    first.join();
    second.join();
    EXPECT_EQ(sideFirst.balance, aloneFirst.balance);
    EXPECT_EQ(sideSecond.balance, aloneSecond.balance);
    EXPECT_TRUE(sideFirst == aloneFirst) << "the first run played differently beside the second";
    EXPECT_TRUE(sideSecond == aloneSecond) << "the second run played differently beside the first";
}

}  // namespace
