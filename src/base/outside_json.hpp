#pragma once

#include <expected>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace ulo {

// JSON nested deeper than this is refused before it is read: the reader, copies and the writer all
// recurse per level, so an unbounded depth from a peer would exhaust the stack.
inline constexpr int outside_json_max_depth = 128;

// Reads one JSON value that came from outside the application (a network peer). Never throws; a
// failure is the reader's own message ("parse error at line 1, column 2: syntax error ...").
std::expected<nlohmann::json, std::string> parse_outside_json(std::string_view text);

} // namespace ulo
