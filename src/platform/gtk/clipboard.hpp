#pragma once

#include "platform/platform.hpp"

namespace ulo::platform::gtk {

// The system clipboard ("CLIPBOARD", not the primary selection). Requests never block the event
// loop; each answer arrives on the main thread.
void read_clipboard_text(std::function<void(std::optional<std::string>)> done);
void write_clipboard_text(const std::string& text);
void read_clipboard_image(std::function<void(std::optional<RgbaImage>)> done);
void read_clipboard_file_uris(std::function<void(std::vector<std::string>)> done);

} // namespace ulo::platform::gtk
