#pragma once

#include <gtest/gtest.h>

#include <string>

#include "game/menus/MenuFixture.h"
#include "game/scenes/Scenes.h"
#include "platform/ads/FakeAdvertisingSdk.h"
#include "platform/device/FakeDevice.h"
#include "platform/random/ScriptedRandom.h"
#include "platform/settings/Settings.h"
#include "platform/store/PrefsStore.h"
#include "support/Harness.h"

namespace ads_test {

// The whole game (both real scenes) over a fake advert network.
class AdsFixture : public ::testing::Test {
  protected:
    platform::FakeAdvertisingSdk sdk;  // first: it outlives the harness's components
    testing_support::Harness h;

    void SetUp() override {
        h.UseAdverts(&sdk);
        h.settings().Set("ads.app_id", "app-1");
        h.settings().Set("ads.interstitial_unit", "unit-i");
        h.settings().Set("ads.rewarded_unit", "unit-v");
        h.random().EnableFallback(7);
    }

    void SetNetwork(bool up) {
        h.device().SetReachability(up ? platform::NetworkReachability::ViaLocalAreaNetwork
                                      : platform::NetworkReachability::NotReachable);
    }
    void OpenMenu() { menu_test::OpenMenu(h); }
    // From the main menu panel through the theme selection onto the machine of theme 1.
    void MenuToMachine() {
        ASSERT_TRUE(h.Touch("PlayButton"));
        OpenMachine();
    }
    // From the theme selection onto the machine of theme 1.
    void OpenMachine() {
        ASSERT_TRUE(h.Touch("Theme1"));
        h.StepSeconds(0.5);
        h.Step();
        ASSERT_EQ(h.engine().activeSceneIndex(), 1);
        h.Step();
    }
    // From the machine back to the main menu (which reopens on the theme selection).
    void MachineToMenu() {
        h.PressBack();
        h.Step();
        ASSERT_EQ(h.engine().activeSceneIndex(), 0);
        h.Step();
    }
    // Every call of ShowInterstitial either shows a loaded interstitial or makes a new one,
    // and every RequestInterstitial makes one: this counts both.
    int InterstitialCalls() const {
        return sdk.interstitialShows() + static_cast<int>(sdk.interstitials().size());
    }
    std::int64_t StoredBalance() { return h.prefs().GetInt("GameMoneyForSlot"); }
};

}  // namespace ads_test
