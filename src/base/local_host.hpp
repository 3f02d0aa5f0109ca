#pragma once

#include <string_view>

namespace ulo {

// Whether a Host or Origin header value names this machine: "localhost", "127.0.0.1" or "[::1]",
// with or without a port, and an origin made of a scheme, "://" and one of those. Letter case does
// not matter; 127.0.0.2, 0.0.0.0 and a bare "::1" with a port are not local.
bool is_local_host(std::string_view value);

// Header text made of visible ASCII characters (32 to 126) and tabs only.
bool is_visible_ascii(std::string_view value);

} // namespace ulo
