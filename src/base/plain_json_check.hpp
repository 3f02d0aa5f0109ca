#pragma once

#include <string_view>

namespace ulo {

// Whether the text is one JSON value nested at most `max_depth` levels, checked in one pass that
// builds nothing: strings in well-formed UTF-8 with complete escapes (a surrogate escape only as
// a pair), and numbers that a double holds (at most 15 digits and a two-digit exponent: stricter
// than the full reader, which takes any finite number). True means the full reader takes the
// text and reads it as the page's JSON.parse does; false means nothing about it: the text goes
// the full reader's way, which finds what is wrong or takes it.
bool is_plain_json(std::string_view text, int max_depth);

} // namespace ulo
