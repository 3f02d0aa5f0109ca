/*
 * Holds the state the page's services share and ties it to the dispatcher and the window.
 * `configure` has to run before `connect`, which reads the window label and the state file set
 * there. Handlers and callbacks keep references to this object and to `app`, so both must outlive
 * them.
 */
#include "shell_services.hpp"

#include "shell/drop_intake.hpp"
#include "shell/window_state.hpp"

namespace ulo::shell {

ShellServices::ShellServices(Options options) : options_(std::move(options)) {}

void ShellServices::configure(const ShellConfiguration& config, const std::string& home) {
    access_ = AccessControl(config.granted);
    scope_.configure(config.granted.file_scope, config.granted.file_scope_refused, home);
    if (!config.windows.empty())
        window_label_ = config.windows.front().label;
    window_state_file_ = window_state_file(config.identity.identifier);
    // A relative home is stored as empty, which the path service answers with an error. "/home/u/"
    // is stored as "/home/u", while "/" stays.
    home_ = home.starts_with('/') ? home : "";
    while (home_.size() > 1 && home_.ends_with('/'))
        home_.pop_back();
}

void ShellServices::register_commands(Dispatcher& dispatcher, AppHandle& app) {
    register_dialog_service(dispatcher, *this, app);
    register_file_access_service(dispatcher, *this);
    register_clipboard_service(dispatcher, *this, app);
    register_updater_service(dispatcher);
    register_process_service(dispatcher, *this, app);
    register_event_service(dispatcher, *this);
    register_window_service(dispatcher, app);
    register_path_service(dispatcher, *this);
}

void ShellServices::connect(platform::ApplicationDescription& description, AppHandle& app) {
    // The closing callback takes copies of file and label, so a later `configure` does not change
    // where the geometry goes.
    if (options_.window_state && window_state_file_) {
        description.initial_geometry = load_window_state(*window_state_file_, window_label_);
        description.on_window_closing = [file = *window_state_file_,
                                         label = window_label_](const platform::WindowGeometry& geometry) {
            // A geometry that cannot be kept only means the next start opens at the default size.
            (void)save_window_state(file, label, geometry);
        };
    }
    // Gives true only once the event has been sent to a page that listens for it; with no window
    // or no listener nothing is sent and the answer is false.
    description.on_close_requested = [this, &app] {
        platform::Application* application = app.get();
        if (application == nullptr || !listeners_.listening(close_requested_event))
            return false;
        application->emit(close_requested_event, nullptr);
        return true;
    };
    description.on_drag_drop = [this, &app](const platform::DragDropEvent& event) {
        // Runs before the window is looked up, so the drop is taken in even when there is nobody
        // to tell.
        const auto payload = take_in_drag_drop(scope_, event);
        if (platform::Application* application = app.get())
            application->emit(drag_drop_event, payload);
    };
    // Listeners belong to the page that was loaded before; if they stayed, a close request could
    // be sent to a page that never asked for it.
    description.on_page_load = [this] { listeners_.clear(); };
}

// None means no objection: names that are not service calls are not judged here.
std::optional<std::string> ShellServices::refusal(const platform::CommandCall& call) const {
    if (!AccessControl::is_service_call(call.name))
        return std::nullopt;
    return access_.refusal(call.name, CallSource{call.window, call.local});
}

} // namespace ulo::shell
