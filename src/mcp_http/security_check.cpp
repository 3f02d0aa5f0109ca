#include "security_check.hpp"

#include "base/local_host.hpp"

namespace ulo::mcp_http {

std::optional<std::string_view> security_check(std::optional<std::string_view> host,
                                               std::optional<std::string_view> origin) {
    if (!host || !is_visible_ascii(*host) || !is_local_host(*host))
        return "host header must be local";
    if (origin && (!is_visible_ascii(*origin) || !is_local_host(*origin)))
        return "origin not allowed";
    return std::nullopt;
}

} // namespace ulo::mcp_http
