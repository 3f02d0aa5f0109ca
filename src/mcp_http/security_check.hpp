#pragma once

#include <optional>
#include <string_view>

namespace ulo::mcp_http {

// A page on another site could otherwise reach the tool server through the user's browser: the
// Host header must name this machine, and so must the Origin header when there is one (clients
// that are not browsers send none). Returns the refusal's text, or nothing when the request passes.
std::optional<std::string_view> security_check(std::optional<std::string_view> host,
                                               std::optional<std::string_view> origin);

} // namespace ulo::mcp_http
