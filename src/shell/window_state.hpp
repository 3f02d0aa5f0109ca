#pragma once

#include "platform/platform.hpp"

#include <expected>
#include <optional>
#include <string>
#include <string_view>

namespace ulo::shell {

// Window-state persistence: the window's size, position and maximized state (nothing else) are
// kept in a small JSON file of the user's configuration folder and restored at the next start.

// "$XDG_CONFIG_HOME/{identifier}/window-state.json", or below "$HOME/.config"; none without either.
std::optional<std::string> window_state_file(std::string_view identifier);

// The saved geometry of one window; none when the file is missing or its entry is unusable.
std::optional<platform::WindowGeometry> load_window_state(const std::string& file, std::string_view label);

// Replaces the entry of one window, keeping the others; the file is replaced in one step.
std::expected<void, std::string> save_window_state(const std::string& file, std::string_view label,
                                                   const platform::WindowGeometry& geometry);

} // namespace ulo::shell
