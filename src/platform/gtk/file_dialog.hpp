#pragma once

#include "platform/platform.hpp"

#include <gtk/gtk.h>

namespace ulo::platform::gtk {

// Shows the system's file chooser over `parent` without blocking the event loop; `done` receives
// the chosen paths, or none when the user cancelled.
void show_file_dialog(GtkWindow* parent, FileDialogRequest request,
                      std::function<void(std::optional<std::vector<std::string>>)> done);

} // namespace ulo::platform::gtk
