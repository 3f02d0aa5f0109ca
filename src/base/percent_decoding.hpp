#pragma once

#include <string>
#include <string_view>

namespace ulo {

// Turns every "%XX" (two hexadecimal digits) into its byte; anything else, a lone or broken "%"
// included, stays as it is.
std::string percent_decode(std::string_view text);

} // namespace ulo
