#include "platform/net/CurlHttpClient.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/log/CapturedLog.h"
#include "support/LoopbackHttpServer.h"

namespace platform {
namespace {

using std::chrono::milliseconds;
using testing_support::LoopbackHttpServer;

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
    CurlHttpClient client(log, {});
    client.Get(server.baseAddress() + "/collect?a=1&cd=Theme%202");
    client.Get(server.baseAddress() + "/collect?a=2");
    const auto targets = server.WaitForTargets(2, milliseconds(5000));
    EXPECT_THAT(targets, ::testing::ElementsAre("/collect?a=1&cd=Theme%202", "/collect?a=2"));
    EXPECT_TRUE(log.lines().empty());
}

TEST(CurlHttpClientTest, ASilentServerHoldsNobodyAndTheRequestTimesOut) {
    LoopbackHttpServer server(LoopbackHttpServer::Answer::Never);
    CapturedLog log;
    CurlHttpClient client(log, {.queueCapacity = 4,
                                .connectTimeout = milliseconds(200),
                                .totalTimeout = milliseconds(300)});
    const auto before = std::chrono::steady_clock::now();
    client.Get(server.baseAddress() + "/collect?hang=1");
    EXPECT_LT(std::chrono::steady_clock::now() - before, milliseconds(20));
    EXPECT_TRUE(WaitFor([&] { return client.finished() == 1; }, milliseconds(5000)));
    EXPECT_EQ(server.connections(), 1u);
}

TEST(CurlHttpClientTest, ARefusedConnectionEndsQuietly) {
    int port = 0;
    {
        LoopbackHttpServer gone;
        port = gone.port();
    }
    CapturedLog log;
    CurlHttpClient client(log, {});
    client.Get("http://127.0.0.1:" + std::to_string(port) + "/collect");
    EXPECT_TRUE(WaitFor([&] { return client.finished() == 1; }, milliseconds(5000)));
}

TEST(CurlHttpClientTest, AFullQueueDropsItsOldestWithOneLineAndEndingDoesNotWait) {
    LoopbackHttpServer server(LoopbackHttpServer::Answer::Never);
    CapturedLog log;
    auto client = std::make_unique<CurlHttpClient>(
        log, CurlHttpClient::Options{.queueCapacity = 2, .totalTimeout = milliseconds(60000)});
    client->Get(server.baseAddress() + "/collect?n=0");  // taken at once and left hanging
    ASSERT_TRUE(WaitFor([&] { return server.connections() == 1; }, milliseconds(5000)));
    client->Get(server.baseAddress() + "/collect?n=1");
    client->Get(server.baseAddress() + "/collect?n=2");
    EXPECT_TRUE(log.lines().empty());
    client->Get(server.baseAddress() + "/collect?n=3");
    EXPECT_EQ(client->dropped(), 1u);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_THAT(log.lines()[0], ::testing::HasSubstr("the oldest is dropped"));
    EXPECT_THAT(log.lines()[0], ::testing::Not(::testing::HasSubstr("127.0.0.1")));

    const auto before = std::chrono::steady_clock::now();
    client.reset();  // the hanging request is abandoned, not waited for
    EXPECT_LT(std::chrono::steady_clock::now() - before, milliseconds(2000));
}

}  // namespace
}  // namespace platform
