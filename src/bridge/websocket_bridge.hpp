#pragma once

#include "base/asio_prelude.hpp"
#include "bridge/discovery_file.hpp"
#include "bridge/peer_user.hpp"
#include "bridge/request_forwarding.hpp"
#include "bridge/server_limits.hpp"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <string>

namespace ulo::bridge {

// Starts the WebSocket bridge as a task on `context` and returns at once. The bridge listens on
// 127.0.0.1 at a port the system chooses and publishes that port with a fresh token in the
// discovery file; a client sends {id?, method, params?} text frames, which are carried into the
// page through `forward`. A failure to start leaves the host running without a bridge.
void start(boost::asio::io_context& context, Forward forward, PublishedDiscovery& published);

// Serves the bridge on a listener that is already bound, to clients that know `token`, within
// `limits`, for as long as the listener's executor runs: what `start` does once it has published
// the discovery file. Only peers that `peers` lets through are served (`start` lets through
// programs of this user only).
void serve_on(boost::asio::ip::tcp::acceptor listener, Forward forward, std::string token,
              const ServerLimits& limits, PeerFilter peers = own_user_only());

} // namespace ulo::bridge
