#pragma once

#include "base/asio_prelude.hpp"

#include <boost/asio/ip/tcp.hpp>
#include <cstdint>
#include <expected>
#include <span>
#include <string>

namespace ulo::mcp_http {

// The ports agents try first: the default one, then nine more.
inline constexpr std::uint16_t default_port = 20514;
inline constexpr std::uint16_t preferred_port_count = 10;

// A listener on 127.0.0.1 at the first of `preferred` that can be bound, else at a port the system
// chooses. Fails only when even that cannot be bound.
std::expected<boost::asio::ip::tcp::acceptor, std::string>
bind_loopback_listener(const boost::asio::any_io_executor& executor,
                       std::span<const std::uint16_t> preferred);

} // namespace ulo::mcp_http
