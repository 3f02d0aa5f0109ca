#include "startup.hpp"

#include "agent_proc/agent_control.hpp"
#include "batch/command_line.hpp"
#include "batch/usage_text.hpp"
#include "bridge/request_forwarding.hpp"
#include "config/shell_configuration.hpp"
#include "lib/agent_commands.hpp"
#include "lib/agent_server.hpp"
#include "lib/app_handle.hpp"
#include "lib/application_description.hpp"
#include "lib/async_runtime.hpp"
#include "lib/batch_takeover.hpp"
#include "lib/configuration_thread.hpp"
#include "lib/dispatcher.hpp"
#include "lib/file_read_urls.hpp"
#include "lib/file_streams.hpp"
#include "lib/host_commands.hpp"
#include "lib/host_state.hpp"
#include "lib/open_with.hpp"
#include "lib/single_instance.hpp"
#include "platform/platform.hpp"
#include "shell/file_access.hpp"
#include "shell/private_work_folders.hpp"
#include "shell/process_restart.hpp"
#include "shell/shell_services.hpp"

#include <csignal>
#include <cstdlib>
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
    const std::vector<std::string> documents =
        mode == StartMode::windowed ? argv_documents(args) : std::vector<std::string>{};

    // A file that would grow past the process's file-size limit fails to be written (and the user
    // is told) instead of ending the editor with every open document.
    std::signal(SIGXFSZ, SIG_IGN);

    // Outlives the runtime: the bridge's task records the discovery file here.
    bridge::PublishedDiscovery discovery;
    // Outlives everything served on it: the single-instance listener accepts on its reactor.
    AsyncRuntime runtime;

    // A windowed start with an editor already running hands its documents over and ends.
    std::optional<SingleInstance> instance;
    if (mode == StartMode::windowed) {
        std::vector<std::string> urls;
        for (const std::string& document : documents)
            urls.push_back(file_url(document));
        instance.emplace(SingleInstance::claim(single_instance_folder(), urls));
        if (instance->role() == SingleInstance::Role::handed_over)
            return 0;
    }
    shell::ShellServices shell({.window_state = mode == StartMode::windowed});
    HostState state(std::move(batch_args), documents);
    // The page must be able to save the documents it was started with.
    for (const std::string& document : documents)
        shell.scope().allow_file(document);
    AppHandle app_handle;
    Dispatcher dispatcher(&runtime);
    register_host_commands(dispatcher, state, app_handle, shell);
    shell.register_commands(dispatcher, app_handle);
    register_agent_process_commands(dispatcher, state, app_handle, shell.scope(),
                                    runtime.context().get_executor());

    auto config = build_configuration_on_startup_thread();
    if (!config)
        return fail(config.error(), 101);
    const char* home = std::getenv("HOME");
    shell.configure(*config, home != nullptr ? home : "");
    // Unsaved work kept by an earlier run, or by a version that made it readable to everyone.
    shell::keep_work_folders_private(home != nullptr ? home : "");
    auto description =
        application_description(*config, mode == StartMode::batch ? PageRole::batch : PageRole::editor);
    if (!description)
        return fail("running the application failed: " + description.error(), 101);

    // Large files reach the page through its own address, as plain bytes (see FileReadUrls).
    description->serve_asset =
        serve_with_file_reads(std::move(description->serve_asset), state.file_read_urls);
    // Or, faster, the web view's own process reads them from the file the editor opens for it.
    description->open_granted_file = [&urls = state.file_read_urls](std::string_view address) {
        return urls.open(address);
    };
    description->max_granted_piece = shell::max_read_piece;
    // And the pieces of files it writes reach the host as request bodies (see FileStreams).
    description->receive_posted = receive_stream_pieces(state.file_streams);
    description->on_command = [&dispatcher, &shell](platform::CommandCall call) {
        if (auto refusal = shell.refusal(call))
            return call.reply->reject(std::move(*refusal));
        dispatcher.handle(call);
    };
    description->on_ready = [&app_handle, &runtime, &state, &discovery, mode] {
        setup(*app_handle.get(), mode);
        if (mode == StartMode::windowed)
            start_agent_servers(runtime, state, app_handle, discovery);
        else
            watch_batch_takeover(runtime, state.batch);
    };
    description->on_exit = [&discovery, &state, mode] {
        // Batch mode never publishes a bridge, and another editor's discovery file is not ours.
        if (mode == StartMode::windowed)
            discovery.remove_if_ours();
        // No agent outlives the editor.
        agent_proc::cleanup(state.agents);
    };
    shell.connect(*description, app_handle);
    // Forwarded requests go into the page only while it listens to them; a reload forgets that
    // along with the page's other listeners.
    shell.listeners().watch(std::string(bridge::request_event), [&state, &app_handle](bool listening) {
        set_page_request_listener(state, app_handle, listening);
    });
    auto created = platform::create_application(std::move(*description));
    if (!created)
        return fail("running the application failed: " + created.error(), 101);
    std::unique_ptr<platform::Application> app = std::move(*created);
    app_handle.set(app.get());
    if (instance)
        instance->serve(runtime, [&app_handle, &state, &shell](std::vector<std::string> urls) {
            platform::Application* application = app_handle.get();
            if (application == nullptr)
                return;
            application->post_to_main([application, &state, &shell, urls = std::move(urls)] {
                take_in_opened_documents(urls, false, state.pending_open, shell.scope(), application);
                application->show_window(main_window_label);
                application->focus_window(main_window_label);
            });
        });
    const int code = app->run();
    // Tasks still running may reach the application; end them before it goes.
    runtime.stop();
    app_handle.set(nullptr);
    if (shell.restart_requested()) {
        // The window goes first, so that its geometry is kept for the fresh start.
        app.reset();
        instance.reset();
        std::cerr << "uloeditor: restart failed: " << shell::restart_process(args) << '\n';
        return 1;
    }
    return code;
}

} // namespace ulo
