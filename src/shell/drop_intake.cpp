/*
 * Turns one drag-and-drop event into the payload for the page and, for a drop alone, opens the
 * dropped paths to file access on the way. Files that merely enter, hover or leave are reported
 * without gaining access.
 */
#include "drop_intake.hpp"

#include "base/utf8_lossy.hpp"

#include <sys/stat.h>

namespace ulo::shell {
namespace {

std::string_view kind_name(platform::DragDropEvent::Kind kind) {
    switch (kind) {
    case platform::DragDropEvent::Kind::enter:
        return "enter";
    case platform::DragDropEvent::Kind::over:
        return "over";
    case platform::DragDropEvent::Kind::leave:
        return "leave";
    case platform::DragDropEvent::Kind::drop:
        return "drop";
    }
    return "over";
}

// stat follows links, so a link to a folder counts as a folder. A path that cannot be examined
// counts as a file.
bool is_folder(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

nlohmann::ordered_json take_in_drag_drop(FileScope& scope, const platform::DragDropEvent& event) {
    nlohmann::ordered_json paths = nlohmann::ordered_json::array();
    for (const std::string& path : event.paths) {
        if (event.kind == platform::DragDropEvent::Kind::drop) {
            if (is_folder(path))
                scope.allow_directory(path, true);
            else
                scope.allow_file(path);
        }
        paths.push_back(utf8_lossy(path));
    }
    nlohmann::ordered_json payload;
    payload["paths"] = std::move(paths);
    payload["position"] = {{"x", event.x}, {"y", event.y}};
    payload["type"] = kind_name(event.kind);
    return payload;
}

} // namespace ulo::shell
