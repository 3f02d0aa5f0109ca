#include "agent_server.hpp"

#include "bridge/request_forwarding.hpp"
#include "bridge/websocket_bridge.hpp"
#include "config/shell_configuration.hpp"
#include "lib/desktop_extension.hpp"
#include "mcp_http/mcp_endpoint.hpp"
#include "mcp_http/tool_server.hpp"

namespace ulo {
namespace {

bridge::RequestEmitter page_request_emitter(AppHandle& app) {
    return [&app](const nlohmann::json& request) -> std::expected<void, std::string> {
        platform::Application* application = app.get();
        if (application == nullptr)
            return std::unexpected("the application window is not available");
        application->emit(bridge::request_event, nlohmann::ordered_json(request));
        return {};
    };
}

bridge::Forward page_forward(HostState& state, AppHandle& app) {
    return [&state, emit = page_request_emitter(app)](std::string method, nlohmann::json params) {
        return bridge::forward(state.bridge, emit, std::move(method), std::move(params));
    };
}

std::expected<bool, std::string> read_flag(const CommandArgs& args, std::string_view key) {
    const nlohmann::json* value = args.find(key);
    if (value == nullptr)
        return std::unexpected(args.missing(key));
    if (!value->is_boolean())
        return std::unexpected(
            args.invalid(key, "invalid type: " + describe_json_value(*value) + ", expected a boolean"));
    return value->get<bool>();
}

} // namespace

void start_agent_servers(AsyncRuntime& runtime, HostState& state, AppHandle& app,
                         bridge::PublishedDiscovery& discovery) {
    bridge::start(runtime.context(), page_forward(state, app), discovery);
    mcp_http::start(runtime.context(), state.mcp_http, page_forward(state, app), std::string(app_version));
}

void forget_page_listener(HostState& state) {
    bridge::set_page_listening(state.bridge, nullptr, false);
}

void register_agent_server_commands(Dispatcher& dispatcher, HostState& state, AppHandle& app) {
    dispatcher.add("mcp_respond",
                   [&state](const CommandArgs& args, const std::shared_ptr<platform::Reply>& reply) {
                       auto values = extract(args, U64{"id"}, AnyJson{"response"});
                       if (!values)
                           return reply->reject(values.error());
                       auto& [id, response] = *values;
                       bridge::respond(state.bridge, id, std::move(response));
                       reply->resolve(nullptr);
                   });
    // The page says whether its request listener is in place; requests wait for it.
    dispatcher.add("mcp_listening",
                   [&state, &app](const CommandArgs& args, const std::shared_ptr<platform::Reply>& reply) {
                       auto listening = read_flag(args, "listening");
                       if (!listening)
                           return reply->reject(listening.error());
                       bridge::set_page_listening(state.bridge, page_request_emitter(app), *listening);
                       reply->resolve(nullptr);
                   });
    dispatcher.add("mcp_endpoint",
                   [&state](const CommandArgs&, const std::shared_ptr<platform::Reply>& reply) {
                       std::optional<std::uint16_t> port;
                       {
                           const std::lock_guard lock(state.mcp_http.mutex);
                           port = state.mcp_http.port;
                       }
                       reply->resolve(nlohmann::ordered_json(mcp_http::mcp_endpoint(port)));
                   });
    auto installer = std::make_shared<DesktopExtensionInstaller>(&platform::open_with_desktop);
    dispatcher.add("install_mcpb",
                   [installer](const CommandArgs&, const std::shared_ptr<platform::Reply>& reply) {
                       settle(*reply, installer->install(platform::resource_folder()));
                   });
}

} // namespace ulo
