#include "mcp_endpoint.hpp"

#include "mcp_http/port_choice.hpp"

namespace ulo::mcp_http {
namespace {

// A development build registers its server under another name so that it never replaces the
// released editor's registration. Fixed when the application is built.
constexpr bool development_build = false;

} // namespace

nlohmann::json mcp_endpoint(std::optional<std::uint16_t> port) {
    if (!port)
        return nullptr;
    return {
        {"defaultPort", *port == default_port},
        {"dev", development_build},
        {"port", *port},
        {"url", "http://127.0.0.1:" + std::to_string(*port) + "/mcp"},
    };
}

} // namespace ulo::mcp_http
