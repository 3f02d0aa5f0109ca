#pragma once

// The host's one window onto the operating system: a window holding the web view that shows the
// interface, the page <-> host message road and the event loop. Nothing outside the platform's
// implementation folders includes a toolkit header.

#include "base/file_descriptor.hpp"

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
    std::string window = "main"; // the label of the calling window
    bool local = true;           // made by the application's own page
};

struct AssetResponse {
    std::vector<std::uint8_t> bytes;
    std::string content_type;
    std::string content_security_policy; // empty: none sent
};

struct WindowDescription {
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

// Pictures cross as 8-bit straight RGBA, row by row.
struct RgbaImage {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint8_t> rgba;
};

// The window's size (inner, in logical pixels), position and maximized state.
struct WindowGeometry {
    int width = 0;
    int height = 0;
    bool positioned = false;
    int x = 0;
    int y = 0;
    bool maximized = false;
};

// Files dragged over or dropped on the window. Positions are in the web view's logical pixels.
struct DragDropEvent {
    enum class Kind { enter, over, leave, drop };
    Kind kind = Kind::over;
    std::vector<std::string> paths;
    double x = 0;
    double y = 0;
};

struct FileFilter {
    std::string name;
    std::vector<std::string> extensions;
};

struct FileDialogRequest {
    enum class Kind { open, save };
    Kind kind = Kind::open;
    std::string title;
    std::vector<FileFilter> filters;
    std::string default_path; // a folder, a file, or a file name
    bool multiple = false;    // open only
    bool directory = false;   // open only: pick folders
};

// Reads the next bytes of a posted body into the front of `into` (never empty): how many it holds,
// none at the end, or why the rest did not arrive (also when the body runs past `max_posted_bytes`).
using PostedBodyRead = std::function<std::expected<std::size_t, std::string>(std::span<std::uint8_t> into)>;

// Takes what the page posts to one of its own addresses: nothing when it was taken, else why not.
using PostedBodyReceiver =
    std::function<std::optional<std::string>(std::string_view path, const PostedBodyRead& read)>;

// A screen pixel as sRGB components in 0..1.
struct ScreenColor {
    double red = 0;
    double green = 0;
    double blue = 0;
};

// How a screen pick ends: a colour, none when the user cancelled it, or why the desktop offers none.
using ScreenPick = std::expected<std::optional<ScreenColor>, std::string>;

struct ApplicationDescription {
    std::string application_id;
    std::string product_name;
    std::string version;
    WindowDescription window;
    // The page the window opens, relative to the application's own address.
    std::string start_page = "index.html";
    // Answers every request of the web view for the application's address.
    std::function<std::optional<AssetResponse>(std::string_view path)> serve_asset;
    // What the page posts to one of its own addresses, its body read a step at a time as it is
    // taken (never beyond `max_posted_bytes`): nothing when it was taken, else why it was refused.
    PostedBodyReceiver receive_posted;
    // A file the page was granted under an address of its own ("/.file/{token}"), opened for the
    // web view's process to read pieces of it straight into the page; else why not.
    std::function<std::expected<FileDescriptor, std::string>(std::string_view address)> open_granted_file;
    // The most bytes the page reads from a granted file at once.
    std::uint64_t max_granted_piece = 0;
    // Every call from the application's page, on the main thread.
    std::function<void(CommandCall)> on_command;
    // Once the event loop runs (the window exists, hidden).
    std::function<void()> on_ready;
    // When the event loop ends.
    std::function<void()> on_exit;

    // The geometry the window opens with; none: the configured size, placed by the system.
    std::optional<WindowGeometry> initial_geometry;
    // The window's last geometry, just before it goes.
    std::function<void(const WindowGeometry&)> on_window_closing;
    // The user asked to close the window: true when the page takes the request over (it closes the
    // window itself), false to close at once.
    std::function<bool()> on_close_requested;
    // Files dragged from outside over the window or dropped on it; the page never handles them.
    std::function<void(const DragDropEvent&)> on_drag_drop;
    // The page starts loading (first load or reload): whatever the previous page set up is gone.
    std::function<void()> on_page_load;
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

    // The same with the payload already written as JSON text, which goes to the page as it is, so
    // a payload of many megabytes is not read into objects and written out again. Any thread.
    virtual void emit_json_text(std::string_view event, std::string payload_json) {
        emit(event, nlohmann::ordered_json::parse(payload_json));
    }

    // Calls `done` on the main thread once the page has run every event emitted before this call.
    // Any thread.
    virtual void after_page_caught_up(std::function<void()> done) = 0;

    // Runs a task on the main thread's event loop. Any thread; false when it cannot be posted.
    virtual bool post_to_main(std::function<void()> task) = 0;

    // The members below are called on the main thread and answer there.

    // Closes the window at once, without asking the page; the event loop then ends.
    virtual bool destroy_window(std::string_view label) = 0;
    // The open-hand pointer over the web view until the pointer next moves.
    virtual void set_hand_cursor() = 0;
    // The web view looks again at what lies under the pointer, which has not moved while the page
    // changed under it, so that a tooltip follows its element.
    virtual void recheck_pointer_target() = 0;
    // The chosen paths, or none when the user cancelled.
    virtual void show_file_dialog(FileDialogRequest request,
                                  std::function<void(std::optional<std::vector<std::string>>)> done) = 0;
    virtual void read_clipboard_text(std::function<void(std::optional<std::string>)> done) = 0;
    virtual void write_clipboard_text(const std::string& text) = 0;
    virtual void read_clipboard_image(std::function<void(std::optional<RgbaImage>)> done) = 0;
    // The file addresses that the clipboard refers to (copied files), in order; empty when none.
    virtual void read_clipboard_file_uris(std::function<void(std::vector<std::string>)> done) = 0;
    // Lets the user pick one pixel anywhere on the screen; none when the pick was cancelled, a
    // message when the desktop cannot offer a pick.
    virtual void sample_screen_color(std::function<void(ScreenPick)> done) = 0;
};

// The application's own address: the page and its files are served from here only.
inline constexpr std::string_view app_scheme = "ulo";
inline constexpr std::string_view app_origin = "ulo://localhost";
// The start page's query when it is loaded again because its process died, so that it can say so.
inline constexpr std::string_view restarted_page_query = "restarted";
// The most bytes the page posts to its address at once: a larger file goes in pieces.
inline constexpr std::size_t max_posted_bytes = 64 * 1024 * 1024;

std::expected<std::unique_ptr<Application>, std::string>
create_application(ApplicationDescription description);

// Typing must never hide the mouse pointer.
void disable_key_cursor_hiding();

// The folder beside the application's resource files that holds the module loaded into the web
// view's process to hand the page the pieces of granted files.
inline constexpr std::string_view page_extension_folder = "page-extensions";

// The folder holding the application's resource files.
std::expected<std::string, std::string> resource_folder();

// Hands a file to the desktop's opener, which opens it with the application registered for its
// type; does not wait for it. The path is passed as one argument, never as command text.
std::expected<void, std::string> open_with_desktop(const std::string& path);

// Hands an address to the desktop's handler for its scheme (a browser for a web page, a code
// editor for its deep link); does not wait for it. No shell sees the address.
std::expected<void, std::string> open_uri_with_desktop(const std::string& uri);

} // namespace ulo::platform
