/*
 * Drives the game from the menu into a theme's machine and checks the analytics request that each
 * opening sends, first with a fake HTTP client and then with the real client against a loopback
 * server. The fixture puts the fake client, a fixed random fallback and a stored level into a
 * Harness. Configure runs before the menu is opened, and without an endpoint no request leaves.
 * Hits are compared as whole strings in the first part and as decoded query fields in the second.
 */
#include "game/services/GoogleAnalytics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "game/menus/MenuFixture.h"
#include "game/scenes/Scenes.h"
#include "platform/device/FakeDevice.h"
#include "platform/log/CapturedLog.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/net/FakeHttpClient.h"
#include "platform/random/ScriptedRandom.h"
#include "platform/settings/Settings.h"
#include "platform/store/PrefsStore.h"
#include "support/Harness.h"
#include "support/LoopbackHttpServer.h"

namespace {

using testing_support::Harness;

class GoogleAnalyticsTest : public ::testing::Test {
  protected:
    // Declared before the Harness so that it is destroyed after it: the Harness is given a pointer
    // to this client.
    platform::FakeHttpClient http;
    Harness h;

    void SetUp() override {
        h.UseHttp(&http);
        h.random().EnableFallback(7);
        h.prefs().SetInt("GameLevelForSlot", 31);  // theme 2 open, an odd level
    }
    void Configure(const std::string& endpoint) {
        h.settings().Set("analytics.endpoint", endpoint);
        // The slash here, the space and ampersand in the name and the plus in the version show
        // which fields are escaped: the expected hit carries UA-77/x and 1.2+b as they are, but
        // Lucky%20Reels%20%26%20Co.
        h.settings().Set("analytics.property", "UA-77/x");
        h.settings().Set("analytics.bundle", "com.lucky.reels");
        h.settings().Set("app.name", "Lucky Reels & Co");
        h.settings().Set("app.version", "1.2+b");
    }
    // Opens the machine of theme 2 `times` times from the menu, returning to it in between.
    void OpenThemeTwo(int times) {
        menu_test::OpenMenu(h);
        // A failing ASSERT leaves this helper but not the test that called it, so the checks after
        // the call still run.
        ASSERT_TRUE(h.Touch("PlayButton"));
        for (int k = 0; k < times; ++k) {
            ASSERT_TRUE(h.Touch("Theme2"));
            h.StepSeconds(0.5);
            h.Step(2);
            ASSERT_EQ(h.engine().activeSceneIndex(), 1);
            h.PressBack();
            h.Step(2);
            ASSERT_EQ(h.engine().activeSceneIndex(), 0);
        }
    }
    int Objects(const std::string& name) {
        int count = 0;
        for (const auto& object : h.engine().objects()) {
            // An object marked destroyed may still be in the engine's list, so it is left out of
            // the count.
            count += object->name() == name && !object->isDestroyed() ? 1 : 0;
        }
        return count;
    }
};

TEST_F(GoogleAnalyticsTest, EachOpeningOfTheMachineSendsTheSameHit) {
    Configure("https://collect.example/");
    OpenThemeTwo(3);
    const std::string hit =
        "https://collect.example/collect?v=1&ul=en-us&t=appview&sr=1280x720"
        "&an=Lucky%20Reels%20%26%20Co&a=448166238&tid=UA-77/x&aid=com.lucky.reels"
        "&cid=00000000000000000000000000000001&_u=.sB&av=1.2+b&_v=ma1b3&cd=Theme%202"
        "&qt=2500&z=185";
    // The same string three times fixes the number of hits, the order of their fields and that no
    // value changes from one opening to the next.
    EXPECT_THAT(http.requests(), ::testing::ElementsAre(hit, hit, hit));
    // One sender for the run: the copies of every later scene went at once.
    EXPECT_EQ(Objects("GoogleAnalytics"), 1);
    EXPECT_TRUE(h.log().contains("event Number 2"));
    // Three openings leave the stored number at 2, the same number the log line gives.
    EXPECT_EQ(h.prefs().GetInt("ChipsSlotEventNumber"), 2);
}

// Configure is not called here. The event number is not even stored, so an opening without an
// endpoint leaves no trace in the preferences.
TEST_F(GoogleAnalyticsTest, WithoutAnEndpointNothingIsSentAndThereIsNoSender) {
    OpenThemeTwo(1);
    EXPECT_TRUE(http.requests().empty());
    EXPECT_EQ(game::GoogleAnalytics::instance, nullptr);
    EXPECT_FALSE(h.prefs().HasKey("ChipsSlotEventNumber"));
}

TEST_F(GoogleAnalyticsTest, EscapingKeepsOnlyUnreservedCharacters) {
    EXPECT_EQ(game::GoogleAnalytics::Escape("Theme 1"), "Theme%201");
    EXPECT_EQ(game::GoogleAnalytics::Escape("a-b_c.d~e"), "a-b_c.d~e");
    // The percent sign is itself escaped, so escaping a text twice would change it again: %20
    // would become %2520.
    EXPECT_EQ(game::GoogleAnalytics::Escape("?&=#+/%"), "%3F%26%3D%23%2B%2F%25");
    EXPECT_EQ(game::GoogleAnalytics::Escape("\xC3\xA9"), "%C3%A9");  // UTF-8 byte by byte
}

// The real client to a server of the test's own on the loopback interface.
TEST(GoogleAnalyticsOverHttpTest, ALoopbackServerReceivesThreeDecodableHits) {
    // The server comes first and the Harness last, so that the server and the client outlive the
    // game that uses them.
    testing_support::LoopbackHttpServer server;
    platform::CapturedLog clientLog;
    const platform::FakeDevice network;
    platform::CurlHttpClient http(clientLog, network, {});
    Harness h;
    h.UseHttp(&http);
    h.random().EnableFallback(7);
    h.prefs().SetInt("GameLevelForSlot", 31);
    h.settings().Set("analytics.endpoint", server.baseAddress());
    h.settings().Set("app.name", "Lucky Reels");
    h.settings().Set("analytics.property", "UA-1");

    menu_test::OpenMenu(h);
    ASSERT_TRUE(h.Touch("PlayButton"));
    for (int k = 0; k < 3; ++k) {
        ASSERT_TRUE(h.Touch("Theme2"));
        h.StepSeconds(0.5);
        h.Step(2);
        h.PressBack();
        h.Step(2);
    }
    // The hits arrive over a real socket, so the test waits up to ten seconds for three of them
    // instead of reading them at once.
    const std::vector<std::string> targets =
        server.WaitForTargets(3, std::chrono::milliseconds(10000));
    ASSERT_EQ(targets.size(), 3u);
    for (const std::string& target : targets) {
        SCOPED_TRACE(target);
        EXPECT_TRUE(target.starts_with("/collect?"));
        // The bundle and the version are not set in this test, yet their keys aid and av are still
        // expected, in their usual places.
        EXPECT_THAT(testing_support::QueryKeys(target),
                    ::testing::ElementsAre("v", "ul", "t", "sr", "an", "a", "tid", "aid", "cid",
                                           "_u", "av", "_v", "cd", "qt", "z"));
        EXPECT_EQ(testing_support::QueryValue(target, "cd"), "Theme 2");
        EXPECT_EQ(testing_support::QueryValue(target, "an"), "Lucky Reels");
        EXPECT_EQ(testing_support::QueryValue(target, "tid"), "UA-1");
        EXPECT_EQ(testing_support::QueryValue(target, "z"), "185");
        EXPECT_EQ(testing_support::QueryValue(target, "t"), "appview");
    }
    EXPECT_EQ(targets[0], targets[2]);
}

}  // namespace
