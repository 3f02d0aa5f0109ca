#pragma once

#include <functional>

namespace ulo::platform::gtk {

// Runs `task` on the GTK main thread (at once when already there). False when it cannot be posted.
bool run_on_main(std::function<void()> task);

} // namespace ulo::platform::gtk
