#pragma once

#include <cstdint>
#include <mutex>
#include <optional>

namespace ulo::mcp_http {

// The tool server's port, absent until it is bound.
struct McpHttpState {
    std::mutex mutex;
    std::optional<std::uint16_t> port;
};

} // namespace ulo::mcp_http
