#include "game/services/AdsManager.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "game/controls/GuiManager.h"
#include "game/machine/SlotMachine.h"
#include "game/services/AdsFixture.h"
#include "game/state/GLOBAL.h"
#include "game/state/Ledger.h"
#include "platform/clock/EncodedInstant.h"
#include "platform/clock/SettableClock.h"
#include "platform/core/TextLabel.h"
#include "platform/log/CapturedLog.h"
#include "platform/store/PrefsStore.h"
#include "support/TempDir.h"

namespace {

using ads_test::AdsFixture;

// Every row of the call-site table, under both "RemoveAds" values and both network states.
struct Conditions {
    int removeAds;
    bool network;
    bool Allowed() const { return removeAds != 1 && network; }
    friend void PrintTo(const Conditions& c, std::ostream* out) {
        *out << "RemoveAds " << c.removeAds << (c.network ? ", online" : ", offline");
    }
};

class AdvertCallSitesTest : public AdsFixture, public ::testing::WithParamInterface<Conditions> {
  protected:
    void SetUp() override {
        AdsFixture::SetUp();
        h.prefs().SetInt("RemoveAds", GetParam().removeAds);
        SetNetwork(GetParam().network);
    }
    int Expected(int whenAllowed) const { return GetParam().Allowed() ? whenAllowed : 0; }
};

TEST_P(AdvertCallSitesTest, MainMenuStartPlayAndRewardedVideo) {
    OpenMenu();
    // Set-up requests one; the menu's own start asks again unconditionally and, with nothing
    // loaded yet, that turns into a second request.
    EXPECT_EQ(sdk.initializeCalls(), 1);
    EXPECT_EQ(sdk.interstitials().size(), 2u);
    EXPECT_EQ(sdk.interstitialShows(), 0);

    sdk.FinishInterstitialLoad();
    ASSERT_TRUE(h.Touch("PlayButton"));
    EXPECT_EQ(sdk.interstitialShows(), Expected(1));
    EXPECT_TRUE(h.IsActive("themeSelection"));

    ASSERT_TRUE(h.Touch("ThemeBackButton"));
    const int loads = sdk.videoLoads();
    ASSERT_TRUE(h.Touch("RewardedVideoButton"));  // nothing loaded: the press loads
    EXPECT_EQ(sdk.videoLoads(), loads + 1);
    sdk.FinishVideoLoad();
    h.Step();
    ASSERT_TRUE(h.Touch("RewardedVideoButton"));
    EXPECT_EQ(sdk.videoShows(), 1);
}

TEST_P(AdvertCallSitesTest, MachineScreenControlsAndEvenLevels) {
    OpenMenu();
    h.prefs().SetInt("GameLevelForSlot", 3);
    ASSERT_TRUE(h.Touch("PlayButton"));
    int before = InterstitialCalls();
    OpenMachine();
    // The controls' request, whatever the conditions; level 3 asks for nothing.
    EXPECT_EQ(InterstitialCalls() - before, 1);

    game::SlotMachine& machine = *game::SlotMachine::instance;
    sdk.FinishInterstitialLoad();
    machine.displayLevelNumber();  // still odd
    EXPECT_EQ(sdk.interstitialShows(), 0);
    h.prefs().SetInt("GameLevelForSlot", 4);  // a level-up to an even level
    machine.displayLevelNumber();
    EXPECT_EQ(sdk.interstitialShows(), Expected(1));
    EXPECT_EQ(h.Label("txtLevelNumber"), "Level : 4");

    // Opening the screen on an even level: the controls' request, then the level's ask.
    MachineToMenu();
    before = InterstitialCalls();
    OpenMachine();
    EXPECT_EQ(InterstitialCalls() - before, 1 + Expected(1));
}

TEST_P(AdvertCallSitesTest, BonusGameWinPopup) {
    OpenMenu();
    MenuToMachine();
    sdk.FinishInterstitialLoad();
    const int shows = sdk.interstitialShows();
    game::GuiManager::instance->DisplayTotalWinPopup(2500);
    EXPECT_TRUE(h.IsActive("winPopUp"));
    h.Step(60);
    EXPECT_EQ(sdk.interstitialShows(), shows) << "the advert waits for the popup to close";
    ASSERT_TRUE(h.Touch("hideBounsPopup"));
    // The after-spin steps may open a line win's banner over the reels: the advert waits for
    // that too.
    for (int frame = 0; frame < 60 * 5 && game::AdsManager::CelebrationShowing(); ++frame) {
        EXPECT_EQ(sdk.interstitialShows(), shows);
        h.Step();
    }
    h.Step();
    EXPECT_EQ(sdk.interstitialShows() - shows, Expected(1));
}

TEST_P(AdvertCallSitesTest, TimedBonusCredited) {
    h.prefs().SetString("sysString", platform::EncodeLocalInstant(
                                         h.clock().Now() - platform::TimeSpan::FromHours(5)));
    OpenMenu();
    h.Step();
    EXPECT_EQ(StoredBalance(), 100000 + 10000);
    // Set-up's request and the menu's start account for two; the bonus adds its own ask.
    EXPECT_EQ(InterstitialCalls(), 2 + Expected(1));
}

INSTANTIATE_TEST_SUITE_P(RemoveAdsAndNetwork, AdvertCallSitesTest,
                         ::testing::Values(Conditions{0, true}, Conditions{0, false},
                                           Conditions{1, true}, Conditions{1, false}),
                         [](const auto& info) {
                             return std::string("RemoveAds") +
                                    std::to_string(info.param.removeAds) +
                                    (info.param.network ? "Online" : "Offline");
                         });

TEST_F(AdsFixture, ShowingWhileTheInterstitialLoadsReplacesTheRequest) {
    OpenMenu();
    game::AdsManager& ads = *game::AdsManager::instance;
    const std::size_t made = sdk.interstitials().size();
    ads.ShowInterstitial();
    ASSERT_EQ(sdk.interstitials().size(), made + 1);
    EXPECT_FALSE(sdk.interstitials()[made - 1]->alive) << "the loading one is dropped";
    EXPECT_EQ(sdk.interstitials()[made]->loads, 1);
    EXPECT_EQ(sdk.interstitials()[made]->unitId, "unit-i");

    sdk.FinishInterstitialLoad();
    ads.ShowInterstitial();  // loaded: shown, no new request
    EXPECT_EQ(sdk.interstitialShows(), 1);
    EXPECT_EQ(sdk.interstitials().size(), made + 1);
    ads.ShowInterstitial();  // shown before: only a load now
    EXPECT_EQ(sdk.interstitialShows(), 1);
    EXPECT_EQ(sdk.interstitials().size(), made + 2);
}

TEST_F(AdsFixture, OneWatchedVideoPaysExactly2000AfterThreeReturnsToTheMenu) {
    OpenMenu();
    const std::int64_t start = StoredBalance();
    ASSERT_TRUE(h.Touch("PlayButton"));
    for (int visit = 0; visit < 3; ++visit) {
        OpenMachine();
        MachineToMenu();
    }
    ASSERT_TRUE(h.Touch("ThemeBackButton"));
    EXPECT_EQ(sdk.initializeCalls(), 1);
    EXPECT_EQ(sdk.videoSubscribers(), 1u);
    int facades = 0;
    for (const auto& object : h.engine().objects()) {
        facades += object->name() == "AdsManager" && !object->isDestroyed() ? 1 : 0;
    }
    EXPECT_EQ(facades, 1);

    sdk.FinishVideoLoad();
    h.Step();
    ASSERT_TRUE(h.Touch("RewardedVideoButton"));
    ASSERT_EQ(sdk.videoShows(), 1);
    sdk.RewardVideo("coins", 7.5);  // the network's own figure does not count
    EXPECT_EQ(StoredBalance(), start) << "events wait for the frame loop";
    h.Step();
    EXPECT_EQ(StoredBalance(), start + 2000);
    EXPECT_EQ(static_cast<std::int64_t>(game::GLOBAL::totalCredit), start + 2000);
    EXPECT_TRUE(h.log().contains("HandleRewardBasedVideoRewarded event received for 7.5 coins"));
    sdk.CloseVideo();
    h.Step();
    EXPECT_EQ(StoredBalance(), start + 2000);
}

TEST_F(AdsFixture, RewardShowsOnTheBalanceLabelAtOnce) {
    OpenMenu();
    MenuToMachine();
    const std::int64_t balance = game::GLOBAL::totalCredit;
    sdk.RewardVideo("credits", 1);
    h.Step();
    EXPECT_EQ(h.Label("txttotalCredits"), std::to_string(balance + 2000));
}

TEST_F(AdsFixture, HandlersOnlyLogAndNothingReloadsAfterAFailureOrAClose) {
    OpenMenu();
    const int loads = sdk.videoLoads();
    sdk.FailVideoLoad("no fill");
    sdk.CloseVideo();
    h.Step();
    EXPECT_TRUE(h.log().contains(
        "HandleRewardBasedVideoFailedToLoad event received with message: no fill"));
    EXPECT_TRUE(h.log().contains("HandleRewardBasedVideoClosed event received"));
    EXPECT_EQ(sdk.videoLoads(), loads);
    EXPECT_EQ(sdk.appId(), "app-1");
    EXPECT_EQ(sdk.videoUnitId(), "unit-v");
}

// An interstitial takes every touch and key: STOP cannot be reached under it, so no spin the
// game starts by itself may bet there. The run goes on once the advert is closed.
class SpinsUnderAnAdvertTest : public AdsFixture {
  protected:
    void ExpectTheRunWaitsUnderAnInterstitial(int& spinsToCome) {
        OpenMenu();
        MenuToMachine();
        game::SlotMachine& machine = *game::SlotMachine::instance;
        sdk.FinishInterstitialLoad();
        spinsToCome = 3;
        machine.SpinSlotMachine();
        game::AdsManager::instance->ShowInterstitial();  // as after a level-up to an even level
        ASSERT_TRUE(sdk.AdvertOnScreen());
        const std::int64_t balance = StoredBalance();
        for (int frame = 0; frame < 30 * 60; ++frame) {
            h.Step();
            ASSERT_EQ(machine.spinsStarted, 1) << "a spin started under the advert";
        }
        EXPECT_EQ(StoredBalance(), balance);
        sdk.CloseInterstitial();
        for (int frame = 0; frame < 10 * 60 && machine.spinsStarted == 1; ++frame) {
            h.Step();
        }
        EXPECT_EQ(machine.spinsStarted, 2) << "the run did not go on after the advert";
    }
};

TEST_F(SpinsUnderAnAdvertTest, AutomaticSpins) {
    ExpectTheRunWaitsUnderAnInterstitial(game::GLOBAL::autoSpin);
}

TEST_F(SpinsUnderAnAdvertTest, FreeSpins) {
    ExpectTheRunWaitsUnderAnInterstitial(game::GLOBAL::freeSpin);
}

// The program may end in the very frame a video plays to its end (the window closed): the
// player watched it, so the reward is paid, once, before the facade goes.
TEST(AdsAtTheEndTest, AVideoThatEndsInTheLastFrameIsPaidBeforeTheProgramEnds) {
    testing_support::TempDir data;
    std::int64_t before = 0;
    {
        platform::FakeAdvertisingSdk sdk;
        testing_support::Harness h(testing_support::Harness::Options{.dataDir = data.path()});
        h.UseAdverts(&sdk);
        h.settings().Set("ads.app_id", "app-1");
        h.settings().Set("ads.rewarded_unit", "unit-v");
        h.random().EnableFallback(7);
        menu_test::OpenMenu(h);
        sdk.FinishVideoLoad();
        h.Step();
        ASSERT_TRUE(h.Touch("RewardedVideoButton"));
        ASSERT_EQ(sdk.videoShows(), 1);
        before = h.prefs().GetInt("GameMoneyForSlot");
        sdk.RewardVideo("credits", 1);  // and no frame runs after it
        sdk.CloseVideo();
    }
    testing_support::Harness again(testing_support::Harness::Options{.dataDir = data.path()});
    EXPECT_EQ(again.prefs().GetInt("GameMoneyForSlot"), before + 2000);
    const auto entries = again.prefs().LedgerEntries(1);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].amount, 2000);
    EXPECT_EQ(entries[0].reason, game::LedgerReasonName(game::LedgerReason::RewardedVideo));
    EXPECT_EQ(entries[0].balance, before + 2000);
}

TEST_F(AdsFixture, TheVideoButtonShowsItsLoadAndAPressShowsTheVideoOnceItHasLoaded) {
    OpenMenu();
    ASSERT_TRUE(h.IsActive("RewardedVideoButton"));
    EXPECT_EQ(h.Label("RewardedVideoLoading").rfind("Loading", 0), 0u) << "the set-up's load";
    sdk.FinishVideoLoad();
    h.Step();
    EXPECT_EQ(h.Label("RewardedVideoLoading"), "");
    ASSERT_TRUE(h.Touch("RewardedVideoButton"));
    EXPECT_EQ(sdk.videoShows(), 1) << "a loaded video shows at the press";
    sdk.CloseVideo();
    h.Step();

    // Nothing loaded: the press asks for one load, says so, and the video follows the load.
    const int loads = sdk.videoLoads();
    ASSERT_TRUE(h.Touch("RewardedVideoButton"));
    EXPECT_EQ(sdk.videoLoads(), loads + 1);
    EXPECT_EQ(h.Label("RewardedVideoLoading").rfind("Loading", 0), 0u);
    h.Step(30);
    EXPECT_EQ(sdk.videoShows(), 1);
    sdk.FinishVideoLoad();
    h.Step(2);
    EXPECT_EQ(sdk.videoShows(), 2) << "no second press needed";
    EXPECT_EQ(sdk.videoLoads(), loads + 1);
    sdk.CloseVideo();

    // A load that fails leaves nothing waiting: a later load shows nothing by itself.
    ASSERT_TRUE(h.Touch("RewardedVideoButton"));
    sdk.FailVideoLoad("no fill");
    h.Step(2);
    EXPECT_EQ(h.Label("RewardedVideoLoading"), "");
    game::AdsManager::instance->RequestRewardBasedVideo();
    sdk.FinishVideoLoad();
    h.Step(2);
    EXPECT_EQ(sdk.videoShows(), 2);
}

TEST(AdsWithoutRewardedUnitTest, TheVideoButtonIsNotOffered) {
    platform::FakeAdvertisingSdk sdk;
    testing_support::Harness h;
    h.UseAdverts(&sdk);
    h.settings().Set("ads.app_id", "app-1");
    h.settings().Set("ads.interstitial_unit", "unit-i");
    game::RegisterScenes(h.engine());
    h.random().EnableFallback(7);
    menu_test::OpenMenu(h);
    EXPECT_NE(game::AdsManager::instance, nullptr);
    EXPECT_FALSE(h.IsActive("RewardedVideoButton"));
}

TEST(AdsWithoutNetworkSdkTest, NoFacadeAndEveryCallSiteSkips) {
    testing_support::Harness h;
    h.random().EnableFallback(7);
    menu_test::OpenMenu(h);
    EXPECT_EQ(game::AdsManager::instance, nullptr);
    EXPECT_EQ(h.Find("AdsManager"), nullptr);
    EXPECT_FALSE(h.IsActive("RewardedVideoButton")) << "a button that offers nothing is hidden";
    ASSERT_TRUE(h.Touch("PlayButton"));
    EXPECT_TRUE(h.IsActive("themeSelection"));
}

}  // namespace
