#pragma once

#include <string>
#include <string_view>

namespace ulo {

// Path and argument bytes become text with every invalid UTF-8 sequence replaced by U+FFFD.
std::string utf8_lossy(std::string_view bytes);

} // namespace ulo
