// The symbol draw against its expected frequencies: 10^6 draws per reel at a fixed seed with the
// game's real generator, and Pearson's chi-square over the kinds a reel can take.
//
// Expected law, worked out from the rule itself: a first draw of 0..4 picks the ordinary kinds
// alone (0, 1, 2: three in five) or every kind (3, 4); the second draw is uniform over 9 or 12
// kinds. So each ordinary kind weighs 3/5 * 1/9 + 2/5 * 1/12 = 1/10 and each special kind
// (WILD, SCATTER, BONUS) 2/5 * 1/12 = 1/30. A kind the reel may not take (WILD on reels 1 and 5,
// a special kind the reel already holds) starts the draw again, so the law is the weights of
// the kinds it may take, scaled to sum to 1.
//
// Threshold: the 0.999 quantile of the chi-square law with (kinds - 1) degrees of freedom. A
// correct draw passes at any seed 999 times in 1000; at this seed it is a fixed outcome. With
// 10^6 draws a kind drawn 3 % more or less often than it should (3,000 draws for an ordinary
// kind) adds about 90 and fails, so a wrong range, a lost rejection or a skewed generator shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "game/machine/Reel.h"
#include "game/machine/ReelObject.h"
#include "game/state/CONSTANT.h"
#include "game/state/GLOBAL.h"
#include "platform/Services.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/random/SystemRandom.h"
#include "support/Harness.h"

namespace {

using game::CONSTANT;

constexpr int kDraws = 1'000'000;
constexpr int kKinds = CONSTANT::OBJECT_KIND_COUNT;
// 0.999 quantiles of chi-square by degrees of freedom (standard tables).
constexpr double kChiSquare999[] = {0,     10.83, 13.82, 16.27, 18.47, 20.52, 22.46,
                                    24.32, 26.12, 27.88, 29.59, 31.26, 32.91};

class SymbolDrawFrequencyTest : public ::testing::Test {
  protected:
    SymbolDrawFrequencyTest() : random_(20261224) {
        platform::ServiceSet services = platform::Services::current();
        services.random = &random_;
        platform::Services::Install(services);
        game::GLOBAL::selectedTheme = 1;
    }
    // A reel whose strip holds one symbol of each kind in `holds` (none: nothing to refuse).
    game::Reel& MakeReel(int reelNumber, const std::vector<int>& holds) {
        platform::Engine& engine = h.engine();
        auto& reel =
            engine.CreateObject("reel" + std::to_string(reelNumber)).AddComponent<game::Reel>();
        reel.currentReelNumber = reelNumber;
        for (int kind : holds) {
            platform::SceneObject& symbol = engine.CreateObject("held");
            symbol.AddComponent<game::ReelObject>().objectType = kind;
            reel.objectList.push_back(&symbol);
        }
        return reel;
    }

    testing_support::Harness h;

  private:
    platform::SystemRandom random_;
};

TEST_F(SymbolDrawFrequencyTest, EachReelDrawsEveryKindAsOftenAsTheRuleSays) {
    struct Case {
        int reel;
        std::vector<int> holds;
    };
    const Case cases[] = {{1, {}}, {2, {}}, {3, {}},
                          {4, {}}, {5, {}}, {3, {CONSTANT::SCATTER, CONSTANT::BONUS}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("reel " + std::to_string(c.reel) + " holding " +
                     std::to_string(c.holds.size()) + " special kinds");
        game::Reel& reel = MakeReel(c.reel, c.holds);
        std::array<double, kKinds> weight{};
        for (int kind = 0; kind < kKinds; ++kind) {
            const bool refused = (kind == CONSTANT::WILD && (c.reel == 1 || c.reel == 5)) ||
                                 std::find(c.holds.begin(), c.holds.end(), kind) != c.holds.end();
            weight[static_cast<std::size_t>(kind)] =
                refused ? 0.0 : (kind < CONSTANT::WILD ? 1.0 / 10.0 : 1.0 / 30.0);
        }
        double total = 0.0;
        for (double w : weight) {
            total += w;
        }
        std::array<int, kKinds> seen{};
        for (int n = 0; n < kDraws; ++n) {
            const int kind = reel.getObjectNumberForReel();
            ASSERT_GE(kind, 0);
            ASSERT_LT(kind, kKinds);
            ++seen[static_cast<std::size_t>(kind)];
        }
        double chiSquare = 0.0;
        int categories = 0;
        for (std::size_t kind = 0; kind < seen.size(); ++kind) {
            if (weight[kind] == 0.0) {
                EXPECT_EQ(seen[kind], 0) << "kind " << kind << " may not be drawn here";
                continue;
            }
            const double expected = kDraws * weight[kind] / total;
            chiSquare += (seen[kind] - expected) * (seen[kind] - expected) / expected;
            ++categories;
        }
        std::printf(
            "reel %d holding %zu special kinds: chi-square %.2f, %d degrees of freedom, "
            "threshold %.2f\n",
            c.reel, c.holds.size(), chiSquare, categories - 1, kChiSquare999[categories - 1]);
        EXPECT_LT(chiSquare, kChiSquare999[categories - 1])
            << categories - 1 << " degrees of freedom";
    }
}

}  // namespace
