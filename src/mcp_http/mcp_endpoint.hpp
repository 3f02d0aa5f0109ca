#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

namespace ulo::mcp_http {

// Where the tool server listens, for the agent-registration page: {"defaultPort", "dev", "port",
// "url"} (keys sorted), or null while the server has no port.
nlohmann::json mcp_endpoint(std::optional<std::uint16_t> port);

} // namespace ulo::mcp_http
