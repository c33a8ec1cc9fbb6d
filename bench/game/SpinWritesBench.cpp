// The store writes one spin makes, on a real store file, through the game's own calls: a spin
// that wins nothing (its bet, with the spin's start; its grid goes in with the next bet) and one
// that wins a line (the bet, the line wins owed at the grid read, then booked). From the first
// thousand spins on, every hundredth spin also prunes the oldest hundred. Wall time, since the
// writes wait on the file. Target: within 1.2 times what these spins cost before the games were
// recorded.
//
// Results: docs/performance.md.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "game/state/CONSTANT.h"
#include "game/state/GLOBAL.h"
#include "game/state/GameRecords.h"
#include "game/state/OwedCredits.h"
#include "platform/store/PrefsStore.h"
#include "support/Harness.h"

namespace {

constexpr int kLines = 20;
constexpr int kBet = 100;
constexpr std::int64_t kLineWin = 5 * kBet;

void BM_SpinStoreWrites(benchmark::State& state) {
    testing_support::Harness h;
    game::GLOBAL::OpenBalance();
    h.prefs().SetInt(game::CONSTANT::GAME_MONEY_STRING, 1'000'000'000);
    game::GLOBAL::LoadBalance();
    const bool wins = state.range(0) != 0;
    game::GameRecords::GridOutcome outcome;
    outcome.grid = {{{0, 0, 0, 1, 2}, {3, 4, 5, 6, 7}, {8, 7, 6, 5, 4}, {1, 2, 3, 4, 5}}};
    outcome.lines = kLines;
    outcome.betPerLine = kBet;
    for (auto _ : state) {
        const std::int64_t balance = game::GLOBAL::totalCredit;
        game::GameRecords::StartPaidSpin(
            {.theme = 1, .lines = kLines, .betPerLine = kBet, .balanceBefore = balance},
            kLines * kBet);
        outcome.balanceAfter = balance - kLines * kBet + (wins ? kLineWin : 0);
        game::GameRecords::GridRead(outcome);
        if (wins) {
            game::OwedCredits::OweSpinWin(kLineWin);
            game::GLOBAL::ChangeCredit(
                kLineWin, game::LedgerReason::LineWin,
                [](platform::PrefsStore& prefs) { game::OwedCredits::SettleSpinWin(prefs); });
        }
        if (game::GLOBAL::totalCredit < 1'000'000) {
            state.SkipWithError("the balance ran out");
            break;
        }
    }
}
BENCHMARK(BM_SpinStoreWrites)->ArgName("wins")->Arg(0)->Arg(1)->UseRealTime();

}  // namespace
