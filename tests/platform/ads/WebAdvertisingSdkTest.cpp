/*
 * Checks the web advert SDK, whose loads finish inside DispatchEvents() once the injected clock
 * has passed their delay. Each test requests loads and then steps through frames, so no real
 * waiting is needed and the 100 ms delay can be tested to the millisecond.
 */
#include "platform/ads/WebAdvertisingSdk.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/device/FakeDevice.h"
#include "platform/log/CapturedLog.h"

namespace platform {
namespace {

using std::chrono::milliseconds;

// The frame loop's clock is held still and moved by hand, so the delay is a count of frames.
class WebAdvertisingSdkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RewardBasedVideoAd::Handlers handlers;
        handlers.loaded = [this] { events.push_back("loaded"); };
        handlers.failedToLoad = [this](const std::string& m) { events.push_back("failed: " + m); };
        sdk.RewardBasedVideo().Subscribe(std::move(handlers));
        sdk.Initialize("house");
    }
    void Frame(milliseconds step) {
        // The clock moves before the dispatch, so the SDK already sees the new time in this frame;
        // the other way round each load would finish one frame late.
        now += step;
        sdk.DispatchEvents();
    }

    CapturedLog log;
    FakeDevice network;
    // Declared before sdk, whose clock function reads it, so it has a value by the time sdk is
    // constructed. Only differences count, so starting at zero is fine.
    std::chrono::steady_clock::time_point now{};
    WebAdvertisingSdk sdk{
        log, network, {milliseconds(100), 3.0f, 2.0f, 0.5f}, HouseAdvert{}, [this] { return now; }};
    std::vector<std::string> events;
};

TEST_F(WebAdvertisingSdkTest, ALoadFinishesOnTheFirstFrameAfterItsDelay) {
    auto ad = sdk.CreateInterstitial("unit-i");
    ad->LoadAd({});
    sdk.RewardBasedVideo().LoadAd({}, "unit-v");
    Frame(milliseconds(99));
    EXPECT_FALSE(ad->IsLoaded());
    EXPECT_FALSE(sdk.RewardBasedVideo().IsLoaded());
    EXPECT_TRUE(events.empty());
    Frame(milliseconds(1));
    EXPECT_TRUE(ad->IsLoaded());
    EXPECT_TRUE(sdk.RewardBasedVideo().IsLoaded());
    EXPECT_EQ(events, std::vector<std::string>{"loaded"}) << "raised on the frame it finished";
    ad->Show();
    EXPECT_TRUE(sdk.AdvertOnScreen());
}

TEST_F(WebAdvertisingSdkTest, AReloadOutdatesTheLoadUnderWayAndAnAdvertGoneIsForgotten) {
    auto ad = sdk.CreateInterstitial("unit-i");
    ad->LoadAd({});
    Frame(milliseconds(60));
    ad->LoadAd({});  // starts the delay again
    // 120 ms after the first request but only 60 ms after the second, so the first one must no
    // longer count. The next 40 ms complete the second delay of 100 ms.
    Frame(milliseconds(60));
    EXPECT_FALSE(ad->IsLoaded());
    Frame(milliseconds(40));
    EXPECT_TRUE(ad->IsLoaded());

    auto gone = sdk.CreateInterstitial("unit-i");
    gone->LoadAd({});
    gone.reset();
    Frame(milliseconds(200));  // nothing to mark loaded, nothing to crash on
}

TEST_F(WebAdvertisingSdkTest, NoLoadStartsWhileTheDeviceReachesNoNetwork) {
    network.SetReachability(NetworkReachability::NotReachable);
    sdk.RewardBasedVideo().LoadAd({}, "unit-v");
    // A step of zero delivers the failure without moving the clock: a refused load does not wait
    // out the delay.
    Frame(milliseconds(0));
    EXPECT_EQ(events, std::vector<std::string>{"failed: the device reaches no network"});
}

}  // namespace
}  // namespace platform
