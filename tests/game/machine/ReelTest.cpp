/*
 * Checks a reel by itself, without the slot machine around it: how it draws its symbols, moves
 * them, replaces those that fall out and snaps to a stop. The fixture writes small theme pictures
 * to a temporary folder, and BuildReels then creates five reels that draw from a scripted random
 * source with a seeded fallback. Scripted draws and the theme must be set before BuildReels,
 * because filling the reels already uses both. After that the tests start the reels with Spin, ask
 * for a stop through isStop and step the engine frame by frame, reading each reel's objectList.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/machine/Reel.h"
#include "game/machine/ReelObject.h"
#include "game/scenes/AssetCatalog.h"
#include "game/state/CONSTANT.h"
#include "game/state/GLOBAL.h"
#include "platform/random/ScriptedRandom.h"
#include "support/Harness.h"

namespace {

using game::CONSTANT;
using game::Reel;
using game::ReelObject;
using testing_support::Harness;

// Five reels as the machine sets them up: templates named like the symbol pictures, speeds
// 0.70 .. 0.90, reel numbers 1 .. 5.
class ReelTest : public ::testing::Test {
  protected:
    // Declared before the harness, so it is destroyed after it and the picture folder outlives the
    // engine that reads from it.
    testing_support::TempDir assets;
    std::unique_ptr<Harness> h;
    // Plain pointers to components of the harness's engine; they are valid only as long as h is.
    std::vector<Reel*> reels;

    void SetUp() override {
        // Theme 1 has every symbol picture, theme 2 lacks its WILD.
        for (auto name : game::assets::SYMBOL_NAMES) {
            testing_support::WritePng(
                assets.path() / "Theme1/ReelObjects" / (std::string(name) + ".png"), 130, 130);
            if (name != "Wild") {
                testing_support::WritePng(
                    assets.path() / "Theme2/ReelObjects" / (std::string(name) + ".png"), 130, 130);
            }
        }
        h = std::make_unique<Harness>(Harness::Options{.assetRoot = assets.path()});
        // The theme is global state that one test changes to 2, so every test starts by setting it
        // back.
        game::GLOBAL::selectedTheme = 1;
    }

    void BuildReels(unsigned long long seed) {
        // The fallback supplies seeded draws once the pushed ones are used up, so a test need
        // script only the draws it cares about.
        h->random().EnableFallback(seed);
        auto& engine = h->engine();
        for (int i = 0; i < 5; ++i) {
            auto& object = engine.CreateObject("Reel" + std::to_string(i + 1));
            // The reels stand 3 units apart, at x = -6, -3, 0, 3 and 6.
            object.localPosition = {-6.0f + 3.0f * static_cast<float>(i), 3.0f, 0.0f};
            auto& reel = object.AddComponent<Reel>();
            for (std::size_t kind = 0; kind < game::assets::SYMBOL_NAMES.size(); ++kind) {
                reel.reelObjects.push_back({std::string(game::assets::SYMBOL_NAMES[kind]),
                                            [&engine](platform::SceneObject& o) {
                                                // The template always asks for the theme 1 path;
                                                // with theme 2 selected the loader delivers that
                                                // theme's picture instead, as the last test shows.
                                                o.AddSprite(engine.resources().LoadSprite(
                                                    "Theme1/ReelObjects/" + o.name()));
                                                o.AddComponent<ReelObject>();
                                            }});
            }
            reel.reelSpeed = static_cast<float>(i) * 0.05f + 0.7f;
            // Numbers count from 1, while the reels vector counts from 0. The number tells a reel
            // whether it is an outer one, which must refuse a WILD, so it is set before the
            // symbols are drawn.
            reel.currentReelNumber = i + 1;
            reel.InitializeObjects();
            reels.push_back(&reel);
        }
    }

    void Spin() {
        for (int i = 0; i < 5; ++i) {
            reels[i]->isStop = false;
            // The speed is set again for each spin, so that every spin starts from the same value
            // whatever the last stop left behind.
            reels[i]->reelSpeed = static_cast<float>(i) * 0.05f + 0.7f;
            reels[i]->SpinReel();
        }
    }

    // Works only on objects that carry a ReelObject, as every symbol made by the templates does.
    static int Kind(platform::SceneObject* o) { return o->GetComponent<ReelObject>()->objectType; }
};

TEST_F(ReelTest, InitialLayoutIsTopDownFourSymbolsStill) {
    BuildReels(1);
    for (Reel* reel : reels) {
        ASSERT_EQ(reel->objectList.size(), 4u);
        const float y = reel->gameObject().position().y;
        for (std::size_t k = 0; k < 4; ++k) {
            auto* o = reel->objectList[k];
            // Slots are 2.7 apart with the first one above the reel's origin: offsets 2.7, 0, -2.7
            // and -5.4 for k = 0 to 3.
            EXPECT_FLOAT_EQ(o->position().y, y + 2.7f - 2.7f * static_cast<float>(k));
            EXPECT_FALSE(o->GetComponent<ReelObject>()->isSpin);
            EXPECT_EQ(o->parent(), &reel->gameObject());
        }
    }
}

TEST_F(ReelTest, ScriptedDrawsFollowTheRejectionRules) {
    // Reel 1 first refuses a WILD; reel 2 takes one, then refuses a second WILD and a second
    // SCATTER; ordinary kinds come from both branches of the first draw.
    auto& random = h->random();
    // Draws are used in pairs, the second of which is the kind. A refused pair is drawn again in
    // full, so this reel takes five pairs for four symbols: 9 is refused, then 4, 8, 11 and 0
    // stay.
    random.Push({3, 9, /*reel 1 WILD rejected*/ 0, 4, 1, 8, 4, 11, 2, 0});
    // Six pairs for four symbols: 9 and 10 are taken once, their repeats are refused, then 5 and 1
    // fill the reel.
    random.Push({3, 9, 3, 10, 3, 9, /*rejected*/ 3, 10, /*rejected*/ 4, 5, 0, 1});
    // Reels 3 and 4 get four plain pairs each, only to bring the script to reel 5.
    random.Push({0, 0, 0, 0, 0, 0, 0, 0});
    random.Push({0, 0, 0, 0, 0, 0, 0, 0});
    // Ordinary kinds may repeat on a reel: 3 is accepted three times in a row.
    random.Push({3, 9, /*reel 5 WILD rejected*/ 0, 3, 0, 3, 0, 3, 4, 10});
    BuildReels(7);
    auto kinds = [&](int reel) {
        std::vector<int> out;
        for (auto* o : reels[reel]->objectList) {
            out.push_back(Kind(o));
        }
        return out;
    };
    EXPECT_EQ(kinds(0), (std::vector<int>{4, 8, 11, 0}));
    EXPECT_EQ(kinds(1), (std::vector<int>{9, 10, 5, 1}));
    EXPECT_EQ(kinds(4), (std::vector<int>{3, 3, 3, 10}));
    // With nothing left over, the refusals cost just the pairs scripted for them.
    EXPECT_EQ(h->random().remaining(), 0u);
}

TEST_F(ReelTest, StoppingSnapsOnTheSecondOrThirdFrameOntoSlotsSpacedByTwoPointSeven) {
    BuildReels(3);
    Spin();
    h->Step(30);
    for (Reel* reel : reels) {
        reel->isStop = true;
    }
    // The first two reels run at 0.70 and 0.75 and snap a frame earlier than the faster three, at
    // 0.80 to 0.90.
    const int expectedSnapFrame[] = {2, 2, 3, 3, 3};
    std::vector<int> snapFrame(5, 0);
    for (int frame = 1; frame <= 4; ++frame) {
        h->Step();
        for (int i = 0; i < 5; ++i) {
            // A reel clears isStop itself when it snaps; the zero check keeps the first frame on
            // which that is seen.
            if (snapFrame[i] == 0 && !reels[i]->isStop) {
                snapFrame[i] = frame;
            }
        }
    }
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE("reel " + std::to_string(i + 1));
        EXPECT_EQ(snapFrame[i], expectedSnapFrame[i]);
        const float y = reels[i]->gameObject().position().y;
        ASSERT_EQ(reels[i]->objectList.size(), 4u);
        for (std::size_t k = 0; k < 4; ++k) {
            auto* o = reels[i]->objectList[k];
            // After a spin the list runs from bottom to top, the reverse of the initial layout,
            // because new symbols are appended at the upper end: k = 0 lies at -5.4 and k = 3 at
            // +2.7.
            EXPECT_NEAR(o->position().y, y - 5.4f + 2.7f * static_cast<float>(k), 1e-4);
            EXPECT_FLOAT_EQ(o->position().x, reels[i]->gameObject().position().x);
            EXPECT_FALSE(o->GetComponent<ReelObject>()->isSpin);
        }
    }
    // Nothing moves any more.
    const float before = reels[4]->objectList[0]->position().y;
    h->Step(10);
    EXPECT_FLOAT_EQ(reels[4]->objectList[0]->position().y, before);
}

TEST_F(ReelTest, AReelAlreadySlowerThanTheStopSpeedSnapsAtItsNextStep) {
    BuildReels(3);
    Spin();
    h->Step(5);
    // Set by hand below the speed a stopping reel slows to; the stop must neither raise it nor
    // wait for further frames.
    reels[0]->reelSpeed = 0.1f;
    reels[0]->StopReel();
    reels[0]->isStop = true;
    h->Step();
    EXPECT_FALSE(reels[0]->isStop);
    EXPECT_FLOAT_EQ(reels[0]->reelSpeed, 0.1f);
}

TEST_F(ReelTest, SpinningReplacesFallenSymbolsAndKeepsFour) {
    BuildReels(11);
    Spin();
    // Objects are told apart by creation index: a freed object's address may be reused.
    std::set<unsigned long long> seen;
    // The first four symbols are recorded up front so that they are not counted as created during
    // the spin.
    for (auto* o : reels[4]->objectList) {
        seen.insert(o->creationIndex());
    }
    const float entry = reels[4]->gameObject().position().y + 2.7f;
    int created = 0;
    for (int frame = 0; frame < 120; ++frame) {
        h->Step();
        for (Reel* reel : reels) {
            ASSERT_EQ(reel->objectList.size(), 4u);
        }
        auto* newest = reels[4]->objectList.back();
        // insert reports true only for an index not met before, so each new symbol is counted
        // once, on the frame it appears.
        if (seen.insert(newest->creationIndex()).second) {
            ++created;
            // Made at the entry slot during this frame; it first moves in the next one.
            EXPECT_FLOAT_EQ(newest->position().y, entry);
        }
    }
    // 0.9 units per frame for 120 frames: one new symbol every three frames.
    EXPECT_NEAR(created, 40, 1);
}

TEST_F(ReelTest, NoWildOnTheOuterReelsAndNoDoubledSpecialKindOverManySpins) {
    BuildReels(20261223);
    int wildsSeen = 0;
    for (int spin = 0; spin < 40; ++spin) {
        Spin();
        // Every frame is checked, not just the stopped grid, since the rules must also hold for
        // symbols that pass by.
        for (int frame = 0; frame < 90; ++frame) {
            h->Step();
            for (int i = 0; i < 5; ++i) {
                std::map<int, int> specials;
                for (auto* o : reels[i]->objectList) {
                    const int kind = Kind(o);
                    // WILD is the lowest of the special kinds, so this leaves out the ordinary
                    // ones, which may repeat.
                    if (kind >= CONSTANT::WILD) {
                        ++specials[kind];
                    }
                    if (kind == CONSTANT::WILD) {
                        // Counts a WILD again on each frame it stays on a reel, so the total only
                        // tells whether one appeared at all.
                        ++wildsSeen;
                        ASSERT_NE(i, 0) << "WILD on reel 1";
                        ASSERT_NE(i, 4) << "WILD on reel 5";
                    }
                }
                for (auto [kind, count] : specials) {
                    ASSERT_EQ(count, 1) << "reel " << i + 1 << " holds kind " << kind << " twice";
                }
            }
        }
        for (Reel* reel : reels) {
            reel->isStop = true;
        }
        // Four frames are enough for every reel, as the slowest to snap needs three.
        h->Step(4);
    }
    EXPECT_GT(wildsSeen, 0) << "the draw never produced a WILD: the check proved nothing";
}

TEST_F(ReelTest, AMissingThemedPictureLeavesTheSymbolWithoutASpriteButKeepsItsKind) {
    // Must come before BuildReels, which loads the pictures while it fills the reels.
    game::GLOBAL::selectedTheme = 2;
    h->random().Push({3, 9, 0, 2, 0, 2, 0, 2, 0, 2});  // reel 1: WILD rejected, then ordinary
    // These pairs cover the first two reels only; the other three draw from the seeded fallback.
    h->random().Push({3, 9, 0, 2, 0, 2, 0, 2});        // reel 2: a WILD, missing in theme 2
    BuildReels(5);
    auto* wild = reels[1]->objectList[0];
    EXPECT_EQ(Kind(wild), CONSTANT::WILD);
    // The sprite component is there and only its picture is null, so the missing file costs the
    // symbol its looks but not its kind.
    ASSERT_NE(wild->sprite(), nullptr);
    EXPECT_EQ(wild->sprite()->sprite, nullptr);
    auto* ordinary = reels[1]->objectList[1];
    ASSERT_NE(ordinary->sprite()->sprite, nullptr);
    // Picture names count from 1 and kinds from 0, so kind 2 shows Object3.
    EXPECT_EQ(ordinary->sprite()->sprite->path, "Theme2/ReelObjects/Object3");
}

}  // namespace
