#pragma once

#include <optional>
#include <string_view>

namespace ulo::mcp_http {

// A page on another site could otherwise reach the tool server through the user's browser: the
// Host header must name this machine, and so must the Origin header when there is one (clients
// that are not browsers send none). Returns the refusal's text, or nothing when the request passes.
std::optional<std::string_view> security_check(std::optional<std::string_view> host,
                                               std::optional<std::string_view> origin);

// A browser may send some requests to another site without asking first, but never one that says
// it carries JSON: a body must be declared application/json (parameters such as a charset may
// follow). Returns the refusal's text, or nothing when the request passes.
std::optional<std::string_view> json_content_refusal(std::optional<std::string_view> content_type);

} // namespace ulo::mcp_http
