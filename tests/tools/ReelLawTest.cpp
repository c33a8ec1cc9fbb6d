#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/machine/Reel.h"
#include "game/machine/ReelObject.h"
#include "game/scenes/AssetCatalog.h"
#include "game/state/CONSTANT.h"
#include "math/LineWins.h"
#include "math/ReelLaw.h"
#include "platform/Services.h"
#include "platform/random/SystemRandom.h"
#include "support/Harness.h"

namespace {

using game::CONSTANT;
using paysheet::ColumnIndex;
using paysheet::ColumnLaw;
using paysheet::KINDS;

TEST(DrawLawTest, FollowsTheReelsRejections) {
    // Before rejections each ordinary kind has 1/10 and each special 1/30.
    const auto free = paysheet::DrawLaw(2, 0);
    EXPECT_NEAR(free[0], 0.1, 1e-15);
    EXPECT_NEAR(free[CONSTANT::WILD], 1.0 / 30, 1e-15);
    // Reel 1 refuses WILD: the rest share its 1/30.
    const auto outer = paysheet::DrawLaw(1, 0);
    EXPECT_EQ(outer[CONSTANT::WILD], 0.0);
    EXPECT_NEAR(outer[0], 0.1 / (1 - 1.0 / 30), 1e-15);
    // A reel that holds a SCATTER never draws a second one.
    const auto held = paysheet::DrawLaw(3, 1u << (CONSTANT::SCATTER - CONSTANT::WILD));
    EXPECT_EQ(held[CONSTANT::SCATTER], 0.0);
    EXPECT_NEAR(held[CONSTANT::BONUS], (1.0 / 30) / (1 - 1.0 / 30), 1e-15);
}

// Five reels as the machine builds them, spun and stopped over and over by the real Reel and
// ReelObject code with the game's real generator; the columns they stop on are counted.
class ReelMonteCarloTest : public ::testing::Test {
  protected:
    static constexpr int kSpins = 20000;
    static inline std::vector<std::map<int, int>> counts;

    static void SetUpTestSuite() {
        counts.assign(5, {});
        testing_support::Harness h;
        platform::SystemRandom random(20261224);
        platform::ServiceSet services = platform::Services::current();
        services.random = &random;
        platform::Services::Install(services);
        auto& engine = h.engine();
        std::vector<game::Reel*> reels;
        for (int i = 0; i < 5; ++i) {
            auto& object = engine.CreateObject("Reel" + std::to_string(i + 1));
            object.localPosition = {-6.0f + 3.0f * static_cast<float>(i), 3.0f, 0.0f};
            auto& reel = object.AddComponent<game::Reel>();
            for (auto name : game::assets::SYMBOL_NAMES) {
                reel.reelObjects.push_back({std::string(name), [](platform::SceneObject& o) {
                                                o.AddComponent<game::ReelObject>();
                                            }});
            }
            reel.reelSpeed = static_cast<float>(i) * 0.05f + 0.7f;
            reel.currentReelNumber = i + 1;
            reel.InitializeObjects();
            reels.push_back(&reel);
        }
        // The machine's timeline at 60 frames a second: all reels start together, each is told
        // to stop at its own frame.
        constexpr std::array<int, 5> kStopFrame{60, 96, 138, 186, 240};
        for (int spin = 0; spin < kSpins; ++spin) {
            for (int i = 0; i < 5; ++i) {
                reels[i]->isStop = false;
                reels[i]->reelSpeed = static_cast<float>(i) * 0.05f + 0.7f;
                reels[i]->SpinReel();
            }
            for (int frame = 1; frame <= kStopFrame[4] + 3; ++frame) {
                for (int i = 0; i < 5; ++i) {
                    if (frame == kStopFrame[static_cast<std::size_t>(i)]) {
                        reels[i]->isStop = true;
                    }
                }
                h.Step();
            }
            for (int i = 0; i < 5; ++i) {
                ASSERT_FALSE(reels[i]->isStop);
                const auto& list = reels[i]->objectList;
                auto kind = [&](int row) {
                    return list[static_cast<std::size_t>(row)]
                        ->GetComponent<game::ReelObject>()
                        ->objectType;
                };
                ++counts[static_cast<std::size_t>(i)][ColumnIndex(kind(0), kind(1), kind(2))];
            }
        }
    }

    static double Observed(int reel, auto&& event) {
        int hits = 0;
        for (const auto& [column, n] : counts[static_cast<std::size_t>(reel)]) {
            if (event(column)) {
                hits += n;
            }
        }
        return static_cast<double>(hits) / kSpins;
    }
    static double Expected(const ColumnLaw& law, auto&& event) {
        double p = 0.0;
        for (int column = 0; column < paysheet::COLUMNS; ++column) {
            if (event(column)) {
                p += law.probability[static_cast<std::size_t>(column)];
            }
        }
        return p;
    }
};

TEST_F(ReelMonteCarloTest, StoppedColumnsFollowTheComputedLawRowsIncluded) {
    const paysheet::ReelLaws laws = paysheet::MachineReelLaws();
    // Events that tell the law apart from rows drawn independently: a kind on one row, a
    // special kind twice, two rows alike, and the joint class pattern of the column.
    std::vector<std::pair<std::string, std::function<bool(int)>>> events;
    for (int kind = 0; kind < KINDS; ++kind) {
        for (int row = 0; row < 3; ++row) {
            events.push_back({"kind " + std::to_string(kind) + " on row " + std::to_string(row),
                              [kind, row](int c) { return paysheet::KindAt(c, row) == kind; }});
        }
    }
    events.push_back({"bottom and middle alike",
                      [](int c) { return paysheet::KindAt(c, 0) == paysheet::KindAt(c, 1); }});
    events.push_back({"a special kind and an ordinary one above it", [](int c) {
                          return paysheet::KindAt(c, 0) >= CONSTANT::WILD &&
                                 paysheet::KindAt(c, 1) < CONSTANT::WILD;
                      }});
    events.push_back({"SCATTER and BONUS together", [](int c) {
                          bool scatter = false;
                          bool bonus = false;
                          for (int row = 0; row < 3; ++row) {
                              scatter |= paysheet::KindAt(c, row) == CONSTANT::SCATTER;
                              bonus |= paysheet::KindAt(c, row) == CONSTANT::BONUS;
                          }
                          return scatter && bonus;
                      }});
    for (int reel = 0; reel < 5; ++reel) {
        for (const auto& [name, event] : events) {
            const double p = Expected(laws[static_cast<std::size_t>(reel)], event);
            const double seen = Observed(reel, event);
            // With 20,000 spins a binomial count lies beyond 4.5 standard errors about once in
            // 150,000 events; 200 events are checked, so a false alarm is about 1 in 700 runs
            // at a fixed seed (which makes the run repeatable anyway).
            const double error = std::sqrt(std::max(p * (1 - p), 1e-12) / kSpins);
            EXPECT_LE(std::abs(seen - p), 4.5 * error + 1.0 / kSpins)
                << "reel " << reel + 1 << ", " << name << ": law " << p << ", seen " << seen;
        }
    }

    // Two SCATTERs never share a column; rows drawn apart would put them there this often.
    for (int reel = 0; reel < 5; ++reel) {
        const ColumnLaw& law = laws[static_cast<std::size_t>(reel)];
        double bottom = 0.0;
        double middle = 0.0;
        for (int c = 0; c < paysheet::COLUMNS; ++c) {
            bottom += paysheet::KindAt(c, 0) == CONSTANT::SCATTER ? law.probability[c] : 0.0;
            middle += paysheet::KindAt(c, 1) == CONSTANT::SCATTER ? law.probability[c] : 0.0;
        }
        // About 18 expected: none at all would happen by chance less than once in 10^7.
        EXPECT_GT(bottom * middle * kSpins, 15.0);
        EXPECT_EQ(Observed(reel,
                           [](int c) {
                               return paysheet::KindAt(c, 0) == CONSTANT::SCATTER &&
                                      paysheet::KindAt(c, 1) == CONSTANT::SCATTER;
                           }),
                  0.0);
    }
}

TEST(ColumnLawTest, IsALawWithATightBoundAndQuickRenewal) {
    for (int reel = 1; reel <= 5; ++reel) {
        const ColumnLaw law = paysheet::VisibleColumnLaw(reel);
        double total = 0.0;
        for (const double p : law.probability) {
            EXPECT_GE(p, 0.0);
            total += p;
        }
        EXPECT_NEAR(total, 1.0, 1e-12);
        EXPECT_LT(law.errorBound, 1e-10);
        EXPECT_LT(law.renewalContraction, 0.5);
        const bool outer = reel == 1 || reel == 5;
        EXPECT_EQ(law.ShowsKind(CONSTANT::WILD) == 0.0, outer);
    }
}

}  // namespace
