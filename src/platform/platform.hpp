#pragma once

// The host's one window onto the operating system: a window holding the web view that shows the
// interface, the page <-> host message road and the event loop. Nothing outside the platform's
// implementation folders includes a toolkit header.

#include <cstdint>
#include <expected>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ulo::platform {

// Settles one call from the page. The first settlement wins; later ones are ignored.
// Safe to use from any thread.
class Reply {
  public:
    virtual ~Reply() = default;
    virtual void resolve(nlohmann::ordered_json value) = 0;
    virtual void reject(std::string message) = 0;
};

struct CommandCall {
    std::string name;
    nlohmann::json args; // the call's argument object as the page sent it
    std::shared_ptr<Reply> reply;
};

struct AssetResponse {
    std::vector<std::uint8_t> bytes;
    std::string content_type;
    std::string content_security_policy; // empty: none sent
};

struct WindowSpec {
    std::string label;
    std::string title;
    int width = 800;
    int height = 600;
    bool resizable = true;
    bool transparent = true;
    bool decorations = true;
    bool javascript = true;
    bool zoom_hotkeys = false;
    std::span<const std::uint8_t> icon_rgba;
    int icon_size = 0;
};

struct ApplicationSpec {
    std::string application_id;
    std::string product_name;
    std::string version;
    WindowSpec window;
    // The page the window opens, relative to the application's own address.
    std::string start_page = "index.html";
    // Answers every request of the web view for the application's address.
    std::function<std::optional<AssetResponse>(std::string_view path)> serve_asset;
    // Every call from the application's page, on the main thread.
    std::function<void(CommandCall)> on_command;
    // Once the event loop runs (the window exists, hidden).
    std::function<void()> on_ready;
    // When the event loop ends.
    std::function<void()> on_exit;
    // When a new page replaced the previous one in the web view: listeners of the old page are gone.
    std::function<void()> on_page_replaced;
};

class Application {
  public:
    virtual ~Application() = default;

    // Runs the event loop until the window is closed or `quit` is called; returns the exit code.
    virtual int run() = 0;
    virtual void quit() = 0;

    // Window requests by label; false when no such window exists or the request failed.
    virtual bool show_window(std::string_view label) = 0;
    virtual bool hide_window(std::string_view label) = 0;
    virtual bool focus_window(std::string_view label) = 0;

    // Delivers an event to the page's event entry point. Any thread.
    virtual void emit(std::string_view event, const nlohmann::ordered_json& payload) = 0;

    // Runs a task on the main thread's event loop. Any thread; false when it cannot be posted.
    virtual bool post_to_main(std::function<void()> task) = 0;
};

// The application's own address: the page and its files are served from here only.
inline constexpr std::string_view app_scheme = "ulo";
inline constexpr std::string_view app_origin = "ulo://localhost";

std::expected<std::unique_ptr<Application>, std::string> create_application(ApplicationSpec description);

// Typing must never hide the mouse pointer.
void disable_key_cursor_hiding();

// The folder holding the application's resource files.
std::expected<std::string, std::string> resource_folder();

// Hands a file to the desktop's opener, which opens it with the application registered for its
// type; does not wait for it. The path is passed as one argument, never as command text.
std::expected<void, std::string> open_with_desktop(const std::string& path);

} // namespace ulo::platform
