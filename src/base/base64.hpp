#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ulo {

// Byte buffers cross between the page and the host as base64 text: one JSON string moves through
// the web view's message channel many times faster than an array of numbers.

// Standard base64 with "+", "/" and "=" padding.
std::string encode_base64(std::span<const std::uint8_t> bytes);

// The bytes of standard, padded base64 text; none for anything else (a wrong length, a character
// outside the alphabet, padding in the middle, or bits left over in the last character).
std::optional<std::vector<std::uint8_t>> decode_base64(std::string_view text);

} // namespace ulo
