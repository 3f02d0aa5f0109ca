#pragma once

#include "config/shell_configuration.hpp"
#include "platform/platform.hpp"

#include <expected>

namespace ulo {

// The platform's description of the application, taken from the fixed configuration: the window
// "main" and the page served out of the embedded asset table. Callbacks are left to start-up.
std::expected<platform::ApplicationDescription, std::string>
application_description(const ShellConfiguration& config);

} // namespace ulo
