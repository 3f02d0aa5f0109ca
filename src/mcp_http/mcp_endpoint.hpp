#pragma once

#include "bridge/discovery_file.hpp"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace ulo::mcp_http {

// Where the tool server listens, for the agent-registration page: {"defaultPort", "dev", "port",
// "url"} (keys sorted), or null while the server has no port.
nlohmann::json mcp_endpoint(std::optional<std::uint16_t> port);

// The file through which local programs that cannot ask the editor (the desktop extension's relay)
// find the tool server: `mcp.json` in `.uloeditor` under the home folder, holding {"pid", "port",
// "url"}. Written once the server has its port, removed at exit while it is still ours.
inline constexpr std::string_view endpoint_file_name = "mcp.json";
nlohmann::json endpoint_record(std::int64_t pid, std::uint16_t port);

// Writes this process's endpoint file for `port` and records it in `published`; a failure is
// logged and leaves the server running (such clients then try the first preferred port).
void publish_endpoint(std::uint16_t port, bridge::PublishedDiscovery& published);

} // namespace ulo::mcp_http
