#pragma once

#include "config/shell_configuration.hpp"

#include <cstddef>
#include <expected>
#include <string>

namespace ulo {

inline constexpr std::size_t configuration_stack_size = 8 * 1024 * 1024;

// Builds the fixed configuration on a start-up thread of its own with an 8 MiB stack and waits for
// it. The failure text is the line start-up prints before it ends with status 101.
std::expected<ShellConfiguration, std::string> build_configuration_on_startup_thread();

} // namespace ulo
