// The bridge's network side. It holds the WebSocket code, which is slow to compile: keep other
// code out of this file.

#include "websocket_bridge.hpp"

#include "base/local_host.hpp"
#include "bridge/bridge_frame.hpp"
#include "bridge/bridge_token.hpp"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/strand.hpp>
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
constexpr std::chrono::seconds handshake_limit{30};

// Answers the upgrade request with a plain-text refusal and ends the connection.
asio::awaitable<void> refuse(beast::tcp_stream& stream, http::status status, std::string_view text,
                             unsigned version) {
    http::response<http::string_body> response{status, version};
    response.set(http::field::content_type, "text/plain; charset=utf-8");
    response.keep_alive(false);
    response.body() = text;
    response.prepare_payload();
    co_await http::async_write(stream, response, asio::use_awaitable);
    beast::error_code ignored;
    stream.socket().shutdown(tcp::socket::shutdown_send, ignored);
}

// Why the upgrade request is refused: a web page elsewhere (its Origin) or a client that does not
// know this run's token.
std::optional<std::pair<http::status, std::string_view>>
upgrade_refusal(const http::request<http::string_body>& request, const std::string& token) {
    if (const auto origin = request.find(http::field::origin); origin != request.end()) {
        const std::string_view value(origin->value().data(), origin->value().size());
        if (!is_visible_ascii(value) || !is_local_host(value))
            return std::pair{http::status::forbidden, std::string_view("origin not allowed")};
    }
    const std::string_view target(request.target().data(), request.target().size());
    if (!query_carries_token(target, token))
        return std::pair{http::status::unauthorized, std::string_view("invalid token")};
    return std::nullopt;
}

asio::awaitable<void> serve(tcp::socket socket, Forward forward, std::string token) {
    beast::tcp_stream stream(std::move(socket));
    beast::flat_buffer buffer;
    http::request<http::string_body> request;
    stream.expires_after(handshake_limit);
    co_await http::async_read(stream, buffer, request, asio::use_awaitable);
    stream.expires_never();
    if (websocket::is_upgrade(request)) {
        if (const auto refusal = upgrade_refusal(request, token)) {
            co_await refuse(stream, refusal->first, refusal->second, request.version());
            co_return;
        }
    }

    websocket::stream<beast::tcp_stream> ws(std::move(stream));
    ws.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
    ws.read_message_max(frame_limit);
    // A request that is not an upgrade gets the library's own refusal here.
    co_await ws.async_accept(request, asio::use_awaitable);

    // One request at a time: a client's replies come back in the order of its frames.
    for (;;) {
        beast::flat_buffer message;
        beast::error_code error;
        co_await ws.async_read(message, asio::redirect_error(asio::use_awaitable, error));
        if (error)
            co_return; // closed by the client, or the connection failed
        if (!ws.got_text())
            continue;
        const nlohmann::json reply = co_await answer_frame(beast::buffers_to_string(message.data()), forward);
        const std::string text = reply.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        ws.text(true);
        co_await ws.async_write(asio::buffer(text), asio::use_awaitable);
    }
}

asio::awaitable<void> run(Forward forward, PublishedDiscovery& published) {
    auto executor = co_await asio::this_coro::executor;
    tcp::acceptor acceptor(executor, tcp::endpoint(asio::ip::address_v4::loopback(), 0));
    const std::uint16_t port = acceptor.local_endpoint().port();

    auto token = make_bridge_token();
    if (!token)
        co_return;
    const auto path = bridge_file();
    if (!path)
        co_return; // no home folder: nowhere to publish the bridge
    BridgeDiscovery discovery{::getpid(), port, *token};
    if (!write_discovery_file(*path, discovery))
        co_return;
    published.set(*path, std::move(discovery));

    for (;;) {
        // Each connection runs in its own strand: the stream's timers and operations never overlap.
        tcp::socket socket = co_await acceptor.async_accept(asio::make_strand(executor), asio::use_awaitable);
        auto connection = socket.get_executor();
        asio::co_spawn(connection, serve(std::move(socket), forward, *token), [](const std::exception_ptr&) {
            // A connection that fails ends alone; the others go on.
        });
    }
}

} // namespace

void start(asio::io_context& context, Forward forward, PublishedDiscovery& published) {
    asio::co_spawn(context, run(std::move(forward), published), [](const std::exception_ptr&) {
        // The bridge could not start or stopped accepting; the editor and its tool server go on.
    });
}

} // namespace ulo::bridge
