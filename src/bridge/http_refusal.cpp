// Holds HTTP code, which is slow to compile: keep other code out of this file.

#include "http_refusal.hpp"

#include "bridge/peer_user.hpp"

#include <array>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/http/write.hpp>

namespace ulo::bridge {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

// How long the rest of a refused request is read and dropped.
constexpr std::chrono::seconds discard_limit{5};

} // namespace

std::optional<HttpRefusal> refusal_for_read_error(const beast::error_code& error) {
    if (error.category() != beast::error_code(http::error::bad_method).category())
        return std::nullopt; // the connection failed, closed or timed out
    switch (static_cast<http::error>(error.value())) {
    case http::error::header_limit:
        return HttpRefusal{http::status::request_header_fields_too_large, "request header fields too large"};
    case http::error::body_limit:
        return HttpRefusal{http::status::payload_too_large, "request body too large"};
    case http::error::bad_line_ending:
    case http::error::bad_method:
    case http::error::bad_target:
    case http::error::bad_version:
    case http::error::bad_status:
    case http::error::bad_reason:
    case http::error::bad_field:
    case http::error::bad_value:
    case http::error::bad_content_length:
    case http::error::bad_transfer_encoding:
    case http::error::bad_chunk:
    case http::error::bad_chunk_extension:
    case http::error::bad_obs_fold:
        return HttpRefusal{http::status::bad_request, "bad request"};
    default:
        return std::nullopt; // the stream ended before a whole request
    }
}

asio::awaitable<void> refuse_and_close(beast::tcp_stream& stream, HttpRefusal refusal, unsigned version) {
    http::response<http::string_body> response{refusal.status, version};
    response.set(http::field::content_type, "text/plain; charset=utf-8");
    response.keep_alive(false);
    response.body() = refusal.text;
    response.prepare_payload();
    beast::error_code error;
    stream.expires_after(discard_limit);
    co_await http::async_write(stream, response, asio::redirect_error(asio::use_awaitable, error));
    if (error)
        co_return;
    stream.socket().shutdown(tcp::socket::shutdown_send, error);
    std::array<char, 65536> sink{};
    while (!error)
        co_await stream.async_read_some(asio::buffer(sink), asio::redirect_error(asio::use_awaitable, error));
}

void refuse_other_user(tcp::socket socket, ConnectionLease lease) {
    auto executor = socket.get_executor();
    asio::co_spawn(
        executor,
        [](tcp::socket socket, ConnectionLease lease) -> asio::awaitable<void> {
            beast::tcp_stream stream(std::move(socket));
            lease.on_close_for_room([&stream] { stream.close(); });
            co_await refuse_and_close(stream, HttpRefusal{http::status::forbidden, other_user_refusal}, 11);
            lease.on_close_for_room(nullptr);
        }(std::move(socket), std::move(lease)),
        [](const std::exception_ptr&) {
            // A refused connection that fails ends alone.
        });
}

} // namespace ulo::bridge
