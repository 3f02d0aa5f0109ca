#pragma once

#include "base/asio_prelude.hpp"
#include "bridge/connection_table.hpp"

#include <boost/asio/awaitable.hpp>
#include <boost/beast/core/error.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/status.hpp>
#include <optional>
#include <string_view>

namespace ulo::bridge {

// The loopback servers' answer to a request they cannot take: a status and its plain-text body.
struct HttpRefusal {
    boost::beast::http::status status;
    std::string_view text;
};

// What answers a request that could not be read: 400 for malformed HTTP, 431 for a head over the
// size limit, 413 for a body over it. Nothing when the client went away or was too slow: that
// connection just ends.
std::optional<HttpRefusal> refusal_for_read_error(const boost::beast::error_code& error);

// Sends the refusal and ends the connection. What the client still sends is read and dropped for
// a few seconds, so that it sees the answer instead of a reset connection. Never throws.
boost::asio::awaitable<void> refuse_and_close(boost::beast::tcp_stream& stream, HttpRefusal refusal,
                                              unsigned version);

// Answers a connection from a program of another user with 403 at once, without parsing anything
// it sends, and ends it; it keeps its place in the connection table until then.
void refuse_other_user(boost::asio::ip::tcp::socket socket, ConnectionLease lease);

} // namespace ulo::bridge
