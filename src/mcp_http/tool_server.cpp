// The tool server's HTTP side. It holds the HTTP code, which is slow to compile: keep other code
// out of this file.

#include "tool_server.hpp"

#include "mcp_http/json_rpc.hpp"
#include "mcp_http/port_choice.hpp"
#include "mcp_http/security_check.hpp"

#include <array>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <numeric>

namespace ulo::mcp_http {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

// The whole body is read into memory before it is parsed.
constexpr std::uint64_t body_limit = 32 * 1024 * 1024;
// How long the rest of a refused oversized body is read and dropped, so that the client sees the
// refusal instead of a reset connection.
constexpr std::chrono::seconds discard_limit{5};
constexpr std::string_view path = "/mcp";

struct Server {
    bridge::Forward forward;
    std::string version;
};

using Response = http::response<http::string_body>;

Response plain_text(http::status status, std::string_view text, unsigned version) {
    Response response{status, version};
    response.set(http::field::content_type, "text/plain; charset=utf-8");
    response.body() = text;
    return response;
}

std::optional<std::string_view> header(const http::request<http::string_body>& request, http::field field) {
    const auto it = request.find(field);
    if (it == request.end())
        return std::nullopt;
    return std::string_view(it->value().data(), it->value().size());
}

// The target without its query.
std::string_view route_of(const http::request<http::string_body>& request) {
    const std::string_view target(request.target().data(), request.target().size());
    return target.substr(0, target.find('?'));
}

// Anything but POST /mcp, which needs no body to be answered.
Response answer_without_body(const http::request<http::string_body>& request) {
    if (route_of(request) != path)
        return plain_text(http::status::not_found, "not found", request.version());
    Response response = plain_text(http::status::method_not_allowed, "", request.version());
    response.set(http::field::allow, "POST");
    const auto verb = request.method();
    if (verb == http::verb::get || verb == http::verb::head || verb == http::verb::delete_)
        response.body() = "POST /mcp only";
    else
        response.body() = "method not allowed";
    return response;
}

asio::awaitable<Response> answer_post(const http::request<http::string_body>& request, const Server& server) {
    if (const auto refusal =
            security_check(header(request, http::field::host), header(request, http::field::origin)))
        co_return plain_text(http::status::forbidden, *refusal, request.version());
    auto envelope = co_await mcp_http::answer_post(request.body(), server.forward, server.version);
    if (!envelope)
        co_return Response{http::status::accepted, request.version()};
    Response response{http::status::ok, request.version()};
    response.set(http::field::content_type, "application/json");
    response.body() = envelope->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    co_return response;
}

// Sends the refusal of an oversized body, then drops what the client still sends.
asio::awaitable<void> refuse_oversized(beast::tcp_stream& stream, unsigned version) {
    Response response = plain_text(http::status::payload_too_large, "request body too large", version);
    response.keep_alive(false);
    response.prepare_payload();
    co_await http::async_write(stream, response, asio::use_awaitable);
    beast::error_code error;
    stream.socket().shutdown(tcp::socket::shutdown_send, error);
    stream.expires_after(discard_limit);
    std::array<char, 65536> sink{};
    while (!error)
        co_await stream.async_read_some(asio::buffer(sink), asio::redirect_error(asio::use_awaitable, error));
}

asio::awaitable<void> serve(tcp::socket socket, std::shared_ptr<const Server> server) {
    beast::tcp_stream stream(std::move(socket));
    beast::flat_buffer buffer;
    for (;;) {
        http::request_parser<http::string_body> parser;
        parser.body_limit(body_limit);
        beast::error_code error;
        co_await http::async_read_header(stream, buffer, parser,
                                         asio::redirect_error(asio::use_awaitable, error));
        if (error == http::error::body_limit)
            co_return co_await refuse_oversized(stream, 11);
        if (error)
            co_return; // the client closed the connection or sent no HTTP
        const auto& head = parser.get();

        Response response;
        bool keep_alive = head.keep_alive();
        if (route_of(head) == path && head.method() == http::verb::post) {
            if (!parser.is_done())
                co_await http::async_read(stream, buffer, parser,
                                          asio::redirect_error(asio::use_awaitable, error));
            if (error == http::error::body_limit)
                co_return co_await refuse_oversized(stream, head.version());
            if (error)
                co_return;
            response = co_await answer_post(parser.get(), *server);
        } else {
            response = answer_without_body(head);
            // A body left unread would be taken for the next request.
            keep_alive = keep_alive && parser.is_done();
            if (head.method() == http::verb::head) {
                response.prepare_payload();
                response.body().clear();
            }
        }
        response.keep_alive(keep_alive);
        if (head.method() != http::verb::head)
            response.prepare_payload();
        co_await http::async_write(stream, response, asio::use_awaitable);
        if (!keep_alive) {
            stream.socket().shutdown(tcp::socket::shutdown_send, error);
            co_return;
        }
    }
}

asio::awaitable<void> run(McpHttpState& state, std::shared_ptr<const Server> server) {
    auto executor = co_await asio::this_coro::executor;
    std::array<std::uint16_t, preferred_port_count> preferred{};
    std::iota(preferred.begin(), preferred.end(), default_port);
    auto listener = bind_loopback_listener(executor, preferred);
    if (!listener)
        co_return; // no tool server this run; `mcp_endpoint` answers null
    {
        const std::lock_guard lock(state.mutex);
        state.port = listener->local_endpoint().port();
    }
    for (;;) {
        // Each connection runs in its own strand: the stream's timers and operations never overlap.
        tcp::socket socket =
            co_await listener->async_accept(asio::make_strand(executor), asio::use_awaitable);
        auto connection = socket.get_executor();
        asio::co_spawn(connection, serve(std::move(socket), server), [](const std::exception_ptr&) {
            // A connection that fails ends alone; the others go on.
        });
    }
}

} // namespace

void start(asio::io_context& context, McpHttpState& state, bridge::Forward forward,
           std::string server_version) {
    auto server = std::make_shared<const Server>(Server{std::move(forward), std::move(server_version)});
    asio::co_spawn(context, run(state, std::move(server)), [](const std::exception_ptr&) {
        // Serving stopped; the port stays recorded and the editor goes on without the tool server.
    });
}

} // namespace ulo::mcp_http
