#include "mcp_endpoint.hpp"

#include "base/diagnostic_log.hpp"
#include "mcp_http/port_choice.hpp"

#include <unistd.h>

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

nlohmann::json endpoint_record(std::int64_t pid, std::uint16_t port) {
    return {{"pid", pid}, {"port", port}, {"url", "http://127.0.0.1:" + std::to_string(port) + "/mcp"}};
}

void publish_endpoint(std::uint16_t port, bridge::PublishedDiscovery& published) {
    const auto path = bridge::discovery_file(endpoint_file_name);
    if (!path)
        return;
    nlohmann::json record = endpoint_record(::getpid(), port);
    if (const auto written = bridge::write_discovery_file(*path, record); !written) {
        write_log(LogTarget::tool_server, LogLevel::warning,
                  "mcp http: endpoint file not written: " + written.error());
        return;
    }
    published.add(*path, std::move(record));
}

} // namespace ulo::mcp_http
