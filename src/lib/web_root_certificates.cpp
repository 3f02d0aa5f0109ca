/*
 * Hands out linked-in bytes as a view, its length taken from the distance between two symbols.
 */
#include "web_root_certificates.hpp"

extern "C" const char ulo_web_root_certificates[];
extern "C" const char ulo_web_root_certificates_end[];

namespace ulo {

std::string_view web_root_certificates() {
    return {ulo_web_root_certificates,
            static_cast<std::size_t>(ulo_web_root_certificates_end - ulo_web_root_certificates)};
}

} // namespace ulo
