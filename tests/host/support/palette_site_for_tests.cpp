// The palette site of the end-to-end tests' build of the editor (never the shipped one): a local
// HTTPS server named by ULO_TEST_PALETTE_ORIGIN, trusted through the PEM file named by
// ULO_TEST_PALETTE_ROOTS. Without them it is the real site.

#include "lib/palette_download.hpp"
#include "lib/web_root_certificates.hpp"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace ulo {

PaletteSource lospec_palette_source() {
    const char* origin = std::getenv("ULO_TEST_PALETTE_ORIGIN");
    const char* roots_path = std::getenv("ULO_TEST_PALETTE_ROOTS");
    if (origin == nullptr || roots_path == nullptr)
        return PaletteSource{.origin = "https://lospec.com", .root_certificates = web_root_certificates()};
    // Read once: the source hands out a view of the text for as long as the editor runs.
    static const std::string roots = [roots_path] {
        std::ifstream file(roots_path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }();
    return PaletteSource{.origin = origin, .root_certificates = roots};
}

} // namespace ulo
