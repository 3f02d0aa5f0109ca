#pragma once

#include "base/asio_prelude.hpp"
#include "base/diagnostic_log.hpp"
#include "bridge/connection_table.hpp"
#include "bridge/peer_user.hpp"
#include "bridge/server_limits.hpp"

#include <boost/asio/ip/tcp.hpp>
#include <functional>
#include <string>

namespace ulo::bridge {

// Starts serving one accepted connection; the socket's executor is the connection's own strand.
using ServeConnection = std::function<void(boost::asio::ip::tcp::socket socket, ConnectionLease lease)>;

// Accepts connections on `listener` as a task on its executor, for as long as the listener is
// open, each on its own strand and within the limits' connection cap. A failing accept (the
// process out of descriptors, a connection reset before it was taken) is logged as
// "{log_prefix}: accept failed: {detail}" and accepting goes on after the limits' retry delay;
// only a failure of the task itself ends it ("{log_prefix}: accepting stopped: {detail}").
// A connection that `peers` does not let through (a program of another user) is answered 403
// with `other_user_refusal` and closed; nothing it sends is read.
void spawn_accept_loop(boost::asio::ip::tcp::acceptor listener, ServerLimits limits, LogTarget log_target,
                       std::string log_prefix, ServeConnection serve, PeerFilter peers);

} // namespace ulo::bridge
