#include "startup.hpp"

#include "agent_proc/agent_control.hpp"
#include "batch/command_line.hpp"
#include "batch/usage_text.hpp"
#include "config/shell_configuration.hpp"
#include "lib/agent_commands.hpp"
#include "lib/agent_server.hpp"
#include "lib/app_handle.hpp"
#include "lib/application_spec.hpp"
#include "lib/async_runtime.hpp"
#include "lib/configuration_thread.hpp"
#include "lib/dispatcher.hpp"
#include "lib/host_commands.hpp"
#include "lib/host_state.hpp"
#include "platform/platform.hpp"

#include <iostream>
#include <optional>

namespace ulo {
namespace {

enum class StartMode { windowed, batch };

// Once the event loop is ready: the window shows in windowed mode and stays hidden in batch mode.
void setup(platform::Application& app, StartMode mode) {
    platform::disable_key_cursor_hiding();
    if (mode == StartMode::batch) {
        app.hide_window(main_window_label);
        return;
    }
    // Focus is asked for even when showing failed.
    app.show_window(main_window_label);
    app.focus_window(main_window_label);
}

int fail(const std::string& message, int code) {
    std::cerr << "uloeditor: " << message << '\n';
    return code;
}

} // namespace

std::vector<std::string> process_arguments(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    return args;
}

int run(const std::vector<std::string>& args) {
    batch::ParseResult parsed = batch::parse(args);
    if (const auto* error = std::get_if<batch::CommandLineError>(&parsed))
        return fail(error->message, 2);
    std::optional<batch::BatchArgs> batch_args;
    if (auto* batch = std::get_if<batch::BatchArgs>(&parsed)) {
        if (batch->help) {
            std::cout << batch::usage_text << std::flush;
            return 0;
        }
        batch_args = std::move(*batch);
    }
    const StartMode mode = batch_args ? StartMode::batch : StartMode::windowed;

    // Outlives the runtime: the bridge's task records the discovery file here.
    bridge::PublishedDiscovery discovery;
    AsyncRuntime runtime;
    HostState state(std::move(batch_args),
                    mode == StartMode::windowed ? argv_documents(args) : std::vector<std::string>{});
    AppHandle app_handle;
    Dispatcher dispatcher(&runtime);
    register_host_commands(dispatcher, state, app_handle);
    register_agent_process_commands(dispatcher, state, app_handle, runtime.context().get_executor());

    auto config = build_configuration_on_startup_thread();
    if (!config)
        return fail(config.error(), 101);
    auto description = application_spec(*config);
    if (!description)
        return fail("running the application failed: " + description.error(), 101);

    description->on_command = [&dispatcher](platform::CommandCall call) { dispatcher.handle(call); };
    description->on_ready = [&app_handle, &runtime, &state, &discovery, mode] {
        setup(*app_handle.get(), mode);
        if (mode == StartMode::windowed)
            start_agent_servers(runtime, state, app_handle, discovery);
    };
    description->on_page_replaced = [&state] { forget_page_listener(state); };
    description->on_exit = [&discovery, &state, mode] {
        // Batch mode never publishes a bridge, and another editor's discovery file is not ours.
        if (mode == StartMode::windowed)
            discovery.remove_if_ours();
        // No agent outlives the editor.
        agent_proc::cleanup(state.agents);
    };
    auto created = platform::create_application(std::move(*description));
    if (!created)
        return fail("running the application failed: " + created.error(), 101);
    const std::unique_ptr<platform::Application> app = std::move(*created);
    app_handle.set(app.get());
    const int code = app->run();
    // Tasks still running may reach the application; end them before it goes.
    runtime.stop();
    app_handle.set(nullptr);
    return code;
}

} // namespace ulo
