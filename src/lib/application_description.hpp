#pragma once

#include "config/shell_configuration.hpp"
#include "platform/platform.hpp"

#include <expected>

namespace ulo {

// Which page the window loads: the editor, or the batch run's page of exports only.
enum class PageRole { editor, batch };

// The platform's description of the application, taken from the fixed configuration: the window
// "main" and the page of `role` served out of the embedded asset table. Callbacks are left to
// start-up.
std::expected<platform::ApplicationDescription, std::string>
application_description(const ShellConfiguration& config, PageRole role = PageRole::editor);

} // namespace ulo
