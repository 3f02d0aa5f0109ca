#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>

namespace ulo::bridge {

// How long the loopback servers (the tool server and the WebSocket bridge) wait on their clients
// and how many connections each keeps open, so that clients that stall cannot hold the host's
// descriptors and memory for good.
struct ServerLimits {
    // From accepting a connection, or from the first byte of a later request on it, until the
    // request's head (request line and header fields) has fully arrived.
    std::chrono::milliseconds header_limit;
    // The longest silence of a client: between requests on a kept-alive connection, within a body
    // that stops arriving, on a WebSocket that answers no ping; and the longest wait for a client
    // to take an answer. Never counted while the editor is working on a client's request.
    std::chrono::milliseconds idle_limit;
    // Open connections per server. At the cap a new connection takes the place of the oldest one
    // that is waiting on its client; when every one is busy the new one is closed at once.
    std::size_t connection_cap;
    // The pause after a failed accept (such as running out of descriptors), so that the loop
    // does not spin while the cause lasts.
    std::chrono::milliseconds accept_retry_delay;
    // The request bodies (WebSocket messages for the bridge) held in memory at once over all of a
    // server's connections. A request that would go beyond it is answered 503 and its connection
    // closed. Each single request stays within its own size limit (32 MiB).
    std::uint64_t body_budget = 96ull * 1024 * 1024;
};

inline constexpr ServerLimits default_server_limits{
    .header_limit = std::chrono::seconds(10),
    .idle_limit = std::chrono::seconds(60),
    .connection_cap = 128,
    .accept_retry_delay = std::chrono::milliseconds(100),
};

} // namespace ulo::bridge
