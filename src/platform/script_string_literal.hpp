#pragma once

#include <string>
#include <string_view>

namespace ulo::platform {

// Appends the text as a single-quoted string literal of a script. JSON text holds few single
// quotes and backslashes, so a payload's literal is mostly its text as it is: the engine reads
// a literal without escapes many times faster than one where every double quote is escaped.
// The text is UTF-8; line ends and the other control characters are escaped, so the literal is
// one line of the script.
void append_script_string_literal(std::string& script, std::string_view text);

} // namespace ulo::platform
