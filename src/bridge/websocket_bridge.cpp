// The bridge's network side. It holds the WebSocket code, which is slow to compile: keep other
// code out of this file.

#include "websocket_bridge.hpp"

#include "base/diagnostic_log.hpp"
#include "base/local_host.hpp"
#include "bridge/accept_loop.hpp"
#include "bridge/body_budget.hpp"
#include "bridge/bridge_frame.hpp"
#include "bridge/bridge_token.hpp"
#include "bridge/http_refusal.hpp"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <unistd.h>

namespace ulo::bridge {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

// The largest text frame a client may send, like the tool server's request body limit.
constexpr std::size_t frame_limit = 32 * 1024 * 1024;
// An upgrade request carries no body worth keeping.
constexpr std::uint64_t upgrade_body_limit = 64 * 1024;
constexpr std::string_view log_prefix = "mcp bridge";

struct Bridge {
    Forward forward;
    std::string token;
    ServerLimits limits;
    BodyBudget budget;
};

// Why the upgrade request is refused: a web page elsewhere (its Origin) or a client that does not
// know this run's token.
std::optional<HttpRefusal> upgrade_refusal(const http::request<http::string_body>& request,
                                           const std::string& token) {
    if (const auto origin = request.find(http::field::origin); origin != request.end()) {
        const std::string_view value(origin->value().data(), origin->value().size());
        if (!is_visible_ascii(value) || !is_local_host(value))
            return HttpRefusal{http::status::forbidden, "origin not allowed"};
    }
    const std::string_view target(request.target().data(), request.target().size());
    if (!query_carries_token(target, token))
        return HttpRefusal{http::status::unauthorized, "invalid token"};
    return std::nullopt;
}

// A client that closed the connection or the WebSocket is no failure worth a log line.
bool ended_normally(const beast::error_code& error) {
    return !error || error == websocket::error::closed || error == http::error::end_of_stream ||
           error == asio::error::eof;
}

// Serves one connection: the upgrade request, then one frame at a time. Returns why it ended.
asio::awaitable<beast::error_code> handle_connection(beast::tcp_stream& stream, ConnectionLease& lease,
                                                     const Bridge& bridge) {
    const ServerLimits& limits = bridge.limits;
    beast::error_code error;
    beast::flat_buffer buffer;
    http::request_parser<http::string_body> parser;
    parser.body_limit(upgrade_body_limit);
    stream.expires_after(limits.header_limit);
    co_await http::async_read(stream, buffer, parser, asio::redirect_error(asio::use_awaitable, error));
    if (error) {
        if (const auto refusal = refusal_for_read_error(error)) {
            co_await refuse_and_close(stream, *refusal, 11);
            co_return beast::error_code{};
        }
        co_return error;
    }
    http::request<http::string_body> request = parser.release();
    if (websocket::is_upgrade(request)) {
        if (const auto refusal = upgrade_refusal(request, bridge.token)) {
            co_await refuse_and_close(stream, *refusal, request.version());
            co_return beast::error_code{};
        }
    }
    // A client of this run is not closed to make room for others; its stream moves on below.
    lease.on_close_for_room(nullptr);
    lease.set_waiting_on_client(false);
    stream.expires_never();

    // Silence counts only while the bridge waits for the client: pings find out whether it is
    // still there. While the page works on a request, which may take up to the answer wait, the
    // idle limit is off.
    websocket::stream_base::timeout waiting_on_client{};
    waiting_on_client.handshake_timeout = limits.header_limit;
    waiting_on_client.idle_timeout = limits.idle_limit;
    waiting_on_client.keep_alive_pings = true;
    websocket::stream_base::timeout working = waiting_on_client;
    working.idle_timeout = websocket::stream_base::none();

    websocket::stream<beast::tcp_stream> ws(std::move(stream));
    ws.set_option(waiting_on_client);
    ws.read_message_max(frame_limit);
    // A request that is not an upgrade gets the library's own refusal here.
    co_await ws.async_accept(request, asio::redirect_error(asio::use_awaitable, error));
    if (error)
        co_return error;

    // One request at a time: a client's replies come back in the order of its frames.
    for (;;) {
        beast::flat_buffer message;
        ws.set_option(waiting_on_client);
        // The message's memory counts against the bridge's budget as it comes in, until answered.
        BodyBudget::Share share = bridge.budget.share();
        do {
            co_await ws.async_read_some(message, 0, asio::redirect_error(asio::use_awaitable, error));
            if (error)
                co_return error;
            if (!share.grow_to(message.capacity())) {
                co_await ws.async_close(
                    websocket::close_reason(websocket::close_code::try_again_later,
                                            "the editor is busy: too much request data at once"),
                    asio::redirect_error(asio::use_awaitable, error));
                co_return beast::error_code{};
            }
        } while (!ws.is_message_done());
        if (!ws.got_text())
            continue;
        ws.set_option(working);
        const nlohmann::json reply =
            co_await answer_frame(beast::buffers_to_string(message.data()), bridge.forward);
        const std::string text = reply.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        ws.text(true);
        // A client that does not take its answer is given up after the idle limit.
        beast::get_lowest_layer(ws).expires_after(limits.idle_limit);
        co_await ws.async_write(asio::buffer(text), asio::redirect_error(asio::use_awaitable, error));
        beast::get_lowest_layer(ws).expires_never();
        if (error)
            co_return error;
    }
}

void log_ended(const std::string& detail) {
    write_log(LogTarget::bridge, LogLevel::warning, std::string(log_prefix) + " connection ended: " + detail);
}

asio::awaitable<void> serve_connection(tcp::socket socket, ConnectionLease lease,
                                       std::shared_ptr<const Bridge> bridge) {
    beast::tcp_stream stream(std::move(socket));
    lease.on_close_for_room([&stream] { stream.close(); });
    const beast::error_code ended = co_await handle_connection(stream, lease, *bridge);
    if (!ended_normally(ended))
        log_ended(ended.message());
}

void log_failed_start(const std::string& detail) {
    write_log(LogTarget::bridge, LogLevel::error, std::string(log_prefix) + " failed to start: " + detail);
}

struct Listening {
    tcp::acceptor listener;
    std::string token;
};

// Binds the listener and publishes its port with a fresh token in the discovery file; nothing,
// after logging why, when it cannot. A failure to bind throws.
std::optional<Listening> listen_and_publish(const asio::any_io_executor& executor,
                                            PublishedDiscovery& published) {
    tcp::acceptor listener(executor, tcp::endpoint(asio::ip::address_v4::loopback(), 0));
    const std::uint16_t port = listener.local_endpoint().port();
    auto token = make_bridge_token();
    if (!token) {
        log_failed_start(token.error());
        return std::nullopt;
    }
    const auto path = bridge_file();
    if (!path) {
        log_failed_start("cannot resolve home dir"); // nowhere to publish the bridge
        return std::nullopt;
    }
    BridgeDiscovery discovery{::getpid(), port, *token};
    if (const auto written = write_discovery_file(*path, discovery); !written) {
        log_failed_start(written.error());
        return std::nullopt;
    }
    published.set(*path, std::move(discovery));
    write_log(LogTarget::bridge, LogLevel::info,
              std::string(log_prefix) + ": ws://127.0.0.1:" + std::to_string(port) + " (discovery: " + *path +
                  ")");
    return Listening{std::move(listener), std::move(*token)};
}

} // namespace

void start(asio::io_context& context, Forward forward, PublishedDiscovery& published) {
    // Binding and publishing run on the runtime like the serving, so start-up does not wait for them.
    asio::post(context, [&context, &published, forward = std::move(forward)]() mutable {
        try {
            if (auto listening = listen_and_publish(context.get_executor(), published))
                serve_on(std::move(listening->listener), std::move(forward), std::move(listening->token),
                         default_server_limits, own_user_only());
        } catch (...) {
            // Binding failed, or worse: the editor and its tool server go on without the bridge.
            log_failed_start(failure_text(std::current_exception()));
        }
    });
}

void serve_on(tcp::acceptor listener, Forward forward, std::string token, const ServerLimits& limits,
              PeerFilter peers) {
    auto bridge = std::make_shared<const Bridge>(
        Bridge{std::move(forward), std::move(token), limits, BodyBudget(limits.body_budget)});
    spawn_accept_loop(
        std::move(listener), limits, LogTarget::bridge, std::string(log_prefix),
        [bridge](tcp::socket socket, ConnectionLease lease) {
            auto connection = socket.get_executor();
            asio::co_spawn(connection, serve_connection(std::move(socket), std::move(lease), bridge),
                           [](const std::exception_ptr& failure) {
                               // A connection that fails ends alone.
                               if (failure)
                                   log_ended(failure_text(failure));
                           });
        },
        std::move(peers));
}

} // namespace ulo::bridge
