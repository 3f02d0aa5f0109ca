#pragma once

#include <string>
#include <string_view>

namespace ulo {

// Path and argument bytes become text with every invalid UTF-8 sequence replaced by U+FFFD.
std::string utf8_lossy(std::string_view bytes);

// How bytes read so far of a longer text stand as UTF-8: invalid, or valid except perhaps for a
// sequence that their end cuts off, whose first `cut_bytes` are there; it is judged with the bytes
// that follow.
struct Utf8Prefix {
    bool valid;
    std::size_t cut_bytes;
};
Utf8Prefix check_utf8_prefix(std::string_view bytes);

} // namespace ulo
