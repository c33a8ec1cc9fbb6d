// The egg-pick bonus through the machine: theme 2 opens it after three bonus symbols.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "game/bonus/BonusGameFixture.h"
#include "game/bonus/Egg.h"
#include "game/bonus/EggTouchListener.h"
#include "game/scenes/AssetCatalog.h"
#include "platform/core/SceneObject.h"

namespace {

using namespace bonus_testing;
using game::Egg;
using game::EggTouchListener;

constexpr const char* kPanel = "GamePlays1";

class EggPickTest : public BonusGameFixture {
  protected:
    void SetUp() override { OpenFor(2); }

    EggTouchListener& game() { return *h->Object(kPanel).GetComponent<EggTouchListener>(); }
    Egg& EggAt(int index) {
        return *h->Object("allEggs" + std::to_string(index)).GetComponent<Egg>();
    }
    std::string EggName(int index) { return "allEggs" + std::to_string(index); }
    std::string Flying() { return h->Label(std::string(kPanel) + "AnimatedText"); }
    bool FlyingShown() { return h->IsActive(std::string(kPanel) + "AnimatedText"); }
    int EggsHolding(int number) {
        int count = 0;
        for (int k = 0; k < 12; ++k) {
            count += EggAt(k).GeneratedNo == number;
        }
        return count;
    }
    // One generation of the numbers: the four eggs that hold 1, then the numbers of the other
    // eight in list order.
    void ScriptEggs(std::array<int, 4> ones, std::vector<int> numbers) {
        for (int index : ones) {
            h->random().Push(index);
        }
        for (int number : numbers) {
            h->random().Push(number);
        }
    }
    // The flying label, line high, lies between the bottom of the bonus box and the tops of
    // the eggs wherever it is on its way.
    void ExpectFlyingClearOfBoxAndEggs() {
        const platform::SceneObject& flying = h->Object(std::string(kPanel) + "AnimatedText");
        const float half = flying.label()->fontSize * flying.lossyScale().y / 2.0f;
        float boxHeight = 0.0f;
        for (const game::assets::Picture& picture : game::assets::BONUS_GAME_PICTURES) {
            if (picture.path == "bonus_box") {
                boxHeight = static_cast<float>(picture.height) / game::assets::PIXELS_PER_UNIT;
            }
        }
        const float boxBottom =
            h->Object(std::string(kPanel) + "BonusBox").position().y - boxHeight / 2.0f;
        float eggsTop = -1e9f;
        for (int k = 0; k < 12; ++k) {
            const platform::SceneObject& egg = h->Object(EggName(k));
            eggsTop = std::max(eggsTop, egg.position().y + egg.collider()->size.y / 2.0f);
        }
        EXPECT_LT(flying.position().y + half, boxBottom);
        EXPECT_GT(flying.position().y - half, eggsTop);
    }
    // Runs past the numbers of a game that has just opened.
    void WaitForNumbers() {
        h->StepSeconds(EggTouchListener::NUMBER_DELAY + 0.05);
        ASSERT_TRUE(game().takingPicks());
    }
};

const std::vector<int> kNumbers{5, 7, 9, 11, 13, 17, 19, 23};  // eggs 4..11

TEST_F(EggPickTest, PicksOf5Then1Then7Pay35WithTheFlyingLabelReadingEachStep) {
    SpinIntoBonus(kPanel);
    const std::int64_t before = Stored();
    // The first run's generation, then the game's own half a second later.
    ScriptEggs({0, 1, 2, 3}, kNumbers);
    ScriptEggs({0, 1, 2, 3}, kNumbers);
    EXPECT_EQ(h->Label(std::string(kPanel) + "bonusText"), "0");
    EXPECT_FALSE(FlyingShown());
    WaitForNumbers();
    EXPECT_EQ(EggsHolding(1), 4);

    ASSERT_TRUE(h->Touch(EggName(4)));  // 5
    EXPECT_EQ(game().bonus(), 5) << "the bonus is settled at the pick";
    EXPECT_EQ(Owed(), 5) << "and owed from then on";
    EXPECT_EQ(h->Label(EggName(4) + "lblDisplayNo"), "");
    h->StepSeconds(0.25);
    EXPECT_EQ(h->Label(EggName(4) + "lblDisplayNo"), "5");
    EXPECT_TRUE(FlyingShown());
    EXPECT_EQ(Flying(), "5");
    EXPECT_EQ(h->Label(std::string(kPanel) + "bonusText"), "5") << "with the egg, not after";
    ExpectFlyingClearOfBoxAndEggs();
    h->StepSeconds(0.5);
    ExpectFlyingClearOfBoxAndEggs();
    h->StepSeconds(0.5);
    EXPECT_FALSE(FlyingShown());
    EXPECT_EQ(h->Label(std::string(kPanel) + "bonusText"), "5");

    ASSERT_TRUE(h->Touch(EggName(0)));  // 1
    EXPECT_EQ(Flying(), "5");
    h->StepSeconds(0.5);
    EXPECT_EQ(Flying(), "5 * 1");
    EXPECT_EQ(game().bonus(), 5);

    ASSERT_TRUE(h->Touch(EggName(5)));  // 7, while the last label still glides
    EXPECT_EQ(Flying(), "5");
    EXPECT_EQ(game().bonus(), 35);
    EXPECT_EQ(Owed(), 35);
    h->StepSeconds(0.5);
    EXPECT_EQ(Flying(), "5 * 7");
    EXPECT_EQ(h->Label(std::string(kPanel) + "bonusText"), "35")
        << "the box keeps up with the eggs that are open";

    // A fourth egg and the same egg again are both refused.
    ASSERT_TRUE(h->Touch(EggName(6)));
    h->Touch(EggName(5));
    EXPECT_EQ(game().picks(), 3);
    EXPECT_EQ(game().bonus(), 35);
    EXPECT_EQ(h->Label(EggName(6) + "lblDisplayNo"), "");

    // A second after the third pick every egg opens; two more and the game hands back.
    h->StepSeconds(0.5);
    EXPECT_EQ(h->Label(EggName(6) + "lblDisplayNo"), "9");
    EXPECT_EQ(h->Label(EggName(1) + "lblDisplayNo"), "1");
    // The three picked eggs stand out from the others.
    for (int k = 0; k < 12; ++k) {
        const bool picked = k == 4 || k == 0 || k == 5;
        EXPECT_EQ(h->Object(EggName(k)).sprite()->color.r < 1.0f, !picked) << EggName(k);
    }
    EXPECT_TRUE(h->IsActive(kPanel));
    h->StepSeconds(2.0);
    EXPECT_FALSE(h->IsActive(kPanel));
    EXPECT_EQ(Stored(), before + 35);
    EXPECT_EQ(h->Label("txttotalCredits"), std::to_string(before + 35));
    EXPECT_FALSE(Owing());
    ExpectWinPopupThenMachineSpins(35);
    EXPECT_EQ(Stored(), before + 35 - 100) << "credited once";
    EXPECT_TRUE(h->random().errors().empty()) << h->random().errors().front();
}

TEST_F(EggPickTest, EveryGameHasExactlyFourOnesAndRefusesPicksUntilItsNumbersAreGiven) {
    SpinIntoBonus(kPanel);
    // The first run's generation gives other eggs 1 than the game's own a moment later.
    ScriptEggs({0, 1, 2, 3}, kNumbers);
    ScriptEggs({4, 5, 6, 7}, kNumbers);
    h->Step(2);
    EXPECT_FALSE(game().takingPicks());
    ASSERT_TRUE(h->Touch(EggName(8)));
    EXPECT_EQ(game().picks(), 0) << "a pick before the numbers counted";
    WaitForNumbers();
    EXPECT_EQ(EggsHolding(1), 4);
    for (int k = 4; k < 8; ++k) {
        EXPECT_EQ(EggAt(k).GeneratedNo, 1);
    }
    EXPECT_GE(EggAt(11).GeneratedNo, 2) << "the last egg never holds 1";

    // A first pick of 1 makes the bonus 1, and later picks multiply it.
    ASSERT_TRUE(h->Touch(EggName(4)));
    EXPECT_EQ(game().bonus(), 1);
    ASSERT_TRUE(h->Touch(EggName(0)));
    EXPECT_EQ(game().bonus(), 5);
    h->PressBack();
    EXPECT_FALSE(h->IsActive(kPanel));
    ExpectWinPopupThenMachineSpins(5);

    // The next game starts afresh: closed eggs, no numbers until its own are given.
    SpinIntoBonus(kPanel);
    EXPECT_EQ(EggsHolding(Egg::NO_NUMBER), 12);
    EXPECT_EQ(h->Label(EggName(0) + "lblDisplayNo"), "");
    EXPECT_FALSE(game().takingPicks());
    WaitForNumbers();
    EXPECT_EQ(EggsHolding(1), 4);
    EXPECT_EQ(EggsHolding(Egg::NO_NUMBER), 0);
}

TEST_F(EggPickTest, TheBackKeyBeforeAnyPickPaysZeroAndStillShowsThePopup) {
    SpinIntoBonus(kPanel);
    const std::int64_t before = Stored();
    h->Step(5);
    h->PressBack();
    EXPECT_FALSE(h->IsActive(kPanel));
    EXPECT_EQ(Stored(), before);
    EXPECT_EQ(engine().activeSceneIndex(), 1) << "the back key ended the game, not the machine";
    ExpectWinPopupThenMachineSpins(0);
}

TEST_F(EggPickTest, AProductBeyondThe32BitRangeIsCreditedAndShownWhole) {
    SpinIntoBonus(kPanel, 8000);
    const std::int64_t before = GLOBAL::ReadStoredBalance(0);
    const std::vector<int> top{3999, 3999, 3999, 3998, 3997, 3996, 3995, 3994};
    ScriptEggs({0, 1, 2, 3}, top);
    ScriptEggs({0, 1, 2, 3}, top);
    WaitForNumbers();
    for (int egg : {4, 5, 6}) {
        ASSERT_TRUE(h->Touch(EggName(egg)));
    }
    constexpr std::int64_t kProduct = 3999LL * 3999LL * 3999LL;
    static_assert(kProduct > 2147483647LL);
    EXPECT_EQ(game().bonus(), kProduct);
    h->StepSeconds(3.1);
    EXPECT_EQ(GLOBAL::ReadStoredBalance(0), before + kProduct);
    EXPECT_EQ(h->Label("txttotalCredits"), std::to_string(before + kProduct));
    EXPECT_EQ(h->Label(std::string(kPanel) + "bonusText"), std::to_string(kProduct));
    ASSERT_TRUE(h->IsActive("winPopUp"));
    EXPECT_EQ(h->Label("txtMessage"),
              "Congratulations!!!\n You Win " + std::to_string(kProduct) + " Extra Credits");
}

TEST_F(EggPickTest, WinningsOfAGameTheProgramNeverFinishedAreCreditedAtTheNextStart) {
    testing_support::TempDir data;
    OpenFor(2, nullptr, kBalance, {.dataDir = data.path()});
    SpinIntoBonus(kPanel);
    ScriptEggs({0, 1, 2, 3}, kNumbers);
    ScriptEggs({0, 1, 2, 3}, kNumbers);
    WaitForNumbers();
    ASSERT_TRUE(h->Touch(EggName(4)));
    ASSERT_TRUE(h->Touch(EggName(5)));
    const std::int64_t before = Stored();
    EXPECT_EQ(Owed(), 35);

    // The program ends here, the game unfinished; the next start of the machine pays it once.
    OpenFor(2, nullptr, before, {.dataDir = data.path()});
    EXPECT_EQ(Stored(), before + 35);
    EXPECT_EQ(h->Label("txttotalCredits"), std::to_string(before + 35));
    EXPECT_FALSE(Owing());
    OpenFor(2, nullptr, before + 35, {.dataDir = data.path()});
    EXPECT_EQ(Stored(), before + 35);
}

}  // namespace
