#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ulo::platform {

// The page's script can read a payload of this many bytes in one task without holding the window
// past a frame: the engine takes about 8 ms to read a literal of a megabyte.
inline constexpr std::size_t event_piece_bytes = std::size_t{1} << 20;

// The scripts that deliver one event to the page's event entry, to be run one after another, each
// once the one before has finished, so that the page paints between them. A payload up to
// `piece_bytes` goes in one script, as `__uloShellEmit(event, payload)`; a larger one goes in
// pieces, each handed to `__uloShellEmitPiece(piece)` to be held, and the last with the event, to
// which the page joins the pieces it holds. Pieces end on a character's end, never inside one.
std::vector<std::string> event_scripts(std::string_view event, std::string_view payload_json,
                                       std::size_t piece_bytes = event_piece_bytes);

} // namespace ulo::platform
