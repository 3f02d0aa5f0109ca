#pragma once

#include "platform/platform.hpp"

namespace ulo::platform::gtk {

// A one-shot pick of a screen pixel: the pointer becomes a crosshair over the whole screen until
// the first button press. The left button picks the pixel under the pointer; Escape or another
// button cancels. Starting a pick while one is open cancels the older one.
void sample_screen_color(std::function<void(std::optional<ScreenColor>)> done);

} // namespace ulo::platform::gtk
