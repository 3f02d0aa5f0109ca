#pragma once

#include "platform/platform.hpp"
#include "shell/file_scope.hpp"

#include <nlohmann/json.hpp>
#include <string_view>

namespace ulo::shell {

// The event through which the page sees files dragged over the window and dropped on it:
// {paths, position: {x, y}, type: "enter" | "over" | "leave" | "drop"}.
inline constexpr std::string_view drag_drop_event = "ulo://drag-drop";

// Takes in one drag-and-drop event. Dropped paths join the file-access scope first, so that the
// page can open what it was given: a folder with everything below it, anything else as one file.
// Returns the event's payload for the page.
nlohmann::ordered_json take_in_drag_drop(FileScope& scope, const platform::DragDropEvent& event);

} // namespace ulo::shell
