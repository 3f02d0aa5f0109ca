#pragma once

#include <string>
#include <system_error>

namespace ulo {

// The operating system's description of an error number followed by " (os error N)",
// the one form in which file-system failures reach the interface and the terminal.
std::string os_error_text(int error_number);

inline std::string os_error_text(const std::error_code& code) {
    return os_error_text(code.value());
}

} // namespace ulo
