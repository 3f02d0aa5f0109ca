#pragma once

#include "lib/dispatcher.hpp"

#include <chrono>
#include <cstddef>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

namespace ulo {

// Where palettes come from and how far the client goes for one.
struct PaletteSource {
    // "https://host[:port]"; requests and redirects stay on this origin's host and port.
    std::string origin;
    // PEM roots the server's certificate must chain to (the system's store is not consulted).
    std::string_view root_certificates;
    // For the whole request, from connecting until the body has been read, redirects included.
    std::chrono::milliseconds time_limit{10'000};
    std::size_t body_limit = 1 << 20;
    int redirect_limit = 10;
};

// The palette list's own site with the compiled-in roots.
PaletteSource lospec_palette_source();

// "invalid slug: {slug}" unless the slug is 1 to 100 bytes of "a"-"z", "0"-"9" and "-", not
// starting with "-".
std::optional<std::string> slug_refusal(std::string_view slug);

// The palette's JSON text from "{origin}/palette-list/{slug}.json". A 404 answer fails with
// "not_found", any other answer outside 2xx with "HTTP {code} {reason}", transport failures with the
// client's own description. Blocks until done.
std::expected<std::string, std::string> fetch_lospec_palette(const std::string& slug,
                                                             const PaletteSource& source);

// The command; each transfer runs on a thread of its own so that no worker of the runtime waits on
// the network.
void register_palette_download(Dispatcher& dispatcher);

} // namespace ulo
