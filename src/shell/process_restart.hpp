#pragma once

#include <string>
#include <vector>

namespace ulo::shell {

// Replaces the running program by a fresh run of the same executable with `args` (without the
// program path). Returns only when that fails, with the system's error text.
std::string restart_process(const std::vector<std::string>& args);

} // namespace ulo::shell
