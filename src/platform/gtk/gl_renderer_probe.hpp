#pragma once

#include <gdk/gdk.h>
#include <optional>
#include <string>

namespace ulo::platform::gtk {

// The name of the GL renderer (GL_RENDERER) that the display's EGL driver offers, or nothing when
// no driver loads: no render device on the machine, no EGL, or a display it cannot initialise.
std::optional<std::string> display_gl_renderer(GdkDisplay* display);

} // namespace ulo::platform::gtk
