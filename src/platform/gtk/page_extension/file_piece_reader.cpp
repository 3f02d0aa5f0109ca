// Loaded into the web view's own process: hands the editor's page the pieces of files it was
// granted as Uint8Arrays, read right here. A response of the page's own address reaches the page
// a few KiB at a time, each carried across processes (about 10 MB/s); a piece read in this process
// is one read into memory the page then owns, no copy on the way.
//
// The page calls `window.__uloReadFilePiece(address, offset, length, done, into)` with an address
// that `file_read_url` granted; the editor checks the address and answers with the file opened for
// reading, or why not. `done(bytes)` then gets the bytes, or `done(null, reason)` the refusal. A
// Uint8Array given as `into` that holds the piece gets it in place of a new array (the bytes are
// then a view of it), so that a long read can take turns between two arrays instead of leaving
// one behind per piece.
// Only the main frame of the editor's own page gets the function; other pages never see it.

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <gio/gunixfdlist.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <webkit2/webkit-web-extension.h>

namespace {

// What the editor passes at load: its page's origin and the most bytes one read may take.
struct Setting {
    std::string origin;
    std::uint64_t max_piece = 0;
};

WebKitWebExtension* the_extension = nullptr;
Setting setting;

constexpr const char* message_name = "file-piece-source";

bool is_editor_page(const char* uri) {
    if (uri == nullptr || setting.origin.empty())
        return false;
    const std::string address(uri);
    return address.starts_with(setting.origin + "/");
}

// One read in flight: where its answer goes.
struct PendingRead {
    JSCValue* done;
    // The page's array to read into, or null for a new one.
    JSCValue* into;
    std::uint64_t offset;
    std::uint64_t length;
};

void answer_refusal(JSCValue* done, const char* reason) {
    JSCContext* context = jsc_value_get_context(done);
    JSCValue* none = jsc_value_new_null(context);
    JSCValue* result =
        jsc_value_function_call(done, JSC_TYPE_VALUE, none, G_TYPE_STRING, reason, G_TYPE_NONE);
    g_clear_object(&result);
    g_object_unref(none);
}

// Whether `into` is a Uint8Array of the page that holds `wanted` bytes.
bool holds_piece(JSCValue* into, std::uint64_t wanted) {
    return into != nullptr && jsc_value_is_typed_array(into) &&
           jsc_value_typed_array_get_type(into) == JSC_TYPED_ARRAY_UINT8 &&
           jsc_value_typed_array_get_length(into) >= wanted;
}

// The asked-for bytes from an open file, fewer at its end.
void answer_from_file(JSCValue* done, JSCValue* into, int file, std::uint64_t offset, std::uint64_t length) {
    struct stat info {};
    if (::fstat(file, &info) != 0)
        return answer_refusal(done, std::strerror(errno));
    const auto size = static_cast<std::uint64_t>(info.st_size);
    const std::uint64_t available = size > offset ? size - offset : 0;
    const std::uint64_t wanted = std::min({length, available, setting.max_piece});
    // The bytes go straight into the page's own array: the engine keeps the memory of its arrays
    // apart, and refuses buffers made elsewhere.
    JSCContext* context = jsc_value_get_context(done);
    const bool in_place = holds_piece(into, wanted);
    JSCValue* array = in_place ? JSC_VALUE(g_object_ref(into))
                               : jsc_value_new_typed_array(context, JSC_TYPED_ARRAY_UINT8, wanted);
    if (array == nullptr)
        return answer_refusal(done, "not enough memory for the piece");
    gsize size_of_array = 0;
    auto* bytes = static_cast<std::uint8_t*>(jsc_value_typed_array_get_data(array, &size_of_array));
    std::uint64_t filled = 0;
    while (filled < wanted) {
        const ssize_t n = ::pread(file, bytes + filled, wanted - filled, static_cast<off_t>(offset + filled));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            g_object_unref(array);
            return answer_refusal(done, std::strerror(errno));
        }
        if (n == 0)
            break;
        filled += static_cast<std::uint64_t>(n);
    }
    JSCValue* piece = array;
    if (filled < size_of_array) {
        // The file shrank meanwhile, or the page's array is longer: the page gets what was read.
        JSCValue* buffer = jsc_value_typed_array_get_buffer(array);
        piece = jsc_value_new_typed_array_with_buffer(
            buffer, JSC_TYPED_ARRAY_UINT8, static_cast<gsize>(jsc_value_typed_array_get_offset(array)),
            static_cast<gssize>(filled));
        g_object_unref(buffer);
        g_object_unref(array);
    }
    JSCValue* result = jsc_value_function_call(done, JSC_TYPE_VALUE, piece, G_TYPE_NONE);
    g_clear_object(&result);
    g_object_unref(piece);
}

void source_arrived(GObject* page, GAsyncResult* result, gpointer data) {
    auto* pending = static_cast<PendingRead*>(data);
    GError* error = nullptr;
    WebKitUserMessage* reply =
        webkit_web_page_send_message_to_view_finish(WEBKIT_WEB_PAGE(page), result, &error);
    if (reply == nullptr) {
        answer_refusal(pending->done, error != nullptr ? error->message : "the editor did not answer");
        g_clear_error(&error);
    } else {
        GVariant* parameters = webkit_user_message_get_parameters(reply);
        GUnixFDList* files = webkit_user_message_get_fd_list(reply);
        const char* refusal = parameters != nullptr && g_variant_is_of_type(parameters, G_VARIANT_TYPE_STRING)
                                  ? g_variant_get_string(parameters, nullptr)
                                  : "the editor answered no file";
        if (files == nullptr || g_unix_fd_list_get_length(files) != 1) {
            answer_refusal(pending->done, refusal[0] != '\0' ? refusal : "the editor answered no file");
        } else {
            const int file = g_unix_fd_list_get(files, 0, &error);
            if (file < 0) {
                answer_refusal(pending->done, error->message);
                g_clear_error(&error);
            } else {
                answer_from_file(pending->done, pending->into, file, pending->offset, pending->length);
                ::close(file);
            }
        }
        g_object_unref(reply);
    }
    g_object_unref(pending->done);
    g_clear_object(&pending->into);
    delete pending;
}

// The page's call. Its page is looked up by id when called: the page may have gone meanwhile.
void read_file_piece(const char* address, double offset, double length, JSCValue* done, JSCValue* into,
                     gpointer page_id) {
    if (!jsc_value_is_function(done))
        return;
    WebKitWebPage* page = webkit_web_extension_get_page(the_extension, GPOINTER_TO_SIZE(page_id));
    if (page == nullptr || !is_editor_page(webkit_web_page_get_uri(page)))
        return answer_refusal(done, "pieces of files are read by the editor's own page only");
    if (address == nullptr || !(offset >= 0) || !(length >= 0) || offset > 9.0e15 || length > 9.0e15)
        return answer_refusal(done, "a piece needs an address, an offset and a length");
    JSCValue* kept_into =
        into != nullptr && jsc_value_is_typed_array(into) ? JSC_VALUE(g_object_ref(into)) : nullptr;
    auto* pending = new PendingRead{JSC_VALUE(g_object_ref(done)), kept_into,
                                    static_cast<std::uint64_t>(offset), static_cast<std::uint64_t>(length)};
    WebKitUserMessage* message = webkit_user_message_new(message_name, g_variant_new_string(address));
    webkit_web_page_send_message_to_view(page, message, nullptr, &source_arrived, pending);
}

void window_object_cleared(WebKitScriptWorld* world, WebKitWebPage* page, WebKitFrame* frame, gpointer) {
    if (!webkit_frame_is_main_frame(frame) || !is_editor_page(webkit_frame_get_uri(frame)))
        return;
    JSCContext* context = webkit_frame_get_js_context_for_script_world(frame, world);
    JSCValue* function = jsc_value_new_function(
        context, "__uloReadFilePiece", G_CALLBACK(&read_file_piece),
        GSIZE_TO_POINTER(static_cast<gsize>(webkit_web_page_get_id(page))), nullptr, G_TYPE_NONE, 5,
        G_TYPE_STRING, G_TYPE_DOUBLE, G_TYPE_DOUBLE, JSC_TYPE_VALUE, JSC_TYPE_VALUE);
    JSCValue* window = jsc_context_get_global_object(context);
    jsc_value_object_define_property_data(window, "__uloReadFilePiece", JSC_VALUE_PROPERTY_CONFIGURABLE,
                                          function);
    g_object_unref(window);
    g_object_unref(function);
    g_object_unref(context);
}

} // namespace

extern "C" G_MODULE_EXPORT void webkit_web_extension_initialize_with_user_data(WebKitWebExtension* extension,
                                                                               const GVariant* user_data) {
    auto* data = const_cast<GVariant*>(user_data);
    if (data == nullptr || !g_variant_is_of_type(data, G_VARIANT_TYPE("(st)")))
        return;
    const char* origin = nullptr;
    guint64 max_piece = 0;
    g_variant_get(data, "(&st)", &origin, &max_piece);
    setting = {origin, max_piece};
    the_extension = extension;
    g_signal_connect(webkit_script_world_get_default(), "window-object-cleared",
                     G_CALLBACK(&window_object_cleared), nullptr);
}
