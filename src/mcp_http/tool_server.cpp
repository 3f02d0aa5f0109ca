// The tool server's HTTP side. It holds the HTTP code, which is slow to compile: keep other code
// out of this file.

#include "tool_server.hpp"

#include "base/diagnostic_log.hpp"
#include "base/freed_memory.hpp"
#include "bridge/accept_loop.hpp"
#include "bridge/body_budget.hpp"
#include "bridge/http_refusal.hpp"
#include "mcp_http/json_rpc.hpp"
#include "mcp_http/mcp_endpoint.hpp"
#include "mcp_http/port_choice.hpp"
#include "mcp_http/security_check.hpp"

#include <array>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/redirect_error.hpp>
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
// After a request with a body beyond this, the memory it freed is handed back to the system.
constexpr std::uint64_t large_body = 1024 * 1024;
constexpr std::string_view path = "/mcp";
constexpr std::string_view log_prefix = "mcp http";

struct Server {
    bridge::Forward forward;
    std::string version;
    bridge::ServerLimits limits;
    bridge::BodyBudget budget;
};

constexpr bridge::HttpRefusal over_budget{http::status::service_unavailable,
                                          "the editor is busy: too much request data at once"};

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

// Takes the request: its body goes on to be read and forwarded without a copy, and is freed once
// the answer is ready.
asio::awaitable<Response> answer_post(http::request<http::string_body> request, const Server& server) {
    if (const auto refusal =
            security_check(header(request, http::field::host), header(request, http::field::origin)))
        co_return plain_text(http::status::forbidden, *refusal, request.version());
    if (const auto refusal = json_content_refusal(header(request, http::field::content_type)))
        co_return plain_text(http::status::unsupported_media_type, *refusal, request.version());
    auto envelope = co_await mcp_http::answer_post(std::move(request.body()), server.forward, server.version);
    if (!envelope)
        co_return Response{http::status::accepted, request.version()};
    Response response{http::status::ok, request.version()};
    response.set(http::field::content_type, "application/json");
    response.body() = envelope->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    co_return response;
}

// Waits for the next request on a kept-alive connection, which may stay silent for the idle limit.
asio::awaitable<beast::error_code> await_next_request(beast::tcp_stream& stream, beast::flat_buffer& buffer,
                                                      const bridge::ServerLimits& limits) {
    beast::error_code error;
    if (buffer.size() > 0)
        co_return error; // the client sent it right behind the last one
    stream.expires_after(limits.idle_limit);
    const std::size_t got = co_await stream.async_read_some(buffer.prepare(4096),
                                                            asio::redirect_error(asio::use_awaitable, error));
    buffer.commit(got);
    co_return error;
}

// Ends a connection whose request could not be read, answering it when it was malformed or too large.
asio::awaitable<void> end_unreadable(beast::tcp_stream& stream, const beast::error_code& error,
                                     unsigned version) {
    if (const auto refusal = bridge::refusal_for_read_error(error))
        co_await bridge::refuse_and_close(stream, *refusal, version);
}

asio::awaitable<void> serve_connection(tcp::socket socket, bridge::ConnectionLease lease,
                                       std::shared_ptr<const Server> server) {
    const bridge::ServerLimits& limits = server->limits;
    beast::tcp_stream stream(std::move(socket));
    lease.on_close_for_room([&stream] { stream.close(); });
    beast::flat_buffer buffer;
    for (bool first = true;; first = false) {
        lease.set_waiting_on_client(true);
        beast::error_code error;
        if (!first && (error = co_await await_next_request(stream, buffer, limits)))
            co_return; // the client is done with the connection, or went quiet
        http::request_parser<http::string_body> parser;
        parser.body_limit(body_limit);
        // Once a request has begun, its head must arrive in time however slowly it trickles in.
        stream.expires_after(limits.header_limit);
        co_await http::async_read_header(stream, buffer, parser,
                                         asio::redirect_error(asio::use_awaitable, error));
        if (error)
            co_return co_await end_unreadable(stream, error, 11);
        const auto& head = parser.get();

        Response response;
        bool keep_alive = head.keep_alive();
        const auto verb = head.method();
        bool large = false;
        // The body's memory counts against the server's budget from its declared length on, or as it
        // grows when it comes in chunks, until the request is answered.
        bridge::BodyBudget::Share share = server->budget.share();
        if (route_of(head) == path && head.method() == http::verb::post) {
            if (const auto declared = parser.content_length(); declared && !share.grow_to(*declared))
                co_return co_await bridge::refuse_and_close(stream, over_budget, head.version());
            // A body may take long as a whole, but it must keep coming.
            while (!error && !parser.is_done()) {
                stream.expires_after(limits.idle_limit);
                co_await http::async_read_some(stream, buffer, parser,
                                               asio::redirect_error(asio::use_awaitable, error));
                if (!error && !share.grow_to(parser.get().body().capacity()))
                    co_return co_await bridge::refuse_and_close(stream, over_budget, head.version());
            }
            if (error)
                co_return co_await end_unreadable(stream, error, head.version());
            lease.set_waiting_on_client(false);
            // The page may take its time with a tool call; the forwarding bounds that wait itself.
            stream.expires_never();
            large = parser.get().body().size() > large_body;
            response = co_await answer_post(parser.release(), *server);
        } else {
            response = answer_without_body(head);
            // A body left unread would be taken for the next request.
            keep_alive = keep_alive && parser.is_done();
            if (head.method() == http::verb::head) {
                response.prepare_payload();
                response.body().clear();
            }
        }
        lease.set_waiting_on_client(false);
        response.keep_alive(keep_alive);
        if (verb != http::verb::head)
            response.prepare_payload();
        stream.expires_after(limits.idle_limit);
        co_await http::async_write(stream, response, asio::redirect_error(asio::use_awaitable, error));
        if (large)
            give_back_freed_memory();
        if (error)
            co_return;
        if (!keep_alive) {
            stream.socket().shutdown(tcp::socket::shutdown_send, error);
            co_return;
        }
    }
}

void log_failed_start(const std::string& detail) {
    write_log(LogTarget::tool_server, LogLevel::error, "mcp http server failed to start: " + detail);
}

// Binds the listener and records its port; nothing, after logging why, when there is none.
std::optional<tcp::acceptor> open_listener(const asio::any_io_executor& executor, McpHttpState& state) {
    std::array<std::uint16_t, preferred_port_count> preferred{};
    std::iota(preferred.begin(), preferred.end(), default_port);
    auto listener = bind_loopback_listener(executor, preferred);
    if (!listener) {
        log_failed_start(listener.error()); // no tool server this run; `mcp_endpoint` answers null
        return std::nullopt;
    }
    boost::system::error_code error;
    const std::uint16_t port = listener->local_endpoint(error).port();
    if (error) {
        log_failed_start(error.message());
        return std::nullopt;
    }
    {
        const std::lock_guard lock(state.mutex);
        state.port = port;
    }
    write_log(LogTarget::tool_server, LogLevel::info,
              std::string(log_prefix) + ": http://127.0.0.1:" + std::to_string(port) + "/mcp");
    return std::move(*listener);
}

} // namespace

void start(asio::io_context& context, McpHttpState& state, bridge::Forward forward,
           std::string server_version, bridge::PublishedDiscovery& published) {
    // Binding runs on the runtime like the serving, so start-up does not wait for it.
    asio::post(context, [&context, &state, &published, forward = std::move(forward),
                         server_version = std::move(server_version)]() mutable {
        try {
            if (auto listener = open_listener(context.get_executor(), state)) {
                publish_endpoint(listener->local_endpoint().port(), published);
                serve_on(std::move(*listener), std::move(forward), std::move(server_version),
                         bridge::default_server_limits, bridge::own_user_only());
            }
        } catch (...) {
            // The editor goes on without the tool server.
            log_failed_start(failure_text(std::current_exception()));
        }
    });
}

void serve_on(tcp::acceptor listener, bridge::Forward forward, std::string server_version,
              const bridge::ServerLimits& limits, bridge::PeerFilter peers) {
    auto server = std::make_shared<const Server>(Server{std::move(forward), std::move(server_version), limits,
                                                        bridge::BodyBudget(limits.body_budget)});
    bridge::spawn_accept_loop(
        std::move(listener), limits, LogTarget::tool_server, std::string(log_prefix),
        [server](tcp::socket socket, bridge::ConnectionLease lease) {
            auto connection = socket.get_executor();
            asio::co_spawn(connection, serve_connection(std::move(socket), std::move(lease), server),
                           [](const std::exception_ptr&) {
                               // A connection that fails ends alone; the others go on.
                           });
        },
        std::move(peers));
}

} // namespace ulo::mcp_http
