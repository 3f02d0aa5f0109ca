#pragma once

#include "bridge/discovery_file.hpp"
#include "lib/app_handle.hpp"
#include "lib/async_runtime.hpp"
#include "lib/dispatcher.hpp"
#include "lib/host_state.hpp"

namespace ulo {

// The agents' ways into the editor, wired into the host: the WebSocket bridge and the tool server,
// whose requests are carried into the page, and the commands through which the page answers them
// and the registration page finds and installs the server.

// Starts the bridge and then the tool server on the runtime (windowed mode); returns at once.
void start_agent_servers(AsyncRuntime& runtime, HostState& state, AppHandle& app,
                         bridge::PublishedDiscovery& discovery);

// Whether the page listens to forwarded requests; requests wait until it does (within their time).
void set_page_request_listener(HostState& state, AppHandle& app, bool listening);

// `mcp_respond`, `mcp_started`, `mcp_endpoint` and `install_mcpb`.
void register_agent_server_commands(Dispatcher& dispatcher, HostState& state);

} // namespace ulo
