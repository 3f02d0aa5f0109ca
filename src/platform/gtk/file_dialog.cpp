/*
 * Sets up a native file chooser from a request and returns once it is shown; the answer comes
 * later through the "response" signal. `show_file_dialog` packs the chooser and the callback into
 * a `DialogState` and gives it to the signal, and `on_response` takes it back, gathers the paths,
 * closes the dialog and then calls `done`.
 */
#include "file_dialog.hpp"

#include <cctype>
#include <memory>
#include <sys/stat.h>

namespace ulo::platform::gtk {
namespace {

// Lives on the heap from `show_file_dialog` until `on_response`, because the dialog outlasts the
// call that opened it.
struct DialogState {
    GtkFileChooserNative* chooser = nullptr;
    std::function<void(std::optional<std::vector<std::string>>)> done;
};

// Extensions match without regard to case: "*.[pP][nN][gG]".
std::string case_blind_pattern(const std::string& extension) {
    // The general path would escape the star to "*.[*]", and even "*.*" would miss names without a
    // dot.
    if (extension == "*")
        return "*";
    std::string pattern = "*.";
    for (const char c : extension) {
        // `std::isalpha` is undefined for negative values, which the bytes of non-ASCII characters
        // can be in a plain char.
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalpha(byte)) {
            pattern += '[';
            pattern += static_cast<char>(std::tolower(byte));
            pattern += static_cast<char>(std::toupper(byte));
            pattern += ']';
        } else if (c == '*' || c == '?' || c == '[' || c == ']') {
            // Inside brackets a pattern character stands for itself: "a?" becomes "*.[aA][?]".
            pattern += '[';
            pattern += c;
            pattern += ']';
        } else {
            pattern += c;
        }
    }
    return pattern;
}

bool is_folder(const std::string& path) {
    // `stat` follows links, so a link to a folder counts as one; a path that cannot be examined
    // does not.
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

void apply_default_path(GtkFileChooser* chooser, const FileDialogRequest& request) {
    const std::string& path = request.default_path;
    if (path.empty())
        return;
    if (path.starts_with('/') && is_folder(path)) {
        gtk_file_chooser_set_current_folder(chooser, path.c_str());
        return;
    }
    // For "/tmp/a.txt" that is no folder, the chooser opens in "/tmp" and a save dialog suggests
    // "a.txt". A relative path contributes just its last part as the name.
    const auto slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (slash != std::string::npos && path.starts_with('/')) {
        // A slash at position 0 would give an empty folder instead of the root.
        const std::string folder = slash == 0 ? "/" : path.substr(0, slash);
        if (is_folder(folder))
            gtk_file_chooser_set_current_folder(chooser, folder.c_str());
    }
    if (request.kind == FileDialogRequest::Kind::save && !name.empty())
        gtk_file_chooser_set_current_name(chooser, name.c_str());
}

void on_response(GtkNativeDialog* dialog, gint response, gpointer data) {
    std::unique_ptr<DialogState> state(static_cast<DialogState*>(data));
    std::optional<std::vector<std::string>> chosen;
    if (response == GTK_RESPONSE_ACCEPT) {
        chosen.emplace();
        // GTK gives both the list and its strings to the caller, so each string is freed as it is
        // copied and the list afterwards.
        GSList* names = gtk_file_chooser_get_filenames(GTK_FILE_CHOOSER(dialog));
        for (GSList* item = names; item != nullptr; item = item->next) {
            chosen->emplace_back(static_cast<char*>(item->data));
            g_free(item->data);
        }
        g_slist_free(names);
        // Accepting without any file path is answered like a cancel, so `done` never gets an empty
        // list.
        if (chosen->empty())
            chosen.reset();
    }
    // The dialog and the reference from its creation go first, so `done` runs with the chooser
    // already closed.
    gtk_native_dialog_destroy(dialog);
    g_object_unref(state->chooser);
    state->done(std::move(chosen));
}

} // namespace

void show_file_dialog(GtkWindow* parent, FileDialogRequest request,
                      std::function<void(std::optional<std::vector<std::string>>)> done) {
    const bool save = request.kind == FileDialogRequest::Kind::save;
    const GtkFileChooserAction action = save                ? GTK_FILE_CHOOSER_ACTION_SAVE
                                        : request.directory ? GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER
                                                            : GTK_FILE_CHOOSER_ACTION_OPEN;
    const char* title = !request.title.empty() ? request.title.c_str()
                        : save                 ? "Save"
                        : request.directory    ? "Choose a Folder"
                                               : "Open";
    auto state = std::make_unique<DialogState>();
    state->chooser = gtk_file_chooser_native_new(title, parent, action, nullptr, nullptr);
    state->done = std::move(done);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(state->chooser);
    gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(state->chooser), TRUE);
    gtk_file_chooser_set_local_only(chooser, TRUE);
    gtk_file_chooser_set_select_multiple(chooser, !save && request.multiple);
    gtk_file_chooser_set_do_overwrite_confirmation(chooser, save);
    for (const FileFilter& filter : request.filters) {
        GtkFileFilter* gtk_filter = gtk_file_filter_new();
        gtk_file_filter_set_name(gtk_filter, filter.name.c_str());
        for (const std::string& extension : filter.extensions)
            gtk_file_filter_add_pattern(gtk_filter, case_blind_pattern(extension).c_str());
        gtk_file_chooser_add_filter(chooser, gtk_filter);
    }
    apply_default_path(chooser, request);
    GtkNativeDialog* dialog = GTK_NATIVE_DIALOG(state->chooser);
    // Ownership passes to `on_response` here, so `state` is empty afterwards; `dialog` was taken
    // from it beforehand for the show call.
    g_signal_connect(dialog, "response", G_CALLBACK(&on_response), state.release());
    gtk_native_dialog_show(dialog);
}

} // namespace ulo::platform::gtk
