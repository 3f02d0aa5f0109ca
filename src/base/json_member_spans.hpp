#pragma once

#include <map>
#include <optional>
#include <string_view>

namespace ulo {

// The members of the JSON object that `text` holds, each key with its value's text, found by a
// light reading that follows strings and brackets but checks nothing else: it lets a caller hand
// a large value on as the text it came in, never read into objects. Nothing when the text is not
// an object by that reading, or when a key holds an escape or comes twice (where a full reader
// and this one could disagree on which value counts). A caller checks the text with a full reader
// before it relies on any of it.
std::optional<std::map<std::string_view, std::string_view>> json_member_spans(std::string_view text);

} // namespace ulo
