// The Linux implementation of the platform: a GTK window holding a WebKitGTK web view.

#include "clipboard.hpp"
#include "drop_target.hpp"
#include "file_dialog.hpp"
#include "gl_renderer_probe.hpp"
#include "main_thread.hpp"
#include "platform/event_scripts.hpp"
#include "platform/painting_mode.hpp"
#include "platform/platform.hpp"
#include "pointer_target.hpp"
#include "screen_sampler.hpp"
#include "script_reply.hpp"

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <gio/gunixfdlist.h>
#include <glib-unix.h>
#include <gtk/gtk.h>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <webkit2/webkit2.h>

namespace ulo::platform {
namespace {

// Hands out a GLib string and frees it with the owner.
struct GFreeDeleter {
    void operator()(char* p) const { g_free(p); }
};
using GCharPtr = std::unique_ptr<char, GFreeDeleter>;

std::string data_folder(const std::string& application_id, bool cache) {
    const char* base = cache ? g_get_user_cache_dir() : g_get_user_data_dir();
    GCharPtr path(g_build_filename(base, application_id.c_str(), nullptr));
    return path.get();
}

constexpr const char* processor_painting_variable = "WEBKIT_SKIA_ENABLE_CPU_RENDERING";

// The engine reads this when it starts a web process, which inherits the editor's environment.
void paint_on_processor() {
    g_setenv(processor_painting_variable, "1", TRUE);
}

bool paints_on_processor() {
    const char* value = g_getenv(processor_painting_variable);
    return value != nullptr && std::string_view(value) == "1";
}

// A view painting on the processor also draws its page in one picture, repainting only what changed,
// instead of in layers that GL composes: without a GPU that composing goes through the software
// rasterizer and costs the whole window at every frame, however little changed. The policy is taken
// up by the next page the view loads.
void compose_on_processor(WebKitWebView* view) {
    webkit_settings_set_hardware_acceleration_policy(webkit_web_view_get_settings(view),
                                                     WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
}

// Decides how the web view paints before its first process starts: on the processor under a
// software GL renderer or without a GL driver, else as the engine would; ULO_RENDERING overrides.
void choose_painting() {
    const RenderingSettingRead setting =
        read_rendering_setting(std::getenv(std::string(rendering_variable).c_str()));
    if (!setting.warning.empty())
        std::cerr << "uloeditor: " << setting.warning << '\n';
    const PaintingChoice choice =
        choose_painting(setting.setting, [] { return gtk::display_gl_renderer(gdk_display_get_default()); });
    if (choice.painting == Painting::processor)
        paint_on_processor();
}

bool is_app_address(const char* uri) {
    if (uri == nullptr)
        return false;
    const std::string_view address(uri);
    return address.starts_with(std::string(app_origin) + "/") || address == app_origin;
}

class GtkApplicationHost final : public Application {
  public:
    explicit GtkApplicationHost(ApplicationDescription description) : description_(std::move(description)) {}

    ~GtkApplicationHost() override {
        if (window_ != nullptr)
            gtk_widget_destroy(window_);
        if (context_ != nullptr)
            g_object_unref(context_);
    }

    std::expected<void, std::string> create() {
        if (!gtk_init_check(nullptr, nullptr))
            return std::unexpected("cannot open the display");
        choose_painting();

        WebKitWebsiteDataManager* data = webkit_website_data_manager_new(
            "base-data-directory", data_folder(description_.application_id, false).c_str(),
            "base-cache-directory", data_folder(description_.application_id, true).c_str(), nullptr);
        context_ = webkit_web_context_new_with_website_data_manager(data);
        g_object_unref(data);
        webkit_web_context_register_uri_scheme(context_, std::string(app_scheme).c_str(), &serve_request,
                                               this, nullptr);
        load_page_extension();

        // A WebDriver starts the application with this variable set; only then may it drive the page.
        automation_ = std::getenv("WEBKIT_INSPECTOR_SERVER") != nullptr;
        if (automation_) {
            webkit_web_context_set_automation_allowed(context_, TRUE);
            g_signal_connect(context_, "automation-started", G_CALLBACK(&automation_started), this);
        }

        WebKitUserContentManager* content = webkit_user_content_manager_new();
        g_signal_connect(content, "script-message-with-reply-received::ulo", G_CALLBACK(&page_message), this);
        webkit_user_content_manager_register_script_message_handler_with_reply(content, "ulo", nullptr);

        view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_,
                                             "user-content-manager", content, "is-controlled-by-automation",
                                             automation_, nullptr));
        g_object_unref(content);
        WebKitSettings* settings = webkit_web_view_get_settings(view_);
        webkit_settings_set_enable_javascript(settings, description_.window.javascript);
        if (paints_on_processor())
            compose_on_processor(view_);
        g_signal_connect(view_, "decide-policy", G_CALLBACK(&decide_policy), this);
        g_signal_connect(view_, "web-process-terminated", G_CALLBACK(&web_process_terminated), this);
        g_signal_connect(view_, "load-changed", G_CALLBACK(&load_changed), this);
        g_signal_connect(view_, "user-message-received", G_CALLBACK(&page_extension_message), this);

        build_window();
        const std::string start = std::string(app_origin) + "/" + description_.start_page;
        webkit_web_view_load_uri(view_, start.c_str());
        return {};
    }

    int run() override {
        g_idle_add_full(
            G_PRIORITY_DEFAULT,
            [](gpointer self) -> gboolean {
                auto* host = static_cast<GtkApplicationHost*>(self);
                if (host->description_.on_ready)
                    host->description_.on_ready();
                return G_SOURCE_REMOVE;
            },
            this, nullptr);
        // A polite request to end (SIGTERM from the session or `kill`, SIGINT from a terminal,
        // SIGHUP when the terminal goes) ends the event loop like closing the window does, so that
        // the exit handling runs. The exit status still says which signal ended the run.
        std::array<SignalEnd, 3> ends{{{this, SIGTERM}, {this, SIGINT}, {this, SIGHUP}}};
        std::array<guint, 3> sources{};
        for (std::size_t i = 0; i < ends.size(); ++i)
            sources[i] = g_unix_signal_add(ends[i].signal, &end_on_signal, &ends[i]);
        gtk_main();
        for (const guint source : sources)
            g_source_remove(source);
        if (description_.on_exit)
            description_.on_exit();
        return exit_code_;
    }

    void quit() override {
        gtk::run_on_main([] {
            if (gtk_main_level() > 0)
                gtk_main_quit();
        });
    }

    bool show_window(std::string_view label) override {
        if (!is_main(label))
            return false;
        gtk_widget_show(window_);
        return true;
    }

    bool hide_window(std::string_view label) override {
        if (!is_main(label))
            return false;
        gtk_widget_hide(window_);
        return true;
    }

    bool focus_window(std::string_view label) override {
        if (!is_main(label))
            return false;
        gtk_window_present(GTK_WINDOW(window_));
        gtk_widget_grab_focus(GTK_WIDGET(view_));
        return true;
    }

    void emit(std::string_view event, const nlohmann::ordered_json& payload) override {
        emit_json_text(event, payload.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
    }

    void emit_json_text(std::string_view event, std::string payload_json) override {
        // The payload crosses as JSON text in string literals, which the page parses: the engine
        // reads a string in time linear in its length, where a large object literal in a script
        // costs many times more. A large payload goes in pieces, one script after another.
        auto scripts = event_scripts(event, payload_json);
        payload_json = {};
        gtk::run_on_main([this, scripts = std::move(scripts)]() mutable {
            for (auto& script : scripts)
                run_script_in_turn(std::move(script), {});
        });
    }

    void after_page_caught_up(std::function<void()> done) override {
        // Scripts run in the order they were sent, so the end of an empty one follows every event.
        gtk::run_on_main(
            [this, done = std::move(done)]() mutable { run_script_in_turn("0", std::move(done)); });
    }

    bool post_to_main(std::function<void()> task) override { return gtk::run_on_main(std::move(task)); }

    bool destroy_window(std::string_view label) override {
        if (!is_main(label))
            return false;
        report_closing();
        gtk_widget_destroy(window_);
        return true;
    }

    void set_hand_cursor() override {
        if (view_ == nullptr)
            return;
        GdkWindow* surface = gtk_widget_get_window(GTK_WIDGET(view_));
        if (surface == nullptr)
            return;
        GdkCursor* hand = gdk_cursor_new_from_name(gdk_window_get_display(surface), "grab");
        // The web view sets its own pointer again as soon as the pointer moves.
        gdk_window_set_cursor(surface, hand);
        if (hand != nullptr)
            g_object_unref(hand);
    }

    void recheck_pointer_target() override {
        if (view_ != nullptr)
            gtk::recheck_pointer_target(GTK_WIDGET(view_));
    }

    void show_file_dialog(FileDialogRequest request,
                          std::function<void(std::optional<std::vector<std::string>>)> done) override {
        gtk::show_file_dialog(window_ != nullptr ? GTK_WINDOW(window_) : nullptr, std::move(request),
                              std::move(done));
    }

    void read_clipboard_text(std::function<void(std::optional<std::string>)> done) override {
        gtk::read_clipboard_text(std::move(done));
    }

    void write_clipboard_text(const std::string& text) override { gtk::write_clipboard_text(text); }

    void read_clipboard_image(std::function<void(std::optional<RgbaImage>)> done) override {
        gtk::read_clipboard_image(std::move(done));
    }

    void read_clipboard_file_uris(std::function<void(std::vector<std::string>)> done) override {
        gtk::read_clipboard_file_uris(std::move(done));
    }

    void sample_screen_color(std::function<void(ScreenPick)> done) override {
        gtk::sample_screen_color(std::move(done));
    }

  private:
    bool is_main(std::string_view label) const {
        return window_ != nullptr && label == description_.window.label;
    }

    void build_window() {
        window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        GtkWindow* window = GTK_WINDOW(window_);
        gtk_window_set_title(window, description_.window.title.c_str());
        gtk_window_set_default_size(window, description_.window.width, description_.window.height);
        gtk_window_set_resizable(window, description_.window.resizable);
        gtk_window_set_decorated(window, description_.window.decorations);
        gtk_window_set_role(window, description_.window.label.c_str());
        if (description_.window.icon_size > 0 &&
            description_.window.icon_rgba.size() ==
                static_cast<std::size_t>(description_.window.icon_size * description_.window.icon_size * 4)) {
            GdkPixbuf* icon =
                gdk_pixbuf_new_from_data(description_.window.icon_rgba.data(), GDK_COLORSPACE_RGB, TRUE, 8,
                                         description_.window.icon_size, description_.window.icon_size,
                                         description_.window.icon_size * 4, nullptr, nullptr);
            gtk_window_set_icon(window, icon);
            g_object_unref(icon);
        }
        if (description_.window.transparent) {
            // The interface paints every background it wants; the rest shows through.
            if (GdkVisual* visual = gdk_screen_get_rgba_visual(gtk_widget_get_screen(window_)))
                gtk_widget_set_visual(window_, visual);
            gtk_widget_set_app_paintable(window_, TRUE);
            const GdkRGBA clear{0, 0, 0, 0};
            webkit_web_view_set_background_color(view_, &clear);
        }
        gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
        gtk_widget_show(GTK_WIDGET(view_));
        g_signal_connect(window_, "destroy", G_CALLBACK(&window_destroyed), this);
        g_signal_connect(window_, "delete-event", G_CALLBACK(&close_requested), this);
        g_signal_connect(window_, "configure-event", G_CALLBACK(&configured), this);
        g_signal_connect(window_, "window-state-event", G_CALLBACK(&state_changed), this);
        drop_target_ =
            std::make_unique<gtk::DropTarget>(GTK_WIDGET(view_), [this](const DragDropEvent& event) {
                if (description_.on_drag_drop)
                    description_.on_drag_drop(event);
            });
        geometry_.width = description_.window.width;
        geometry_.height = description_.window.height;
        if (description_.initial_geometry)
            restore_geometry(*description_.initial_geometry);
    }

    // A saved geometry applies only where it still fits: a size of at least one pixel and a
    // position that lies on one of the monitors now attached.
    void restore_geometry(const WindowGeometry& saved) {
        GtkWindow* window = GTK_WINDOW(window_);
        if (saved.width > 0 && saved.height > 0) {
            gtk_window_set_default_size(window, saved.width, saved.height);
            geometry_.width = saved.width;
            geometry_.height = saved.height;
        }
        if (saved.positioned && on_a_monitor(saved)) {
            gtk_window_move(window, saved.x, saved.y);
            geometry_.positioned = true;
            geometry_.x = saved.x;
            geometry_.y = saved.y;
        }
        if (saved.maximized) {
            gtk_window_maximize(window);
            geometry_.maximized = true;
        }
    }

    static bool on_a_monitor(const WindowGeometry& saved) {
        GdkDisplay* display = gdk_display_get_default();
        const GdkRectangle window{saved.x, saved.y, std::max(saved.width, 1), std::max(saved.height, 1)};
        for (int i = 0; i < gdk_display_get_n_monitors(display); ++i) {
            GdkRectangle area;
            gdk_monitor_get_geometry(gdk_display_get_monitor(display, i), &area);
            if (gdk_rectangle_intersect(&window, &area, nullptr))
                return true;
        }
        return false;
    }

    // The size and position to remember are the window's last ones outside the maximized state.
    static gboolean configured(GtkWidget* widget, GdkEventConfigure*, gpointer self) {
        auto* host = static_cast<GtkApplicationHost*>(self);
        if (!host->geometry_.maximized && gtk_widget_get_visible(widget)) {
            GtkWindow* window = GTK_WINDOW(widget);
            gtk_window_get_size(window, &host->geometry_.width, &host->geometry_.height);
            gtk_window_get_position(window, &host->geometry_.x, &host->geometry_.y);
            host->geometry_.positioned = true;
        }
        return FALSE;
    }

    static gboolean state_changed(GtkWidget*, GdkEventWindowState* event, gpointer self) {
        auto* host = static_cast<GtkApplicationHost*>(self);
        host->geometry_.maximized = (event->new_window_state & GDK_WINDOW_STATE_MAXIMIZED) != 0;
        return FALSE;
    }

    void report_closing() {
        if (closing_reported_)
            return;
        closing_reported_ = true;
        if (description_.on_window_closing)
            description_.on_window_closing(geometry_);
    }

    // The user's close request goes to the page when it takes it over; otherwise the window goes.
    static gboolean close_requested(GtkWidget*, GdkEvent*, gpointer self) {
        auto* host = static_cast<GtkApplicationHost*>(self);
        if (host->description_.on_close_requested && host->description_.on_close_requested())
            return TRUE;
        host->report_closing();
        return FALSE;
    }

    static void window_destroyed(GtkWidget*, gpointer self) {
        auto* host = static_cast<GtkApplicationHost*>(self);
        host->report_closing();
        host->drop_target_.reset();
        host->window_ = nullptr;
        host->view_ = nullptr;
        if (gtk_main_level() > 0)
            gtk_main_quit();
    }

    static void load_changed(WebKitWebView*, WebKitLoadEvent event, gpointer self) {
        auto* host = static_cast<GtkApplicationHost*>(self);
        if (event == WEBKIT_LOAD_STARTED && host->description_.on_page_load)
            host->description_.on_page_load();
    }

    // The web view's process reads the pieces of granted files itself when the module for it is
    // installed beside the executable; without it the page reads them through its address.
    void load_page_extension() {
        if (!description_.open_granted_file)
            return;
        const auto folder = resource_folder();
        if (!folder)
            return;
        GCharPtr extensions(
            g_build_filename(folder->c_str(), std::string(page_extension_folder).c_str(), nullptr));
        if (!g_file_test(extensions.get(), G_FILE_TEST_IS_DIR))
            return;
        webkit_web_context_set_web_extensions_directory(context_, extensions.get());
        webkit_web_context_set_web_extensions_initialization_user_data(
            context_, g_variant_new("(st)", std::string(app_origin).c_str(),
                                    static_cast<guint64>(description_.max_granted_piece)));
    }

    // The module in the web view's process asks for a granted file by its address and gets it
    // open, or why not. Messages reach this view from its own page only.
    static gboolean page_extension_message(WebKitWebView* view, WebKitUserMessage* message, gpointer self) {
        auto* host = static_cast<GtkApplicationHost*>(self);
        if (std::string_view(webkit_user_message_get_name(message)) != "file-piece-source")
            return FALSE;
        const auto refuse = [message](const std::string& reason) {
            webkit_user_message_send_reply(
                message, webkit_user_message_new("file-piece-source", g_variant_new_string(reason.c_str())));
        };
        GVariant* parameters = webkit_user_message_get_parameters(message);
        if (view != host->view_ || !is_app_address(webkit_web_view_get_uri(view)) ||
            !host->description_.open_granted_file)
            refuse("pieces of files are read by the editor's own page only");
        else if (parameters == nullptr || !g_variant_is_of_type(parameters, G_VARIANT_TYPE_STRING))
            refuse("a piece needs the address of a granted file");
        else if (auto file = host->description_.open_granted_file(g_variant_get_string(parameters, nullptr));
                 !file)
            refuse(file.error());
        else {
            GUnixFDList* files = g_unix_fd_list_new();
            GError* error = nullptr;
            if (g_unix_fd_list_append(files, file->get(), &error) < 0) {
                refuse(error->message);
                g_error_free(error);
            } else {
                webkit_user_message_send_reply(
                    message, webkit_user_message_new_with_fd_list("file-piece-source",
                                                                  g_variant_new_string(""), files));
            }
            g_object_unref(files);
        }
        return TRUE;
    }

    static void serve_request(WebKitURISchemeRequest* request, gpointer self) {
        auto* host = static_cast<GtkApplicationHost*>(self);
        const char* uri = webkit_uri_scheme_request_get_uri(request);
        std::optional<AssetResponse> asset;
        // Only the application's own view is served: beside the page's files, its addresses carry
        // the bytes of files the page was granted, and take the pieces of files it writes.
        const bool own_view =
            host->view_ != nullptr && webkit_uri_scheme_request_get_web_view(request) == host->view_;
        const char* method = webkit_uri_scheme_request_get_http_method(request);
        if (method != nullptr && std::string_view(method) == "POST") {
            if (own_view && is_app_address(uri) && host->description_.receive_posted)
                return receive_posted(request, host->description_.receive_posted);
            return answer_text(request, 404, "not found");
        }
        if (own_view && is_app_address(uri) && host->description_.serve_asset)
            asset = host->description_.serve_asset(webkit_uri_scheme_request_get_path(request));
        if (!asset) {
            GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "not found");
            webkit_uri_scheme_request_finish_error(request, error);
            g_error_free(error);
            return;
        }
        const auto size = static_cast<gssize>(asset->bytes.size());
        GBytes* bytes = g_bytes_new(asset->bytes.data(), asset->bytes.size());
        GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
        WebKitURISchemeResponse* response = webkit_uri_scheme_response_new(stream, size);
        webkit_uri_scheme_response_set_content_type(response, asset->content_type.c_str());
        webkit_uri_scheme_response_set_status(response, 200, nullptr);
        if (!asset->content_security_policy.empty()) {
            SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
            soup_message_headers_append(headers, "Content-Security-Policy",
                                        asset->content_security_policy.c_str());
            webkit_uri_scheme_response_set_http_headers(response, headers);
        }
        webkit_uri_scheme_request_finish_with_response(request, response);
        g_object_unref(response);
        g_object_unref(stream);
        g_bytes_unref(bytes);
    }

    static void answer_text(WebKitURISchemeRequest* request, int status, const std::string& text) {
        GBytes* bytes = g_bytes_new(text.data(), text.size());
        GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
        WebKitURISchemeResponse* response =
            webkit_uri_scheme_response_new(stream, static_cast<gssize>(text.size()));
        webkit_uri_scheme_response_set_content_type(response, "text/plain; charset=utf-8");
        webkit_uri_scheme_response_set_status(response, status, nullptr);
        webkit_uri_scheme_request_finish_with_response(request, response);
        g_object_unref(response);
        g_object_unref(stream);
        g_bytes_unref(bytes);
    }

    // A request body crosses from the page in one piece, many times faster than the same bytes as
    // text in a command message. The receiver takes it a step at a time as it reads it (so the host
    // never holds a second copy of it); a body beyond the bound is answered 413 whatever else is
    // wrong with it, as before anything of it was taken.
    static void receive_posted(WebKitURISchemeRequest* request, const PostedBodyReceiver& receiver) {
        GInputStream* stream = webkit_uri_scheme_request_get_http_body(request);
        std::size_t delivered = 0;
        bool too_large = false;
        bool ended = stream == nullptr;
        const std::string bound = "at most " + std::to_string(max_posted_bytes >> 20) +
                                  " MiB are posted at once; larger files go in pieces";
        const PostedBodyRead read =
            [&](std::span<std::uint8_t> into) -> std::expected<std::size_t, std::string> {
            if (ended)
                return too_large ? std::unexpected(bound) : std::expected<std::size_t, std::string>(0);
            gsize got = 0;
            GError* error = nullptr;
            if (!g_input_stream_read_all(stream, into.data(), into.size(), &got, nullptr, &error)) {
                std::string reason = std::string("the bytes did not arrive whole: ") + error->message;
                g_error_free(error);
                ended = true;
                return std::unexpected(std::move(reason));
            }
            delivered += got;
            ended = got < into.size();
            if (delivered > max_posted_bytes) {
                too_large = ended = true;
                return std::unexpected(bound);
            }
            return got;
        };
        const char* path = webkit_uri_scheme_request_get_path(request);
        std::optional<std::string> refusal = receiver(path != nullptr ? path : "", read);
        // What the receiver left unread (a refused post) still counts against the bound.
        if (!ended) {
            std::vector<std::uint8_t> step(std::size_t{1} << 20);
            while (!ended)
                (void)read(step);
        }
        if (stream != nullptr)
            g_object_unref(stream);
        if (too_large)
            return answer_text(request, 413, bound);
        if (refusal)
            return answer_text(request, 400, *refusal);
        answer_text(request, 200, "");
    }

    // Commands come only from the application's own page in the main frame's view.
    static gboolean page_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                                 gpointer self) {
        auto* host = static_cast<GtkApplicationHost*>(self);
        auto answer = std::make_shared<gtk::ScriptReply>(reply, jsc_value_get_context(value));
        if (host->view_ == nullptr || !is_app_address(webkit_web_view_get_uri(host->view_))) {
            answer->reject("commands are accepted only from the application's page");
            return TRUE;
        }
        GCharPtr text(jsc_value_to_json(value, 0));
        nlohmann::json message = text ? nlohmann::json::parse(text.get(), nullptr, false)
                                      : nlohmann::json(nlohmann::json::value_t::discarded);
        if (!message.is_object() || !message.contains("cmd") || !message["cmd"].is_string()) {
            answer->reject("a command message needs a text `cmd`");
            return TRUE;
        }
        CommandCall call{message["cmd"].get<std::string>(),
                         message.contains("args") ? message["args"] : nlohmann::json::object(), answer,
                         host->description_.window.label, true};
        if (host->description_.on_command)
            host->description_.on_command(std::move(call));
        else
            answer->reject("Command " + message["cmd"].get<std::string>() + " not found");
        return TRUE;
    }

    // The page may navigate within the application's address only and never opens windows.
    static gboolean decide_policy(WebKitWebView*, WebKitPolicyDecision* decision,
                                  WebKitPolicyDecisionType type, gpointer) {
        if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
            webkit_policy_decision_ignore(decision);
            return TRUE;
        }
        if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
            WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
                WEBKIT_NAVIGATION_POLICY_DECISION(decision));
            WebKitURIRequest* request = webkit_navigation_action_get_request(action);
            if (!is_app_address(webkit_uri_request_get_uri(request))) {
                webkit_policy_decision_ignore(decision);
                return TRUE;
            }
        }
        return FALSE;
    }

    // The page's state is gone with its process; the interface starts afresh. A process that died
    // on its own is said in the log, and every later one paints on the processor: the GPU painting
    // of some drivers crashes, and would again. The page is told, so that it can say so.
    static gboolean web_process_terminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason,
                                           gpointer self) {
        auto* host = static_cast<GtkApplicationHost*>(self);
        if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API) {
            webkit_web_view_reload(view);
            return FALSE;
        }
        std::cerr << "uloeditor: the page's process "
                  << (reason == WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT ? "went beyond its memory limit"
                                                                         : "crashed")
                  << "; the page starts again, painting on the processor from now on" << std::endl;
        paint_on_processor();
        compose_on_processor(view);
        const std::string again = std::string(app_origin) + "/" + host->description_.start_page + "?" +
                                  std::string(restarted_page_query);
        webkit_web_view_load_uri(view, again.c_str());
        return FALSE;
    }

    struct SignalEnd {
        GtkApplicationHost* host;
        int signal;
    };

    static gboolean end_on_signal(gpointer data) {
        const auto* end = static_cast<const SignalEnd*>(data);
        end->host->exit_code_ = 128 + end->signal;
        if (gtk_main_level() > 0)
            gtk_main_quit();
        return G_SOURCE_CONTINUE;
    }

    static void automation_started(WebKitWebContext*, WebKitAutomationSession* session, gpointer self) {
        auto* host = static_cast<GtkApplicationHost*>(self);
        WebKitApplicationInfo* info = webkit_application_info_new();
        webkit_application_info_set_name(info, "uloeditor");
        guint64 major = 0, minor = 0, micro = 0;
        std::sscanf(host->description_.version.c_str(),
                    "%" G_GUINT64_FORMAT ".%" G_GUINT64_FORMAT ".%" G_GUINT64_FORMAT, &major, &minor, &micro);
        webkit_application_info_set_version(info, major, minor, micro);
        webkit_automation_session_set_application_info(session, info);
        webkit_application_info_unref(info);
        g_signal_connect(session, "create-web-view",
                         G_CALLBACK(+[](WebKitAutomationSession*, gpointer data) -> WebKitWebView* {
                             return static_cast<GtkApplicationHost*>(data)->view_;
                         }),
                         host);
    }

    // Runs a script in the page after every script sent before it (on the main thread). While the
    // pieces of a large event are on their way, each script waits for the one before it to finish,
    // so that the page paints between them; otherwise a script goes at once. `done` runs once the
    // script has finished, or at once when there is no page.
    void run_script_in_turn(std::string script, std::function<void()> done) {
        if (view_ == nullptr) {
            if (done)
                done();
            return;
        }
        if (!scripts_in_turn_.empty() || script_running_ || script.starts_with(piece_script_start)) {
            scripts_in_turn_.push_back({std::move(script), std::move(done)});
            if (!script_running_)
                run_next_script();
            return;
        }
        if (!done) {
            webkit_web_view_evaluate_javascript(view_, script.c_str(), -1, nullptr, nullptr, nullptr, nullptr,
                                                nullptr);
            return;
        }
        scripts_in_turn_.push_back({std::move(script), std::move(done)});
        run_next_script();
    }

    void run_next_script() {
        if (scripts_in_turn_.empty() || view_ == nullptr) {
            script_running_ = false;
            for (auto& waiting : std::exchange(scripts_in_turn_, {}))
                if (waiting.done)
                    waiting.done();
            return;
        }
        script_running_ = true;
        const std::string script = std::move(scripts_in_turn_.front().script);
        webkit_web_view_evaluate_javascript(
            view_, script.c_str(), -1, nullptr, nullptr, nullptr,
            [](GObject* view, GAsyncResult* result, gpointer self) {
                GError* error = nullptr;
                if (JSCValue* value =
                        webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(view), result, &error))
                    g_object_unref(value);
                if (error != nullptr)
                    g_error_free(error);
                auto* host = static_cast<GtkApplicationHost*>(self);
                if (host->scripts_in_turn_.empty())
                    return;
                auto done = std::move(host->scripts_in_turn_.front().done);
                host->scripts_in_turn_.pop_front();
                if (done)
                    done();
                host->run_next_script();
            },
            this);
    }

    struct ScriptInTurn {
        std::string script;
        std::function<void()> done;
    };
    static constexpr std::string_view piece_script_start = "window.__uloShellEmitPiece";

    ApplicationDescription description_;
    WebKitWebContext* context_ = nullptr;
    WebKitWebView* view_ = nullptr;
    GtkWidget* window_ = nullptr;
    bool automation_ = false;
    int exit_code_ = 0;
    std::unique_ptr<gtk::DropTarget> drop_target_;
    WindowGeometry geometry_;
    bool closing_reported_ = false;
    std::deque<ScriptInTurn> scripts_in_turn_;
    bool script_running_ = false;
};

} // namespace

std::expected<std::unique_ptr<Application>, std::string>
create_application(ApplicationDescription description) {
    auto host = std::make_unique<GtkApplicationHost>(std::move(description));
    if (auto created = host->create(); !created)
        return std::unexpected(created.error());
    return host;
}

void disable_key_cursor_hiding() {
    // Nothing to switch off here: neither GTK's window nor the web view hides the pointer while the
    // user types.
}

} // namespace ulo::platform
