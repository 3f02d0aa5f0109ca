#pragma once

#include <gtk/gtk.h>

namespace ulo::platform::gtk {

// Makes the web view look again at what lies under a pointer that has not moved: it decides which
// tooltip to show only when the pointer moves, so a tooltip whose element went away, moved or
// changed its text would otherwise stay until the user moves the mouse. Nothing happens while the
// pointer is not over the view.
void recheck_pointer_target(GtkWidget* view);

} // namespace ulo::platform::gtk
