/*
 * Checks a client that sends GET requests in the background and does not report their outcome to
 * the caller. Get hands the address over and returns; the tests then watch the client's finished
 * and dropped counts, the log and a local server to learn what happened. Silent servers, stalled
 * lookups, endless answers, a full queue and a missing network must neither hold up the caller nor
 * delay destruction of the client.
 */
#include "platform/net/CurlHttpClient.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/device/FakeDevice.h"
#include "platform/log/CapturedLog.h"
#include "platform/net/StalledLookup.h"
#include "support/LoopbackHttpServer.h"

namespace platform {
namespace {

using std::chrono::milliseconds;
using testing_support::LoopbackHttpServer;
using testing_support::StalledLookup;

// Polls about every 5 ms and returns as soon as the condition holds. The condition is tested
// before the clock, so it gets one more chance after the last sleep.
template <class Condition>
bool WaitFor(Condition condition, milliseconds patience) {
    const auto end = std::chrono::steady_clock::now() + patience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(milliseconds(5));
    }
    return true;
}

TEST(CurlHttpClientTest, GetsReachTheServerAsTheyWereGiven) {
    LoopbackHttpServer server;
    CapturedLog log;
    const FakeDevice network;
    CurlHttpClient client(log, network, {});
    client.Get(server.baseAddress() + "/collect?a=1&cd=Theme%202");
    client.Get(server.baseAddress() + "/collect?a=2");
    const auto targets = server.WaitForTargets(2, milliseconds(5000));
    // The escaped space arrives as %20, neither decoded nor escaped a second time, and the
    // requests arrive in the order given.
    EXPECT_THAT(targets, ::testing::ElementsAre("/collect?a=1&cd=Theme%202", "/collect?a=2"));
    EXPECT_TRUE(log.lines().empty());
}

TEST(CurlHttpClientTest, ASilentServerHoldsNobodyAndTheRequestTimesOut) {
    LoopbackHttpServer server(LoopbackHttpServer::Answer::Never);
    CapturedLog log;
    const FakeDevice network;
    CurlHttpClient client(log, network,
                          {.queueCapacity = 4,
                           .connectTimeout = milliseconds(200),
                           .totalTimeout = milliseconds(300)});
    const auto before = std::chrono::steady_clock::now();
    client.Get(server.baseAddress() + "/collect?hang=1");
    // Far below both time-outs, so Get cannot have waited for the connection or the answer.
    EXPECT_LT(std::chrono::steady_clock::now() - before, milliseconds(20));
    EXPECT_TRUE(WaitFor([&] { return client.finished() == 1; }, milliseconds(5000)));
    // A single connection: the request that timed out is not tried again.
    EXPECT_EQ(server.connections(), 1u);
}

TEST(CurlHttpClientTest, ARefusedConnectionEndsQuietly) {
    int port = 0;
    {
        LoopbackHttpServer gone;
        // The port was just in use and its server is gone after this scope, so connecting to it is
        // refused.
        port = gone.port();
    }
    CapturedLog log;
    const FakeDevice network;
    CurlHttpClient client(log, network, {});
    client.Get("http://127.0.0.1:" + std::to_string(port) + "/collect");
    EXPECT_TRUE(WaitFor([&] { return client.finished() == 1; }, milliseconds(5000)));
}

TEST(CurlHttpClientTest, AFullQueueDropsItsOldestWithOneLineAndEndingDoesNotWait) {
    LoopbackHttpServer server(LoopbackHttpServer::Answer::Never);
    CapturedLog log;
    const FakeDevice network;
    // Held by pointer so that the test can choose the moment of destruction and time it.
    auto client = std::make_unique<CurlHttpClient>(
        log, network,
        CurlHttpClient::Options{.queueCapacity = 2, .totalTimeout = milliseconds(60000)});
    client->Get(server.baseAddress() + "/collect?n=0");  // taken at once and left hanging
    // Without this wait the first request might still be in the queue and take one of its two
    // places, and the drop would come one request too early.
    ASSERT_TRUE(WaitFor([&] { return server.connections() == 1; }, milliseconds(5000)));
    client->Get(server.baseAddress() + "/collect?n=1");
    client->Get(server.baseAddress() + "/collect?n=2");
    EXPECT_TRUE(log.lines().empty());
    // n=1 and n=2 fill the queue of two, so n=3 pushes out n=1. The request under way does not
    // count.
    client->Get(server.baseAddress() + "/collect?n=3");
    EXPECT_EQ(client->dropped(), 1u);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_THAT(log.lines()[0], ::testing::HasSubstr("the oldest is dropped"));
    // The line must not give away the address of the request.
    EXPECT_THAT(log.lines()[0], ::testing::Not(::testing::HasSubstr("127.0.0.1")));

    const auto before = std::chrono::steady_clock::now();
    client.reset();  // the hanging request is abandoned, not waited for
    // The total time-out is 60 s, so ending within 2 s cannot be the time-out at work.
    EXPECT_LT(std::chrono::steady_clock::now() - before, milliseconds(2000));
}

// A test that stalls the lookup lets go of it at its end, so the lookups it left behind end too.
class StalledLookupTest : public ::testing::Test {
  protected:
    // The two values are static and outlast a test, so they are reset before each one.
    void SetUp() override {
        StalledLookup::released = false;
        StalledLookup::entered = 0;
    }
    void TearDown() override { StalledLookup::released = true; }
    static std::string StalledAddress() {
        return "http://" + std::string(testing_support::kStalledHost) + "/collect?v=1";
    }

    CapturedLog log;
    FakeDevice network;
};

// Closing the game must not wait on the system's resolver, whose stall can last half a minute
// while the data folder stays locked against the next start.
TEST_F(StalledLookupTest, EndingTheClientDoesNotWaitForTheLookup) {
    auto client = std::make_unique<CurlHttpClient>(log, network, CurlHttpClient::Options{});
    client->Get(StalledAddress());
    // Makes sure the lookup is really stalled before the client is destroyed; otherwise there
    // might be nothing to wait for.
    ASSERT_TRUE(WaitFor([] { return StalledLookup::entered == 1; }, milliseconds(5000)));
    const auto before = std::chrono::steady_clock::now();
    client.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - before, milliseconds(1000));
}

// The time-out covers the lookup too: the request ends although the lookup never does.
TEST_F(StalledLookupTest, TheRequestEndsWithinItsTimeOut) {
    CurlHttpClient client(log, network,
                          {.connectTimeout = milliseconds(200), .totalTimeout = milliseconds(300)});
    client.Get(StalledAddress());
    ASSERT_TRUE(WaitFor([] { return StalledLookup::entered == 1; }, milliseconds(5000)));
    EXPECT_TRUE(WaitFor([&] { return client.finished() == 1; }, milliseconds(3000)));
}

// A hit's answer is a few bytes; one that never ends is cut off, not read for the whole time-out.
TEST(CurlHttpClientTest, AnEndlessAnswerIsReadOnlyUpToItsLimitAndClosed) {
    for (const auto answer :
         {LoopbackHttpServer::Answer::EndlessBody, LoopbackHttpServer::Answer::EndlessHeaders}) {
        SCOPED_TRACE(answer == LoopbackHttpServer::Answer::EndlessBody ? "body" : "headers");
        LoopbackHttpServer server(answer);
        CapturedLog log;
        const FakeDevice network;
        // With a 60 s time-out, finishing within the 5 s below can only come from the limit on the
        // answer's size.
        CurlHttpClient client(log, network, {.totalTimeout = milliseconds(60000)});
        client.Get(server.baseAddress() + "/collect?v=1");
        EXPECT_TRUE(WaitFor([&] { return client.finished() == 1; }, milliseconds(5000)));
        // Finishing is not enough: the server must also see the connection closed, or it would go
        // on sending.
        EXPECT_TRUE(WaitFor([&] { return server.closedByClient(); }, milliseconds(5000)));
    }
}

// Without a network nothing goes out, and nothing waits to go out when it comes back.
TEST(CurlHttpClientTest, NothingIsSentWhileTheDeviceReachesNoNetwork) {
    LoopbackHttpServer server;
    CapturedLog log;
    FakeDevice network;
    CurlHttpClient client(log, network, {});
    // Changed after the client was built, so the client has to ask the device again when a request
    // comes in.
    network.SetReachability(NetworkReachability::NotReachable);
    client.Get(server.baseAddress() + "/collect?offline=1");
    // Counted by the time Get returns, so no waiting is needed here.
    EXPECT_EQ(client.dropped(), 1u);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_THAT(log.lines()[0], ::testing::HasSubstr("reaches no network"));
    network.SetReachability(NetworkReachability::ViaCarrierDataNetwork);
    client.Get(server.baseAddress() + "/collect?online=1");
    // Had the offline request been held back, it would now arrive as well and could appear in this
    // list.
    EXPECT_THAT(server.WaitForTargets(1, milliseconds(5000)),
                ::testing::ElementsAre("/collect?online=1"));
}

}  // namespace
}  // namespace platform
