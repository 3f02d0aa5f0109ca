// The palette site the shipped editor downloads from. It is linked into the executable on its own,
// so that the end-to-end tests' build can put a local stand-in for the site in its place.

#include "lib/palette_download.hpp"
#include "lib/web_root_certificates.hpp"

namespace ulo {

PaletteSource lospec_palette_source() {
    return PaletteSource{.origin = "https://lospec.com", .root_certificates = web_root_certificates()};
}

} // namespace ulo
