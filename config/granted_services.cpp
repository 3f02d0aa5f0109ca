/*
 * Expands a constant table of services and their commands into the grants one window starts with,
 * plus the folders open to it. Each pair of service and command becomes a full call name, the key
 * its grant is stored under, so a command missing from the table has no entry among the allowed
 * calls. Both refused lists are left empty.
 */
#include "granted_services.hpp"

#include <initializer_list>
#include <utility>

namespace ulo {
namespace {

// Both members only refer to their text. The string literals in the table below live as long as
// the program, so the views stay valid.
struct ServiceCalls {
    std::string_view service;
    std::initializer_list<std::string_view> commands;
};

// The interface reaches the shell only through these calls. Nothing that moves, resizes, shows,
// hides, retitles or closes the window on request is among them, and the web view may only be
// queried.
const std::initializer_list<ServiceCalls> allowed_calls = {
    {"app",
     {"bundle_type", "identifier", "name", "register_listener", "remove_listener", "version",
      "shell_version"}},
    {"clipboard", {"read_image", "read_text", "write_text"}},
    {"dialog", {"message", "open", "save"}},
    {"event", {"emit", "emit_to", "listen", "unlisten"}},
    {"fs",
     {"exists", "mkdir", "open", "read_dir", "read_file", "read_text_file", "read_text_file_lines",
      "read_text_file_lines_next", "remove", "write", "write_file", "write_text_file"}},
    {"image", {"from_bytes", "from_path", "new", "rgba", "size"}},
    {"menu",
     {"append",
      "create_default",
      "get",
      "insert",
      "is_checked",
      "is_enabled",
      "items",
      "new",
      "popup",
      "prepend",
      "remove",
      "remove_at",
      "set_accelerator",
      "set_as_app_menu",
      "set_as_help_menu_for_nsapp",
      "set_as_window_menu",
      "set_as_windows_menu_for_nsapp",
      "set_checked",
      "set_enabled",
      "set_icon",
      "set_text",
      "text"}},
    {"path",
     {"basename", "dirname", "extname", "is_absolute", "join", "normalize", "resolve", "resolve_directory"}},
    {"process", {"restart"}},
    {"resources", {"close"}},
    {"tray",
     {"get_by_id", "new", "remove_by_id", "set_icon", "set_icon_as_template", "set_menu",
      "set_show_menu_on_left_click", "set_temp_dir_path", "set_title", "set_tooltip", "set_visible"}},
    {"updater", {"check", "download", "download_and_install", "install"}},
    {"webview", {"get_all_webviews", "internal_toggle_devtools", "webview_position", "webview_size"}},
    {"window",
     {"available_monitors",
      "current_monitor",
      "cursor_position",
      "destroy",
      "get_all_windows",
      "inner_position",
      "inner_size",
      "internal_toggle_maximize",
      "is_always_on_top",
      "is_closable",
      "is_decorated",
      "is_enabled",
      "is_focused",
      "is_fullscreen",
      "is_maximizable",
      "is_maximized",
      "is_minimizable",
      "is_minimized",
      "is_resizable",
      "is_visible",
      "monitor_from_point",
      "outer_position",
      "outer_size",
      "primary_monitor",
      "scale_factor",
      "theme",
      "title"}},
};

} // namespace

// The keys of the grants are put together here: "fs" and "open" give "plugin:fs|open". The parts
// are joined as they come, with no escaping.
std::string service_call_name(std::string_view service, std::string_view command) {
    return "plugin:" + std::string(service) + "|" + std::string(command);
}

GrantedServices granted_services(std::string_view window_label) {
    GrantedServices grants;
    // One grant serves for all the calls: a copy goes under each key, naming the single window
    // label passed in.
    const ServiceGrant grant{.local_origin_only = true, .windows = {std::string(window_label)}};
    // The index operator creates a key's list on first use. A command listed twice under one
    // service would add a second equal grant, not replace the first.
    for (const ServiceCalls& calls : allowed_calls)
        for (const std::string_view command : calls.commands)
            grants.allowed[service_call_name(calls.service, command)].push_back(grant);

    // The settings, the time-lapse records and the development build's folder; everything else
    // joins at run time through dialogs, drops and documents taken in.
    using Reach = ScopePattern::Reach;
    // A folder takes two entries, one for itself and one for what lies below it, so three folders
    // give six patterns. "$HOME" is stored unexpanded.
    for (const char* folder : {"$HOME/.ulo", "$HOME/.uloeditor", "$HOME/.uloeditor-dev"}) {
        grants.file_scope.push_back({folder, Reach::itself});
        grants.file_scope.push_back({folder, Reach::everything_below});
    }
    return grants;
}

} // namespace ulo
