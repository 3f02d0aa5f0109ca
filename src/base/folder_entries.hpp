#pragma once

#include <string>
#include <vector>

namespace ulo {

// The names in the open folder `dir` (without "." and ".."); none when it cannot be listed.
std::vector<std::string> folder_entry_names(int dir);

} // namespace ulo
