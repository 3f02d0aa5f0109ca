/*
 * Tells the page whether the clipboard holds a picture and which file it refers to. Both commands
 * first ask the application for the copied files' addresses and reply from the callback, which
 * keeps `reply` alive until then.
 */
#include "clipboard_commands.hpp"

#include "base/utf8_lossy.hpp"
#include "lib/file_commands.hpp"
#include "lib/open_with.hpp"

#include <sys/stat.h>

namespace ulo {

std::optional<std::string> clipboard_file_path(const std::vector<std::string>& uris) {
    if (uris.empty())
        return std::nullopt;
    // Later addresses are not tried: if the first of two copied files has been deleted, the result
    // is empty even though the second exists.
    auto path = file_url_path(uris.front());
    struct stat info {};
    if (!path || ::stat(path->c_str(), &info) != 0)
        return std::nullopt;
    return path;
}

nlohmann::ordered_json clipboard_file_status(shell::FileScope& scope,
                                             const std::optional<std::string>& path) {
    nlohmann::ordered_json status;
    if (!path) {
        status["kind"] = "none";
    } else if (!is_image_file(*path)) {
        status["kind"] = "nonImage";
    } else {
        scope.allow_file(*path);
        status["kind"] = "image";
        // The scope gets the path's exact bytes, but the page gets a UTF-8 form, since the JSON
        // library throws when it serializes invalid UTF-8. For a name that is not UTF-8 the two
        // therefore differ.
        status["path"] = utf8_lossy(*path);
    }
    return status;
}

void register_clipboard_commands(Dispatcher& dispatcher, shell::FileScope& scope, AppHandle& app) {
    using Reply = std::shared_ptr<platform::Reply>;
    // Neither command fails: without a window there is nothing on any clipboard to report.
    dispatcher.add("clipboard_has_image", [&app](const CommandArgs&, const Reply& reply) {
        platform::Application* application = app.get();
        if (application == nullptr)
            return reply->resolve(false);
        application->read_clipboard_file_uris([application, reply](std::vector<std::string> uris) {
            // A copied file decides by its name; a copied text file is no picture even when the
            // clipboard also carries one.
            if (const auto path = clipboard_file_path(uris))
                return reply->resolve(is_image_file(*path));
            // Reached when no file was copied or the first one no longer exists, so image data on
            // the clipboard decides.
            application->read_clipboard_image(
                [reply](std::optional<platform::RgbaImage> image) { reply->resolve(image.has_value()); });
        });
    });
    dispatcher.add("clipboard_file_status", [&scope, &app](const CommandArgs&, const Reply& reply) {
        platform::Application* application = app.get();
        // Without a window the status is built from an empty path, which gives the kind "none".
        if (application == nullptr)
            return reply->resolve(clipboard_file_status(scope, std::nullopt));
        application->read_clipboard_file_uris([&scope, reply](std::vector<std::string> uris) {
            reply->resolve(clipboard_file_status(scope, clipboard_file_path(uris)));
        });
    });
}

} // namespace ulo
