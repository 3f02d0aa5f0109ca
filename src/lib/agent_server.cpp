/*
 * Carries requests from the bridge and the tool server into the page, and the page's answers back.
 * Both servers get a forwarding function that emits each request as an event. The page then
 * reports progress through `mcp_started` and answers through `mcp_respond`, and both pass the
 * request's id to the same `state.bridge` that forwarding uses. The callbacks hold references to
 * `state` and `app`, so both must outlive the servers and the dispatcher.
 */
#include "agent_server.hpp"

#include "bridge/answer_wait.hpp"
#include "bridge/discovery_upkeep.hpp"
#include "bridge/request_forwarding.hpp"
#include "bridge/websocket_bridge.hpp"
#include "config/shell_configuration.hpp"
#include "lib/desktop_extension.hpp"
#include "mcp_http/mcp_endpoint.hpp"
#include "mcp_http/tool_server.hpp"

namespace ulo {
namespace {

// The application is looked up on each call, not when the emitter is built, so an emitter made
// before the window exists starts working once `app` is filled. Until then a call returns the
// error text.
bridge::RequestEmitter page_request_emitter(AppHandle& app) {
    return [&app](std::string payload_json) -> std::expected<void, std::string> {
        platform::Application* application = app.get();
        if (application == nullptr)
            return std::unexpected("the application window is not available");
        application->emit_json_text(bridge::request_event, std::move(payload_json));
        return {};
    };
}

bridge::Forward page_forward(HostState& state, AppHandle& app) {
    return [&state, emit = page_request_emitter(app)](std::string method, bridge::RequestParams params) {
        // The wait depends on the method and its parameters, so it must be worked out before both
        // are moved into `forward`.
        const auto wait = bridge::answer_wait_for(method, params.value);
        return bridge::forward(state.bridge, emit, std::move(method), std::move(params), wait);
    };
}

} // namespace

void start_agent_servers(AsyncRuntime& runtime, HostState& state, AppHandle& app,
                         bridge::PublishedDiscovery& discovery) {
    bridge::start(runtime.context(), page_forward(state, app), discovery);
    mcp_http::start(runtime.context(), state.mcp_http, page_forward(state, app), std::string(app_version),
                    discovery);
    bridge::keep_discovery_files(runtime.context(), discovery);
}

void set_page_request_listener(HostState& state, AppHandle& app, bool listening) {
    // Turning listening off hands over an empty emitter together with the flag.
    bridge::set_page_listening(state.bridge, listening ? page_request_emitter(app) : nullptr, listening);
}

void register_agent_server_commands(Dispatcher& dispatcher, HostState& state) {
    dispatcher.add("mcp_respond",
                   [&state](const CommandArgs& args, const std::shared_ptr<platform::Reply>& reply) {
                       auto values = extract(args, U64{"id"}, AnyJson{"response"});
                       if (!values)
                           return reply->reject(values.error());
                       // The names refer into `values`, which is not const here, so the response
                       // can be moved out instead of copied.
                       auto& [id, response] = *values;
                       bridge::respond(state.bridge, id, std::move(response));
                       reply->resolve(nullptr);
                   });
    dispatcher.add("mcp_started",
                   [&state](const CommandArgs& args, const std::shared_ptr<platform::Reply>& reply) {
                       auto values = extract(args, U64{"id"}, OptionalU64{"workBytes"});
                       if (!values)
                           return reply->reject(values.error());
                       const auto& [id, work_bytes] = *values;
                       // A missing or null `workBytes` is noted as 0.
                       bridge::note_started(state.bridge, id, work_bytes.value_or(0));
                       reply->resolve(nullptr);
                   });
    dispatcher.add("mcp_endpoint",
                   [&state](const CommandArgs&, const std::shared_ptr<platform::Reply>& reply) {
                       std::optional<std::uint16_t> port;
                       {
                           // The port is copied under the lock and the answer is built after its
                           // release, so the mutex is not held while the reply is resolved. The
                           // port may still be empty at that point.
                           const std::lock_guard lock(state.mcp_http.mutex);
                           port = state.mcp_http.port;
                       }
                       reply->resolve(nlohmann::ordered_json(mcp_http::mcp_endpoint(port)));
                   });
    // The handler shares ownership of this one installer, so every `install_mcpb` call reaches the
    // same object.
    auto installer = std::make_shared<DesktopExtensionInstaller>(&platform::open_with_desktop);
    dispatcher.add("install_mcpb",
                   [installer](const CommandArgs&, const std::shared_ptr<platform::Reply>& reply) {
                       settle(*reply, installer->install(platform::resource_folder()));
                   });
}

} // namespace ulo
