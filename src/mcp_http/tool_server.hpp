#pragma once

#include "base/asio_prelude.hpp"
#include "bridge/request_forwarding.hpp"
#include "mcp_http/mcp_http_state.hpp"

#include <boost/asio/io_context.hpp>
#include <string>

namespace ulo::mcp_http {

// Starts the tool server as a task on `context` and returns at once: MCP (JSON-RPC 2.0) over HTTP
// POST at /mcp on 127.0.0.1, on the first free preferred port or else one the system chooses,
// which is stored in `state` once bound. Tool requests are carried into the page through `forward`.
// A failure to start leaves the host running without a tool server.
void start(boost::asio::io_context& context, McpHttpState& state, bridge::Forward forward,
           std::string server_version);

} // namespace ulo::mcp_http
