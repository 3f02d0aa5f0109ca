/*
 * Runs the tool server on a background context and talks to it over real loopback connections, to
 * see how it holds up against clients that are slow, silent, malformed, too many, too large or
 * owned by another user. The fixture's page holds its answers back until a gate opens, which lets
 * a test keep requests busy while others arrive. Most tests end with an ordinary "initialize",
 * proving that the server still serves after the trouble.
 */
#include "../support/background_context.hpp"
#include "../support/captured_log.hpp"
#include "../support/descriptor_pressure.hpp"
#include "../support/eventually.hpp"
#include "../support/loopback_connection.hpp"
#include "../support/other_user_client.hpp"
#include "../support/trickled_request.hpp"
#include "mcp_http/tool_server.hpp"

#include <atomic>
#include <boost/asio/post.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <gtest/gtest.h>

namespace ulo::mcp_http {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using testing::HttpAnswer;
using testing::LoopbackConnection;

// Answered by the server itself, so it works as a sign of life even while the page's gate is shut.
constexpr std::string_view initialize_body = R"({"id":1,"jsonrpc":"2.0","method":"initialize"})";

// Asks for the connection to be closed after the answer unless told otherwise, so that single
// requests don't linger and take up a place under the connection cap.
std::string post_request(std::string_view body, std::string_view connection = "close") {
    return "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nConnection: " +
           std::string(connection) + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" +
           std::string(body);
}

// One POST on a fresh connection; nothing when the server cannot be reached or does not answer.
std::optional<HttpAnswer> post(std::uint16_t port, std::string_view body,
                               LoopbackConnection::Duration limit = 5s) {
    auto connection = LoopbackConnection::open(port);
    if (!connection || !connection->send(post_request(body)))
        return std::nullopt;
    return connection->receive_http_answer(limit);
}

// The request names no protocol version, so a healthy server answers with its fallback,
// 2025-06-18.
bool answers_initialize(const std::optional<HttpAnswer>& answer) {
    return answer && answer->status == 200 &&
           answer->body.find(R"("protocolVersion":"2025-06-18")") != std::string::npos;
}

// A tool server on a test context. The page answers "tools/list" once `open_gate` is called, so a
// test can keep requests busy; housekeeping needs no page.
class ToolServer : public ::testing::Test {
  protected:
    // Starts a server with these limits and returns its port. The port is read before the listener
    // is moved away. A test may call this more than once; all servers share the gate and the
    // count.
    std::uint16_t serve(const bridge::ServerLimits& limits,
                        bridge::PeerFilter peers = bridge::own_user_only()) {
        auto listener = background.loopback_listener();
        const std::uint16_t port = listener.local_endpoint().port();
        bridge::Forward forward = [this](std::string, json) -> boost::asio::awaitable<json> {
            // Counted before the wait, so a test can tell that a request is held at the gate.
            ++forwarded;
            boost::system::error_code opened;
            // The timer is set never to expire, so only a cancel ends the wait. The cancellation
            // lands in `opened` instead of being thrown, and the coroutine goes on to answer.
            co_await gate.async_wait(boost::asio::redirect_error(boost::asio::use_awaitable, opened));
            co_return json{{"ok", true}, {"result", json::array()}};
        };
        serve_on(std::move(listener), std::move(forward), "0.19.0", limits, std::move(peers));
        return port;
    }

    void open_gate() {
        // Posted so that the timer is handled on its own context and not from the test's thread. A
        // cancel wakes only the waits already pending; requests that come later wait again, so
        // first use wait_for_forwarded to see that they have arrived.
        boost::asio::post(background.context(), [this] { gate.cancel(); });
    }

    void wait_for_forwarded(int count) {
        // Polls for at most five seconds, so a request that gets lost fails the test instead of
        // hanging it.
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        while (forwarded < count && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(5ms);
        ASSERT_EQ(forwarded, count);
    }

    testing::CapturedLog log;
    testing::BackgroundContext background;
    // Built on the context, so it must be declared after `background`.
    boost::asio::steady_timer gate{background.context(), boost::asio::steady_timer::time_point::max()};
    // Atomic because the server's side adds to it while the test's thread reads it.
    std::atomic<int> forwarded = 0;
};

TEST_F(ToolServer, KeepsAcceptingAfterTheProcessRanOutOfDescriptors) {
    // The cap of 1000 and the limits of 30 seconds are out of reach here, so neither can free
    // descriptors early: 300 connections against 256 descriptors must make accept fail.
    const std::uint16_t port =
        serve({.header_limit = 30s, .idle_limit = 30s, .connection_cap = 1000, .accept_retry_delay = 20ms});
    testing::IdleConnectionsElsewhere idle(port, 300);
    testing::DescriptorLimit limit(256);
    ASSERT_TRUE(idle.open());
    EXPECT_TRUE(log.wait_for(LogTarget::tool_server, LogLevel::warning,
                             "mcp http: accept failed: Too many open files", 10s));

    // Only now can descriptors come back. Each try below waits at most a second, so one that gets
    // stuck doesn't use up the ten seconds.
    idle.release();
    // The server gets its descriptors back as it notices the closed connections.
    EXPECT_TRUE(
        testing::eventually([&] { return answers_initialize(post(port, initialize_body, 1s)); }, 10s));
}

// With room for all of them the header limit cuts the slow clients; with less, they also make room
// for new connections.
class SlowHeads : public ToolServer, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(SlowHeads, AreCutAtTheHeaderLimitWhileOtherClientsAreAnswered) {
    // Much shorter than the idle limit of 5 seconds, so a connection closed by the deadline below
    // was not closed for being idle.
    constexpr auto header_limit = 600ms;
    const std::uint16_t port = serve({.header_limit = header_limit,
                                      .idle_limit = 5s,
                                      .connection_cap = GetParam(),
                                      .accept_retry_delay = 20ms});
    std::vector<LoopbackConnection> slow;
    for (int i = 0; i < 200; ++i)
        slow.push_back(LoopbackConnection::open(port).value());
    // Taken after the last connection opened, so the deadline of 600 ms plus 2 s of slack, counted
    // from here, is fair to each of them.
    const auto all_open = std::chrono::steady_clock::now();
    testing::TrickledRequest trickle(slow);

    for (int i = 0; i < 5; ++i) {
        const auto asked = std::chrono::steady_clock::now();
        // Asked while the slow clients are still sending, so these answers must not have to wait
        // for them.
        EXPECT_TRUE(answers_initialize(post(port, initialize_body)));
        EXPECT_LT(std::chrono::steady_clock::now() - asked, 2s);
        std::this_thread::sleep_for(50ms);
    }

    // All 200 must be gone, whether cut by the header limit or closed earlier to make room.
    EXPECT_EQ(testing::closed_by_server_by(slow, all_open + header_limit + 2s), 200);
    EXPECT_TRUE(answers_initialize(post(port, initialize_body)));
}

// 256 holds the 200 slow clients and the new ones together. With 32, at least 168 of the 200
// cannot stay, so the server has to close connections long before the header limit.
INSTANTIATE_TEST_SUITE_P(ConnectionCaps, SlowHeads, ::testing::Values(256, 32));

// Bytes that are no acceptable request, with the status and text they must be answered with. The
// name becomes part of the test's name, where GoogleTest takes only letters, digits and
// underscores.
struct Unreadable {
    std::string name;
    std::string request;
    int status;
    std::string text;
};

void PrintTo(const Unreadable& c, std::ostream* out) {
    *out << c.name;
}

class UnreadableRequests : public ToolServer, public ::testing::WithParamInterface<Unreadable> {};

// The client doesn't ask for a close in any of these cases. The server has to announce and do it
// itself, since after such input it cannot tell where a next request would begin.
TEST_P(UnreadableRequests, AreAnsweredAndTheConnectionEnds) {
    const std::uint16_t port = serve(bridge::default_server_limits);
    auto connection = LoopbackConnection::open(port).value();
    ASSERT_TRUE(connection.send(GetParam().request));
    const auto answer = connection.receive_http_answer(5s);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, GetParam().status);
    EXPECT_EQ(answer->body, GetParam().text);
    EXPECT_NE(answer->head.find("Connection: close"), std::string::npos) << answer->head;
    EXPECT_TRUE(connection.closed_by_server_within(5s));
    EXPECT_TRUE(answers_initialize(post(port, initialize_body)));
}

// The TLS bytes are given with their length of 11, because they contain zeros at which a plain C
// string would end. "zz" is no hexadecimal chunk size. HugeBody announces 40,000,000 bytes but
// sends one, so it must be refused on the announced length, without waiting for the rest.
INSTANTIATE_TEST_SUITE_P(
    Requests, UnreadableRequests,
    ::testing::Values(
        Unreadable{"NotHttp", "hello there\r\n\r\n", 400, "bad request"},
        Unreadable{"TlsHello", std::string("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03", 11), 400,
                   "bad request"},
        Unreadable{"BadHeaderLine", "POST /mcp HTTP/1.1\r\nHost 127.0.0.1\r\n\r\n", 400, "bad request"},
        Unreadable{"BadContentLength", "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: ten\r\n\r\n",
                   400, "bad request"},
        Unreadable{"BadChunk",
                   "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: "
                   "chunked\r\n\r\nzz\r\nxx\r\n0\r\n\r\n",
                   400, "bad request"},
        Unreadable{"HugeHeader",
                   "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Huge: " + std::string(20000, 'a') + "\r\n\r\n",
                   431, "request header fields too large"},
        Unreadable{"HugeBody", "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 40000000\r\n\r\n{",
                   413, "request body too large"}),
    [](const auto& info) { return info.param.name; });

TEST_F(ToolServer, ClientsThatFallSilentAreClosedAfterTheIdleLimit) {
    // The header limit is far longer than the idle limit, so the closes seen below within 3
    // seconds can only come from the idle limit.
    const std::uint16_t port =
        serve({.header_limit = 10s, .idle_limit = 300ms, .connection_cap = 16, .accept_retry_delay = 20ms});

    // Kept alive: requests that follow each other are answered, then silence ends the connection.
    auto kept = LoopbackConnection::open(port).value();
    // The three pauses of 100 ms add up to the whole idle limit of 300 ms, so the limit has to
    // start anew with each request for all of them to be answered.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(kept.send(post_request(R"({"id":2,"method":"ping"})", "keep-alive")));
        const auto answer = kept.receive_http_answer(5s);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->body, R"({"id":2,"jsonrpc":"2.0","result":{}})");
        std::this_thread::sleep_for(100ms);
    }
    EXPECT_TRUE(kept.closed_by_server_within(3s));

    // A body that stops arriving is given up long before the header limit.
    auto stalled = LoopbackConnection::open(port).value();
    // Announces 100 bytes and sends 6.
    ASSERT_TRUE(stalled.send("POST /mcp HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 100\r\n\r\n{\"id\":"));
    // The connection ends without any answer, not even an error.
    EXPECT_FALSE(stalled.receive_http_answer(3s));
    EXPECT_TRUE(stalled.closed_by_server_within(1s));
}

TEST_F(ToolServer, AtTheCapWaitingClientsMakeRoomAndBusyOnesAreKept) {
    const std::uint16_t port =
        serve({.header_limit = 10s, .idle_limit = 10s, .connection_cap = 2, .accept_retry_delay = 20ms});
    // Goes to the page and is held at the gate, which makes its connection a busy one.
    const std::string list_tools = post_request(R"({"id":3,"method":"tools/list"})");

    std::vector<LoopbackConnection> busy;
    for (int i = 0; i < 2; ++i) {
        busy.push_back(LoopbackConnection::open(port).value());
        ASSERT_TRUE(busy.back().send(list_tools));
    }
    // Needed before the third client connects: until their requests have reached the page, the
    // first two could still count as waiting and be closed to make room.
    wait_for_forwarded(2);
    // Both places are held by busy connections, so the newcomer is the one to go.
    auto turned_away = LoopbackConnection::open(port).value();
    EXPECT_TRUE(turned_away.closed_by_server_within(2s));
    open_gate();
    for (auto& connection : busy) {
        // Being at the cap must not have cost the busy clients their answers.
        const auto answer = connection.receive_http_answer(5s);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->body, R"({"id":3,"jsonrpc":"2.0","result":{"tools":[]}})");
    }
    busy.clear();

    // These two send nothing and fill the cap of 2, so the request after them needs one of their
    // places.
    auto oldest = LoopbackConnection::open(port).value();
    // Sets the two apart in age, so that it is clear which one is the oldest.
    std::this_thread::sleep_for(50ms);
    auto newer = LoopbackConnection::open(port).value();
    std::this_thread::sleep_for(50ms);
    EXPECT_TRUE(answers_initialize(post(port, initialize_body)));
    EXPECT_TRUE(oldest.closed_by_server_within(2s));
    // The newer one was left alone and is still served: only as much room was made as was needed.
    ASSERT_TRUE(newer.send(post_request(R"({"id":4,"method":"ping"})")));
    const auto answer = newer.receive_http_answer(5s);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->body, R"({"id":4,"jsonrpc":"2.0","result":{}})");
}

// A peer that the kernel's table names as `owner`.
bridge::PeerFilter peers_owned_by(std::optional<uid_t> owner) {
    // The lookup ignores both endpoints it is given. Nothing as `owner` means that the table names
    // nobody for the connection.
    return bridge::own_user_only([owner](const auto&, const auto&) { return owner; });
}

TEST_F(ToolServer, AProgramOfAnotherUserIsRefusedBeforeItsRequestIsRead) {
    // An owner that cannot be found is refused just like a foreign one; the filter accepts only a
    // peer known to be this user.
    for (const std::optional<uid_t> owner : {std::optional<uid_t>(::geteuid() + 1), std::optional<uid_t>()}) {
        const std::uint16_t port = serve(bridge::default_server_limits, peers_owned_by(owner));
        auto connection = LoopbackConnection::open(port).value();
        ASSERT_TRUE(connection.send(post_request(R"({"id":3,"method":"tools/list"})")));
        const auto answer = connection.receive_http_answer(5s);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 403);
        EXPECT_EQ(answer->body, bridge::other_user_refusal);
        EXPECT_TRUE(connection.closed_by_server_within(5s));
    }
    // The refused tool requests didn't get as far as the page.
    EXPECT_EQ(forwarded, 0);
    // This user's own programs are served.
    EXPECT_TRUE(answers_initialize(post(serve(bridge::default_server_limits), initialize_body)));
}

TEST_F(ToolServer, AnotherUsersProgramIsRefusedByTheKernelsWord) {
    // Uses the real lookup instead of a made-up owner, which takes a client that truly runs under
    // another user id.
    if (!testing::can_become_other_user())
        GTEST_SKIP() << "only root can run a client as another user; the refusal with a stand-in lookup and "
                        "the lookup's own tests cover this";
    const std::uint16_t port = serve(bridge::default_server_limits);
    const auto answer = testing::exchange_as_user(testing::other_user, port,
                                                  post_request(R"({"id":3,"method":"tools/list"})"));
    ASSERT_TRUE(answer);
    // Compared as raw text, because the helper returns the exchange as it was received.
    EXPECT_TRUE(answer->starts_with("HTTP/1.1 403 Forbidden\r\n")) << *answer;
    EXPECT_TRUE(answer->ends_with(bridge::other_user_refusal)) << *answer;
    EXPECT_EQ(forwarded, 0);
    EXPECT_TRUE(answers_initialize(post(port, initialize_body)));
}

// The head of a POST whose body is `length` bytes, with `sent` of them.
std::string partial_post(std::size_t length, std::size_t sent) {
    // Blanks serve as filler because a JSON text may begin with them, so a later send can still
    // complete a valid request.
    return "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\nContent-Length: " +
           std::to_string(length) + "\r\n\r\n" + std::string(sent, ' ');
}

TEST_F(ToolServer, BodiesHeldAtOnceStayWithinTheBudgetAndTheRestAreTurnedAway) {
    // The budget is 1024 KiB. One announced body of 600 KiB leaves 424 KiB, too little for a
    // second. The halves of two clients would fit together (600 KiB), so it is the announced
    // length that counts, not what has arrived.
    constexpr std::size_t body = 600 * 1024;
    const std::uint16_t port = serve({.header_limit = 10s,
                                      .idle_limit = 30s,
                                      .connection_cap = 64,
                                      .accept_retry_delay = 20ms,
                                      .body_budget = 1024 * 1024});
    // Four clients announce large bodies and send half of each: only one fits the budget.
    std::vector<LoopbackConnection> senders;
    for (int i = 0; i < 4; ++i) {
        senders.push_back(LoopbackConnection::open(port).value());
        ASSERT_TRUE(senders.back().send(partial_post(body, body / 2)));
    }
    // Remembers who was turned away, as each refusal can be read only once.
    std::vector<bool> refused(senders.size(), false);
    ASSERT_TRUE(testing::eventually(
        [&] {
            for (std::size_t i = 0; i < senders.size(); ++i) {
                if (refused[i])
                    continue;
                // No answer within 10 ms only means not yet: the client whose body fits gets none
                // until it finishes.
                if (const auto answer = senders[i].receive_http_answer(10ms)) {
                    EXPECT_EQ(answer->status, 503);
                    EXPECT_EQ(answer->body, "the editor is busy: too much request data at once");
                    refused[i] = true;
                }
            }
            // Exactly three; a fourth refusal would mean that nobody was given the budget.
            return std::ranges::count(refused, true) == 3;
        },
        20s));

    // The one that fits finishes and is answered (its body is blanks, then the request: JSON allows
    // leading white space); its share then goes back, and the next large body fits.
    const auto finish_ping = [&](LoopbackConnection& connection, int id) {
        const std::string request = R"({"id":)" + std::to_string(id) + R"(,"method":"ping"})";
        // Fills the second half to the byte: for id 5 the request has 24 characters, so 307,176
        // blanks and the request make the missing 307,200.
        EXPECT_TRUE(connection.send(std::string(body / 2 - request.size(), ' ') + request));
        return connection.receive_http_answer(10s);
    };
    // The one client that was not refused; there is exactly one after the wait above.
    auto& kept = senders[static_cast<std::size_t>(std::ranges::find(refused, false) - refused.begin())];
    auto answer = finish_ping(kept, 5);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->body, R"({"id":5,"jsonrpc":"2.0","result":{}})");
    auto next = LoopbackConnection::open(port).value();
    // Fits only if the finished request gave its 600 KiB back.
    ASSERT_TRUE(next.send(partial_post(body, body / 2)));
    answer = finish_ping(next, 6);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->body, R"({"id":6,"jsonrpc":"2.0","result":{}})");

    // A chunked body, whose length nobody announces, is counted as it grows.
    auto chunked = LoopbackConnection::open(port).value();
    std::string request = "POST /mcp HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                          "Transfer-Encoding: chunked\r\n\r\n";
    // Chunk sizes are hexadecimal: 10000 is 64 KiB. Sixteen chunks equal the whole budget and the
    // seventeenth goes over it, while all 24 make 1536 KiB. The closing chunk of size zero is left
    // out, so the body does not end and the refusal can only come from counting along.
    for (int i = 0; i < 24; ++i)
        request += "10000\r\n" + std::string(0x10000, ' ') + "\r\n";
    ASSERT_TRUE(chunked.send(request));
    answer = chunked.receive_http_answer(10s);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 503);
}

} // namespace
} // namespace ulo::mcp_http
