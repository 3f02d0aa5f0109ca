#include "../support/background_context.hpp"
#include "../support/captured_log.hpp"
#include "../support/descriptor_pressure.hpp"
#include "../support/eventually.hpp"
#include "../support/other_user_client.hpp"
#include "../support/scoped_env.hpp"
#include "../support/temp_dir.hpp"
#include "../support/trickled_request.hpp"
#include "bridge/websocket_bridge.hpp"
#include "raw_websocket_client.hpp"

#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <gtest/gtest.h>

namespace ulo::bridge {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using testing::RawWebSocketClient;
using ulo::testing::LoopbackConnection;

constexpr std::string_view describe_frame = R"({"id":1,"method":"describe"})";
// Compared as text: the reply repeats the request's id and puts its keys in sorted order.
constexpr std::string_view describe_reply = R"({"id":1,"ok":true,"result":{"document":"sprite"}})";

// A bridge on a test context whose page answers every method at once, except "slow", which it
// answers after `slow_call`.
class WebSocketBridge : public ::testing::Test {
  protected:
    std::uint16_t serve(const ServerLimits& limits, PeerFilter peers = own_user_only()) {
        auto listener = background.loopback_listener();
        // Read before the listener is moved into serve_on, after which it can no longer be asked.
        const std::uint16_t port = listener.local_endpoint().port();
        Forward forward = [this](std::string method, json) -> boost::asio::awaitable<json> {
            if (method == "slow") {
                // A timer suspends this one call and leaves the context free to serve other
                // connections, which a sleeping thread would not. The delay is read when a call
                // begins, so tests set slow_call before they send.
                boost::asio::steady_timer work(co_await boost::asio::this_coro::executor, slow_call);
                boost::system::error_code ignored;
                // The error goes into `ignored`, so a cancelled timer ends the wait without an
                // exception.
                co_await work.async_wait(boost::asio::redirect_error(boost::asio::use_awaitable, ignored));
            }
            co_return json{{"ok", true}, {"result", {{"document", "sprite"}}}};
        };
        serve_on(std::move(listener), std::move(forward), token, limits, std::move(peers));
        return port;
    }

    // A describe request on a fresh connection, answered as the page answers it.
    bool round_trip(std::uint16_t port) {
        // Any failed step gives false, which allows use inside eventually(), where early attempts
        // may fail.
        auto client = RawWebSocketClient::connect(port, token);
        return client && client->send_text(std::string(describe_frame)) &&
               client->receive_text(5s) == std::string(describe_reply);
    }

    const std::string token = "0123456789abcdef0123456789abcdef";
    std::chrono::milliseconds slow_call{0};
    ulo::testing::CapturedLog log;
    // Declared last and so destroyed first: the coroutines on this context use the log, the delay
    // and this fixture, which must still exist while it shuts down.
    ulo::testing::BackgroundContext background;
};

TEST_F(WebSocketBridge, KeepsAcceptingAfterTheProcessRanOutOfDescriptors) {
    // The 30 s limits and the cap of 1000 lie far beyond what the test uses, so running out of
    // descriptors is the one thing that can stop the accepting.
    const std::uint16_t port =
        serve({.header_limit = 30s, .idle_limit = 30s, .connection_cap = 1000, .accept_retry_delay = 20ms});
    ulo::testing::IdleConnectionsElsewhere idle(port, 300);
    // 300 idle connections need more than the 256 descriptors allowed, so accept() is bound to
    // fail with "Too many open files".
    ulo::testing::DescriptorLimit limit(256);
    ASSERT_TRUE(idle.open());
    EXPECT_TRUE(log.wait_for(LogTarget::bridge, LogLevel::warning,
                             "mcp bridge: accept failed: Too many open files", 10s));

    // Closing the idle clients frees the descriptors over time, and the bridge tries to accept
    // again after its 20 ms delay, hence the repeated attempts.
    idle.release();
    // The bridge gets its descriptors back as it notices the closed connections.
    EXPECT_TRUE(ulo::testing::eventually([&] { return round_trip(port); }, 10s));
}

TEST_F(WebSocketBridge, SlowUpgradeRequestsAreCutAtTheHeaderLimitWhileOtherClientsAreServed) {
    constexpr auto header_limit = 600ms;
    const std::uint16_t port = serve(
        {.header_limit = header_limit, .idle_limit = 5s, .connection_cap = 64, .accept_retry_delay = 20ms});
    std::vector<LoopbackConnection> slow;
    // 200 connections are more than three times the cap of 64, so unfinished upgrades must not
    // keep out a client that completes its own.
    for (int i = 0; i < 200; ++i)
        slow.push_back(LoopbackConnection::open(port).value());
    // Taken after the last connection opened, so the header limit of each has run out by this time
    // plus 600 ms. The further 2 s allow for a slow machine.
    const auto all_open = std::chrono::steady_clock::now();
    ulo::testing::TrickledRequest trickle(slow);

    for (int i = 0; i < 5; ++i) {
        const auto asked = std::chrono::steady_clock::now();
        EXPECT_TRUE(round_trip(port));
        // Success alone is not enough: a client that had to wait for the slow ones to be cut one
        // by one would take too long.
        EXPECT_LT(std::chrono::steady_clock::now() - asked, 2s);
        std::this_thread::sleep_for(50ms);
    }
    EXPECT_EQ(ulo::testing::closed_by_server_by(slow, all_open + header_limit + 2s), 200);
    EXPECT_TRUE(round_trip(port));
}

TEST_F(WebSocketBridge, UnreadableUpgradeRequestsAreAnswered) {
    const std::uint16_t port = serve(default_server_limits);
    // The first request is complete but is not HTTP. The second is well formed and carries the
    // right token, so its 20,000-byte header alone leads to the refusal.
    const std::vector<std::tuple<std::string, int, std::string>> cases = {
        {"not http at all\r\n\r\n", 400, "bad request"},
        {"GET /?token=" + token + " HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Huge: " + std::string(20000, 'a') +
             "\r\n\r\n",
         431, "request header fields too large"},
    };
    for (const auto& [request, status, text] : cases) {
        auto connection = LoopbackConnection::open(port).value();
        ASSERT_TRUE(connection.send(request));
        const auto answer = connection.receive_http_answer(5s);
        ASSERT_TRUE(answer) << status;
        EXPECT_EQ(answer->status, status);
        EXPECT_EQ(answer->body, text);
        EXPECT_TRUE(connection.closed_by_server_within(5s));
    }
    EXPECT_TRUE(round_trip(port));
}

TEST_F(WebSocketBridge, TheIdleLimitCutsOnlyClientsThatStopAnswering) {
    constexpr auto idle_limit = 300ms;
    const std::uint16_t port = serve(
        {.header_limit = 5s, .idle_limit = idle_limit, .connection_cap = 16, .accept_retry_delay = 20ms});

    // A tool call may take far longer than the idle limit.
    slow_call = 4 * idle_limit;
    auto waiting = RawWebSocketClient::connect(port, token).value();
    ASSERT_TRUE(waiting.send_text(R"({"id":"long","method":"slow"})"));
    // receive_text answers pings while it waits, and this keeps the connection alive during the
    // long call.
    EXPECT_EQ(waiting.receive_text(5s), R"({"id":"long","ok":true,"result":{"document":"sprite"}})");

    // A quiet client that answers the bridge's pings stays connected.
    auto quiet = RawWebSocketClient::connect(port, token).value();
    // Nothing is expected because no text is due within 1.2 s. A closed connection would give the
    // same result, so the request that follows is what proves the client is still connected.
    EXPECT_EQ(quiet.receive_text(4 * idle_limit), std::nullopt);
    ASSERT_TRUE(quiet.send_text(std::string(describe_frame)));
    EXPECT_EQ(quiet.receive_text(5s), std::string(describe_reply));

    // One that reads nothing, and so answers no ping, is given up.
    auto gone = RawWebSocketClient::connect(port, token).value();
    // The client never reads or answers, so the bridge has to end the connection by itself, within
    // four idle periods.
    EXPECT_TRUE(gone.connection().closed_by_server_within(4 * idle_limit));
    EXPECT_TRUE(log.wait_for(LogTarget::bridge, LogLevel::warning, "mcp bridge connection ended: ", 2s));
}

TEST_F(WebSocketBridge, ClientsPastTheTokenKeepTheirPlaceAtTheCap) {
    const std::uint16_t port =
        serve({.header_limit = 5s, .idle_limit = 5s, .connection_cap = 2, .accept_retry_delay = 20ms});
    auto first = RawWebSocketClient::connect(port, token);
    auto second = RawWebSocketClient::connect(port, token);
    ASSERT_TRUE(first && second);

    // The third connection exceeds the cap of 2. It has shown no token, so it is the one to be
    // closed, and the loop below checks that both earlier clients still work.
    auto turned_away = LoopbackConnection::open(port).value();
    EXPECT_TRUE(turned_away.closed_by_server_within(2s));
    for (auto* client : {&*first, &*second}) {
        ASSERT_TRUE(client->send_text(std::string(describe_frame)));
        EXPECT_EQ(client->receive_text(5s), std::string(describe_reply));
    }

    // Once a client has said goodbye and gone, its place is free.
    ASSERT_TRUE(first->send(RawWebSocketClient::close_opcode, ""));
    EXPECT_TRUE(first->connection().closed_by_server_within(2s));
    first.reset();
    // The place may become free slightly after the client sees the close, so the attempt is
    // repeated for up to 2 s.
    EXPECT_TRUE(ulo::testing::eventually([&] { return round_trip(port); }, 2s));
}

TEST_F(WebSocketBridge, StartingPublishesTheBridgeOrLogsWhyItCouldNot) {
    ulo::testing::TempDir home;
    {
        ulo::testing::ScopedEnv home_folder("HOME", home.str());
        PublishedDiscovery published;
        start(
            background.context(),
            [](std::string, json) -> boost::asio::awaitable<json> {
                co_return json{{"ok", true}, {"result", {{"document", "sprite"}}}};
            },
            published);
        // Awaited inside the block, so that `published` and the HOME override outlast the start-up
        // that uses them.
        ASSERT_TRUE(log.wait_for(LogTarget::bridge, LogLevel::info, "mcp bridge: ws://127.0.0.1:", 5s));
    }
    // The file is still there although `published` has been destroyed: removal takes an explicit
    // call, not the end of the object's life.
    const json discovery = json::parse(ulo::testing::read_text(home / ".uloeditor/bridge.json"));
    const auto port = discovery["port"].get<std::uint16_t>();
    // The port is unknown until the file has been read, so the full log line is checked here and
    // just its beginning above.
    EXPECT_TRUE(log.has(LogTarget::bridge, LogLevel::info,
                        "mcp bridge: ws://127.0.0.1:" + std::to_string(port) + " (discovery: " + home.str() +
                            "/.uloeditor/bridge.json)"));
    auto client = RawWebSocketClient::connect(port, discovery["token"].get<std::string>());
    ASSERT_TRUE(client);
    ASSERT_TRUE(client->send_text(std::string(describe_frame)));
    EXPECT_EQ(client->receive_text(5s), std::string(describe_reply));

    // A home "folder" that is a file leaves nowhere to publish.
    ulo::testing::ScopedEnv home_file("HOME", home.touch("not-a-folder"));
    PublishedDiscovery unpublished;
    // An empty Forward is enough because the start fails before a request could reach it.
    start(background.context(), Forward{}, unpublished);
    EXPECT_TRUE(log.wait_for(LogTarget::bridge, LogLevel::error, "mcp bridge failed to start: ", 5s));
}

TEST_F(WebSocketBridge, AProgramOfAnotherUserIsRefusedEvenWithTheToken) {
    // The replaced look-up reports a neighbouring user id for each peer, so the refusal can be
    // tested without root rights.
    const std::uint16_t port =
        serve(default_server_limits, own_user_only([](const auto&, const auto&) { return ::geteuid() + 1; }));
    auto connection = LoopbackConnection::open(port).value();
    // The request is valid and has the right token, so the 403 can come from nothing but the user
    // check.
    ASSERT_TRUE(connection.send(RawWebSocketClient::upgrade_request(port, token)));
    const auto answer = connection.receive_http_answer(5s);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 403);
    EXPECT_EQ(answer->body, other_user_refusal);
    EXPECT_TRUE(connection.closed_by_server_within(5s));
}

TEST_F(WebSocketBridge, AnotherUsersProgramIsRefusedByTheKernelsWord) {
    if (!ulo::testing::can_become_other_user())
        GTEST_SKIP() << "only root can run a client as another user; the refusal with a stand-in lookup and "
                        "the lookup's own tests cover this";
    // No filter is passed, so the default one asks the kernel about the real owner of the
    // connection.
    const std::uint16_t port = serve(default_server_limits);
    const auto answer = ulo::testing::exchange_as_user(ulo::testing::other_user, port,
                                                       RawWebSocketClient::upgrade_request(port, token));
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->starts_with("HTTP/1.1 403 Forbidden\r\n")) << *answer;
    EXPECT_TRUE(answer->ends_with(other_user_refusal)) << *answer;
    EXPECT_TRUE(round_trip(port)) << "this user's programs are served";
}

TEST_F(WebSocketBridge, MessagesHeldAtOnceStayWithinTheBudget) {
    // A message takes between its size and twice that in memory while it arrives.
    constexpr std::size_t size = 1024 * 1024;
    // The budget is 2.5 MiB. Three messages of just over 1 MiB exceed it even at their bare size,
    // while a single one fits even at about twice its size.
    const std::uint16_t port = serve({.header_limit = 5s,
                                      .idle_limit = 60s,
                                      .connection_cap = 16,
                                      .accept_retry_delay = 20ms,
                                      .body_budget = 5 * size / 2});
    // Three large requests that the page works on for long: they cannot all fit the budget, and
    // one that does not is turned away.
    slow_call = 60s;
    const std::string large = R"({"id":7,"method":"slow","params":")" + std::string(size, 'x') + R"("})";
    std::vector<RawWebSocketClient> clients;
    for (int i = 0; i < 3; ++i) {
        clients.push_back(RawWebSocketClient::connect(port, token).value());
        ASSERT_TRUE(clients.back().send_text(large));
    }
    std::optional<RawWebSocketClient::Frame> closing;
    ASSERT_TRUE(ulo::testing::eventually(
        [&] {
            // Which client is turned away depends on timing, so all three are asked in turn, with
            // 10 ms for each read.
            for (auto& client : clients)
                if (auto frame = client.receive_frame(10ms);
                    frame && frame->opcode == RawWebSocketClient::close_opcode)
                    closing = std::move(frame);
            return closing.has_value();
        },
        20s));
    // 1013: try again later.
    ASSERT_GE(closing->payload.size(), 2u);
    // A close payload begins with its code in network byte order: 0x03F5 is 3 × 256 + 245 = 1013.
    // The reason text follows from the third byte.
    EXPECT_EQ(closing->payload.substr(0, 2), std::string("\x03\xf5"));
    EXPECT_EQ(closing->payload.substr(2), "the editor is busy: too much request data at once");
    // Small requests still fit beside the one being worked on.
    EXPECT_TRUE(round_trip(port));
}

} // namespace
} // namespace ulo::bridge
