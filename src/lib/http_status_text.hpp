#pragma once

#include <string>

namespace ulo {

// "{code} {reason}", the reason being the status code's standard phrase, or "<unknown status code>"
// for a code without one.
std::string http_status_text(long code);

} // namespace ulo
