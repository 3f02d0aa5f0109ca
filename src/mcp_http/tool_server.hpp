#pragma once

#include "base/asio_prelude.hpp"
#include "bridge/discovery_file.hpp"
#include "bridge/peer_user.hpp"
#include "bridge/request_forwarding.hpp"
#include "bridge/server_limits.hpp"
#include "mcp_http/mcp_http_state.hpp"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <string>

namespace ulo::mcp_http {

// Starts the tool server as a task on `context` and returns at once: MCP (JSON-RPC 2.0) over HTTP
// POST at /mcp on 127.0.0.1, on the first free preferred port or else one the system chooses,
// which is stored in `state` once bound and published in the endpoint file (recorded in `published`
// for its removal at exit). Tool requests are carried into the page through `forward`. A failure to
// start leaves the host running without a tool server.
void start(boost::asio::io_context& context, McpHttpState& state, bridge::Forward forward,
           std::string server_version, bridge::PublishedDiscovery& published);

// Serves the tool server on a listener that is already bound, within `limits`, for as long as the
// listener's executor runs: what `start` does once it has its port. Only peers that `peers` lets
// through are served (`start` lets through programs of this user only).
void serve_on(boost::asio::ip::tcp::acceptor listener, bridge::Forward forward, std::string server_version,
              const bridge::ServerLimits& limits, bridge::PeerFilter peers = bridge::own_user_only());

} // namespace ulo::mcp_http
