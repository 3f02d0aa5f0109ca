#pragma once

#include "config/shell_configuration.hpp"
#include "lib/app_handle.hpp"
#include "lib/dispatcher.hpp"
#include "shell/access_control.hpp"
#include "shell/event_listeners.hpp"
#include "shell/file_scope.hpp"
#include "shell/resource_table.hpp"

#include <atomic>
#include <optional>
#include <string>
#include <string_view>

namespace ulo::shell {

// The event through which the page learns that the user asked to close the window. While the page
// listens to it, the window stays open until the page destroys it.
inline constexpr std::string_view close_requested_event = "ulo://close-requested";

// The shell's own services for the page: window-state persistence (windowed mode only), file
// dialogs, file access within the scope, clipboard, updater and process restart, plus the event,
// picture and path calls these rely on. Each is a command named "plugin:{service}|{command}" that runs
// only when the grant allows it.
class ShellServices {
  public:
    struct Options {
        bool window_state = true; // restore and save the window's geometry
    };

    explicit ShellServices(Options options);
    ShellServices(const ShellServices&) = delete;
    ShellServices& operator=(const ShellServices&) = delete;

    // The grant, the scope at start and the window to persist, from the fixed configuration once
    // it is built; until then every call is refused.
    void configure(const ShellConfiguration& config, const std::string& home);

    // Adds the services' commands.
    void register_commands(Dispatcher& dispatcher, AppHandle& app);

    // Connects the window's hooks: restored geometry, the close request, drops and page loads.
    void connect(platform::ApplicationDescription& description, AppHandle& app);

    // The refusal of a shell-service call that may not run; none for calls that may, and for the
    // host's own commands.
    std::optional<std::string> refusal(const platform::CommandCall& call) const;

    FileScope& scope() { return scope_; }
    // The user's home folder without a trailing separator; empty when it is unknown or not absolute.
    const std::string& home() const { return home_; }
    EventListeners& listeners() { return listeners_; }
    ResourceTable& resources() { return resources_; }

    // The page asked for a restart: once the event loop has ended, the process starts afresh.
    void request_restart() { restart_requested_ = true; }
    bool restart_requested() const { return restart_requested_; }

  private:
    Options options_;
    std::string window_label_ = "main";
    std::optional<std::string> window_state_file_;
    std::string home_;
    AccessControl access_;
    FileScope scope_;
    EventListeners listeners_;
    ResourceTable resources_;
    std::atomic<bool> restart_requested_{false};
};

// Each service adds its calls.
void register_file_access_service(Dispatcher& dispatcher, ShellServices& services);
void register_dialog_service(Dispatcher& dispatcher, ShellServices& services, AppHandle& app);
void register_clipboard_service(Dispatcher& dispatcher, ShellServices& services, AppHandle& app);
void register_event_service(Dispatcher& dispatcher, ShellServices& services);
void register_window_service(Dispatcher& dispatcher, AppHandle& app);
void register_updater_service(Dispatcher& dispatcher);
void register_process_service(Dispatcher& dispatcher, ShellServices& services, AppHandle& app);
void register_path_service(Dispatcher& dispatcher, ShellServices& services);

} // namespace ulo::shell
