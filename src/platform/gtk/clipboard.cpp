/*
 * Reads and writes the clipboard through GTK's callback requests. Each read moves its `done` to
 * the heap with `hand_over` and passes it as the request's user data; the GTK callback recovers it
 * with `take_back`, which frees it after the answer. File URIs take two requests in a row, first
 * for the offered formats and then for the preferred one, so their callback is handed over a
 * second time.
 */
#include "clipboard.hpp"

#include <gtk/gtk.h>
#include <memory>
#include <sstream>

namespace ulo::platform::gtk {
namespace {

GtkClipboard* system_clipboard() {
    return gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
}

// The pointer has to reach `take_back` once, or the callback leaks or is deleted twice. It carries
// no type, so both ends must name the same `Done`; that is why callers wrap theirs as `TextDone`,
// `ImageDone` or `UrisDone`.
template <class Done> gpointer hand_over(Done done) {
    return new Done(std::move(done));
}

template <class Done> std::unique_ptr<Done> take_back(gpointer data) {
    return std::unique_ptr<Done>(static_cast<Done*>(data));
}

using TextDone = std::function<void(std::optional<std::string>)>;
using ImageDone = std::function<void(std::optional<RgbaImage>)>;
using UrisDone = std::function<void(std::vector<std::string>)>;

RgbaImage straight_rgba(GdkPixbuf* pixbuf) {
    RgbaImage image;
    image.width = static_cast<std::uint32_t>(gdk_pixbuf_get_width(pixbuf));
    image.height = static_cast<std::uint32_t>(gdk_pixbuf_get_height(pixbuf));
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const bool alpha = gdk_pixbuf_get_has_alpha(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    const guchar* pixels = gdk_pixbuf_read_pixels(pixbuf);
    // Widened before multiplying, so that a large image does not wrap in 32 bits.
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    std::size_t out = 0;
    for (std::uint32_t y = 0; y < image.height; ++y) {
        // Rows are found by stride because they may be padded: 5 pixels of 3 channels fill 15
        // bytes, but with a stride of 16 the second row starts at 16.
        const guchar* row = pixels + static_cast<std::size_t>(y) * stride;
        for (std::uint32_t x = 0; x < image.width; ++x) {
            const guchar* pixel = row + static_cast<std::size_t>(x) * channels;
            image.rgba[out++] = pixel[0];
            image.rgba[out++] = pixel[1];
            image.rgba[out++] = pixel[2];
            // A source without an alpha channel has no fourth byte to read, so its pixels become
            // opaque.
            image.rgba[out++] = alpha ? pixel[3] : 255;
        }
    }
    return image;
}

// File managers put copied files on the clipboard either as a URI list or as their own
// "copy/cut" record followed by one URI per line.
std::vector<std::string> copied_files_record(const std::string& text) {
    std::vector<std::string> uris;
    std::istringstream lines(text);
    std::string line;
    bool first = true;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (first && (line == "copy" || line == "cut")) {
            first = false;
            continue;
        }
        first = false;
        // Lines that start with '#' are comments in the URI list format.
        if (!line.empty() && !line.starts_with('#'))
            uris.push_back(line);
    }
    return uris;
}

constexpr const char* copied_files_target = "x-special/gnome-copied-files";

} // namespace

void read_clipboard_text(std::function<void(std::optional<std::string>)> done) {
    gtk_clipboard_request_text(
        system_clipboard(),
        [](GtkClipboard*, const gchar* text, gpointer data) {
            const auto callback = take_back<TextDone>(data);
            (*callback)(text != nullptr ? std::optional<std::string>(text) : std::nullopt);
        },
        hand_over(TextDone(std::move(done))));
}

void write_clipboard_text(const std::string& text) {
    gtk_clipboard_set_text(system_clipboard(), text.c_str(), static_cast<gint>(text.size()));
}

void read_clipboard_image(std::function<void(std::optional<RgbaImage>)> done) {
    gtk_clipboard_request_image(
        system_clipboard(),
        [](GtkClipboard*, GdkPixbuf* pixbuf, gpointer data) {
            const auto callback = take_back<ImageDone>(data);
            (*callback)(pixbuf != nullptr ? std::optional(straight_rgba(pixbuf)) : std::nullopt);
        },
        hand_over(ImageDone(std::move(done))));
}

void read_clipboard_file_uris(std::function<void(std::vector<std::string>)> done) {
    gtk_clipboard_request_targets(
        system_clipboard(),
        [](GtkClipboard* clipboard, GdkAtom* targets, gint count, gpointer data) {
            // Not const, unlike the other callbacks' pointers, because the function is moved on
            // into the second request.
            auto callback = take_back<UrisDone>(data);
            const GdkAtom copied = gdk_atom_intern_static_string(copied_files_target);
            bool has_copied = false;
            bool has_uris = false;
            for (gint i = 0; i < count; ++i) {
                has_copied = has_copied || targets[i] == copied;
                has_uris = has_uris || targets[i] == gdk_atom_intern_static_string("text/uri-list");
            }
            // The file manager's own record wins when both formats are offered; exactly one of the
            // three branches answers.
            if (has_copied) {
                gtk_clipboard_request_contents(
                    clipboard, copied,
                    [](GtkClipboard*, GtkSelectionData* selection, gpointer inner) {
                        const auto answer = take_back<UrisDone>(inner);
                        // GTK reports a failed retrieval as a negative length; that and empty data
                        // both answer with no files. The bytes belong to the selection, so they
                        // are copied out by length.
                        const guchar* bytes = gtk_selection_data_get_data(selection);
                        const gint length = gtk_selection_data_get_length(selection);
                        if (bytes == nullptr || length <= 0)
                            return (*answer)({});
                        (*answer)(copied_files_record(std::string(reinterpret_cast<const char*>(bytes),
                                                                  static_cast<std::size_t>(length))));
                    },
                    hand_over(std::move(*callback)));
            } else if (has_uris) {
                gtk_clipboard_request_uris(
                    clipboard,
                    [](GtkClipboard*, gchar** uris, gpointer inner) {
                        // A null `uris` means the retrieval failed; the loop then adds nothing and
                        // the answer is an empty list.
                        const auto answer = take_back<UrisDone>(inner);
                        std::vector<std::string> list;
                        for (gchar** uri = uris; uri != nullptr && *uri != nullptr; ++uri)
                            list.emplace_back(*uri);
                        (*answer)(std::move(list));
                    },
                    hand_over(std::move(*callback)));
            } else {
                (*callback)({});
            }
        },
        hand_over(UrisDone(std::move(done))));
}

} // namespace ulo::platform::gtk
