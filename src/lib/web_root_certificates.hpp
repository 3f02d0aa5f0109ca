#pragma once

#include <string_view>

namespace ulo {

// The public web root certificates compiled into the executable (PEM), which the palette
// download trusts instead of the system's store.
std::string_view web_root_certificates();

} // namespace ulo
