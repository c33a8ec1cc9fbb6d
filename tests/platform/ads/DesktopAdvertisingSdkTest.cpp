/*
 * Takes the desktop advert SDK through loading, showing and closing: a real worker thread finishes
 * the loads, while the time of an advert on screen is fed by hand. A test requests a load, polls
 * until it is done, calls Show() and then plays frames of 1/60 s. The video's callbacks are
 * recorded as strings in one list, read after DispatchEvents(), so their order and payload are
 * compared together. Interstitial failures are looked up in the captured log instead.
 */
#include "platform/ads/DesktopAdvertisingSdk.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/device/FakeDevice.h"
#include "platform/log/CapturedLog.h"

namespace platform {
namespace {

using std::chrono::milliseconds;

class DesktopAdvertisingSdkTest : public ::testing::Test {
  protected:
    // Subscribes before each test body, so even a load that fails at once is recorded. The failure
    // message and the reward type become part of the string, which lets one list comparison check
    // them too.
    void SetUp() override {
        RewardBasedVideoAd::Handlers handlers;
        handlers.loaded = [this] { events.push_back("loaded"); };
        handlers.failedToLoad = [this](const std::string& m) { events.push_back("failed: " + m); };
        handlers.opening = [this] { events.push_back("opening"); };
        handlers.started = [this] { events.push_back("started"); };
        handlers.rewarded = [this](const Reward& r) { events.push_back("rewarded " + r.type); };
        handlers.closed = [this] { events.push_back("closed"); };
        sdk.RewardBasedVideo().Subscribe(std::move(handlers));
    }
    // Frames of 1/60 s until `seconds` have passed.
    void Play(float seconds) {
        // Adding up float steps may run one frame over. The tests leave room for it: a frame is
        // about 0.008 of the 2 s video, and its progress is checked to 0.02.
        for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) {
            sdk.Advance(1.0f / 60.0f);
        }
    }
    template <class Ad>
    bool WaitLoaded(const Ad& ad) {
        // The 5 s limit only bounds a failing test, since a load here is set to take 30 ms.
        // IsLoaded() turns true without DispatchEvents(), so polling it is enough.
        const auto end = std::chrono::steady_clock::now() + milliseconds(5000);
        while (!ad.IsLoaded() && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(milliseconds(2));
        }
        return ad.IsLoaded();
    }

    CapturedLog log;
    FakeDevice network;
    // A load takes 30 ms, the interstitial's close button comes after 3 s and the video lasts 2 s.
    // The log, network and timing are declared before sdk because it is constructed from them.
    DesktopAdvertisingSdk::Timing timing{milliseconds(30), 3.0f, 2.0f, 0.5f};
    DesktopAdvertisingSdk sdk{log, network, timing, HouseAdvert{}};
    std::vector<std::string> events;
};

TEST_F(DesktopAdvertisingSdkTest, InterstitialLoadsLaterAndClosesOnlyWithItsButton) {
    sdk.Initialize("house");
    auto ad = sdk.CreateInterstitial("unit-i");
    ad->Show();  // not loaded: nothing
    EXPECT_FALSE(sdk.Showing());
    ad->LoadAd({});
    EXPECT_FALSE(ad->IsLoaded()) << "a load takes its time on the worker";
    ASSERT_TRUE(WaitLoaded(*ad));
    ad->Show();
    ASSERT_TRUE(sdk.Showing());
    EXPECT_EQ(sdk.Showing()->kind, AdvertView::Kind::Interstitial);
    EXPECT_FALSE(ad->IsLoaded()) << "shown: no longer loaded";

    // Just short of the 3 s wait for the button; the further 0.2 s below passes it at 3.1 s.
    Play(2.9f);
    EXPECT_FALSE(sdk.Showing()->closeButtonShown);
    sdk.PressClose();  // no button yet
    EXPECT_TRUE(sdk.Showing());
    Play(0.2f);
    EXPECT_TRUE(sdk.Showing()->closeButtonShown);
    sdk.PressClose();
    EXPECT_FALSE(sdk.Showing());
    EXPECT_TRUE(log.contains("interstitial closed with its button"));
}

TEST_F(DesktopAdvertisingSdkTest, VideoRewardsOnlyWhenPlayedToTheEnd) {
    sdk.Initialize("house");
    RewardBasedVideoAd& video = sdk.RewardBasedVideo();
    video.LoadAd({}, "unit-v");
    ASSERT_TRUE(WaitLoaded(video));
    video.Show();
    Play(1.0f);
    EXPECT_NEAR(sdk.Showing()->progress, 0.5f, 0.02f);
    sdk.PressClose();  // closed halfway: no reward
    sdk.DispatchEvents();
    EXPECT_THAT(events, ::testing::ElementsAre("loaded", "opening", "started", "closed"));

    events.clear();
    video.Show();  // shown before: nothing until loaded again
    EXPECT_FALSE(sdk.Showing());
    video.LoadAd({}, "unit-v");
    ASSERT_TRUE(WaitLoaded(video));
    video.Show();
    // Just past the 2 s length, so the video ends without PressClose(); the reward must come
    // before the closing.
    Play(2.05f);
    EXPECT_FALSE(sdk.Showing()) << "closes by itself at its end";
    sdk.DispatchEvents();
    EXPECT_THAT(events, ::testing::ElementsAre("loaded", "opening", "started", "rewarded credits",
                                               "closed"));
}

TEST_F(DesktopAdvertisingSdkTest, MissingIdsFailTheLoadSayingWhichSetting) {
    RewardBasedVideoAd& video = sdk.RewardBasedVideo();
    video.LoadAd({}, "unit-v");  // not initialised with an application id
    sdk.Initialize("house");
    video.LoadAd({}, "");
    sdk.CreateInterstitial("")->LoadAd({});
    sdk.DispatchEvents();
    // Only the video's two failures reach the list; the interstitial's goes to the log.
    EXPECT_THAT(events,
                ::testing::ElementsAre("failed: no application id (ads.app_id) is set",
                                       "failed: no advert unit (ads.rewarded_unit) is set"));
    EXPECT_TRUE(
        log.contains("the interstitial cannot load: no advert unit (ads.interstitial_unit)"));
}

// No network, no advert: the loads fail as a phone's would, so nothing can show.
TEST_F(DesktopAdvertisingSdkTest, NothingLoadsWhileTheDeviceReachesNoNetwork) {
    sdk.Initialize("house");
    network.SetReachability(NetworkReachability::NotReachable);
    auto ad = sdk.CreateInterstitial("unit-i");
    ad->LoadAd({});
    sdk.RewardBasedVideo().LoadAd({}, "unit-v");
    // The network is back before the load below, yet the two earlier adverts must stay unloaded: a
    // refused load is not tried again by itself.
    network.SetReachability(NetworkReachability::ViaLocalAreaNetwork);
    // A load that did start would be done long before this one.
    auto later = sdk.CreateInterstitial("unit-i");
    later->LoadAd({});
    ASSERT_TRUE(WaitLoaded(*later));
    EXPECT_FALSE(ad->IsLoaded());
    EXPECT_FALSE(sdk.RewardBasedVideo().IsLoaded());
    ad->Show();
    sdk.RewardBasedVideo().Show();
    EXPECT_FALSE(sdk.Showing());
    sdk.DispatchEvents();
    EXPECT_THAT(events, ::testing::ElementsAre("failed: the device reaches no network"));
    EXPECT_TRUE(log.contains("the interstitial cannot load: the device reaches no network"));
}

TEST_F(DesktopAdvertisingSdkTest, LoadsRequestedWhileTheWorkerWaitsAllFinish) {
    sdk.Initialize("house");
    std::vector<std::unique_ptr<InterstitialAd>> ads;
    for (int k = 0; k < 64; ++k) {  // enough to move the worker's list while it waits
        ads.push_back(sdk.CreateInterstitial("unit-i"));
        ads.back()->LoadAd({});
    }
    for (const auto& ad : ads) {
        EXPECT_TRUE(WaitLoaded(*ad));
    }
}

}  // namespace
}  // namespace platform
