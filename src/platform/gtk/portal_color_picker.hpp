#pragma once

#include "platform/platform.hpp"

#include <functional>
#include <string>

namespace ulo::platform::gtk {

// Asks the desktop portal's colour picker (the Screenshot portal's PickColor) for one pixel of the
// screen, on the session bus or, when given, on the bus at `bus_address`. Answers once, on the
// thread's main context: the colour, none when the user cancelled, or a message when there is no
// bus or no portal that picks colours.
void pick_color_through_portal(std::function<void(ScreenPick)> done, const std::string& bus_address = {});

} // namespace ulo::platform::gtk
