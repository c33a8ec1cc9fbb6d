// One whole double-up game headless, from the double-up button to the machine's spin button
// touchable again after the panel has closed: the first card dealt, a colour guess, then either the
// fresh card dealt and the win collected or, after a wrong guess, the loss shown; the result popup
// left and the machine's next-step decision. The figure is simulated frames per second on one core;
// the target is at least 50,000.
//
// Results: docs/performance.md.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "game/bonus/CardManager.h"
#include "game/controls/GuiManager.h"
#include "game/machine/SlotMachine.h"
#include "game/scenes/Scenes.h"
#include "game/state/CONSTANT.h"
#include "game/state/GLOBAL.h"
#include "platform/Services.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/random/SystemRandom.h"
#include "platform/store/PrefsStore.h"
#include "support/Harness.h"

namespace {

using game::GLOBAL;
using game::SlotMachine;

void BM_DoubleUpGame(benchmark::State& state) {
    testing_support::Harness h;
    platform::SystemRandom random(20261225);
    platform::ServiceSet services = platform::Services::current();
    services.random = &random;
    platform::Services::Install(services);

    GLOBAL::selectedTheme = 1;
    h.prefs().SetInt(game::CONSTANT::GAME_MONEY_STRING, 1'000'000'000);
    h.LoadScene(game::GAME_SCENE);
    h.Step();
    platform::SceneObject& panel = *h.Find("doubleUpPanel");
    game::CardManager& cards = *panel.GetComponent<game::CardManager>();

    std::int64_t frames = 0;
    std::int64_t games = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // As after a spin that won 1000: credited, then offered.
        GLOBAL::CurrentWin = 1000.0f;
        GLOBAL::ChangeCredit(1000, game::LedgerReason::LineWin);
        state.ResumeTiming();
        game::GuiManager::instance->OnShowDoubleUpGamePlay();
        int n = 0;
        bool guessed = false;
        for (; n < 60 * 30 && panel.activeSelf(); ++n) {
            if (!cards.topCollider->activeSelf() && !cards.winPopUp->activeSelf()) {
                if (!guessed) {
                    cards.OnBlackButtonClicked();
                    guessed = true;
                } else {
                    cards.HideDoubleUpPanel();
                }
            } else if (cards.winPopUp->activeSelf() && cards.winPopUp->localScale.x >= 1.2f) {
                cards.continueGameAfterPopup();
            }
            h.Step();
        }
        if (panel.activeSelf() || !SlotMachine::instance->SpinBtn->collider()->enabled) {
            state.SkipWithError("a double-up game did not end");
            break;
        }
        frames += n;
        ++games;
    }
    state.counters["frames_per_game"] =
        benchmark::Counter(static_cast<double>(frames) / static_cast<double>(games));
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DoubleUpGame)->Unit(benchmark::kMillisecond);

}  // namespace
