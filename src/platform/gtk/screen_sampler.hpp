#pragma once

#include "platform/platform.hpp"

namespace ulo::platform::gtk {

// A one-shot pick of a screen pixel. On X11 the pointer becomes a crosshair over the whole screen
// until the first button press: the left button picks the pixel under the pointer, Escape or another
// button cancels, and starting a pick while one is open cancels the older one. Elsewhere the
// desktop portal's colour picker picks, or the answer says that the desktop has none.
void sample_screen_color(std::function<void(ScreenPick)> done);

} // namespace ulo::platform::gtk
