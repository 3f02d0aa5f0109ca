/*
 * Cuts an event's JSON payload into script texts. `event_scripts` walks the payload with one
 * offset, lets `piece_end` choose each cut, and leaves the remainder, whatever its size, for the
 * closing script that names the event.
 */
#include "event_scripts.hpp"

#include "script_string_literal.hpp"

#include <algorithm>

namespace ulo::platform {
namespace {

bool is_continuation_byte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xc0) == 0x80;
}

// Where the piece that begins at `from` ends: `piece_bytes` on, moved back to a character's start.
std::size_t piece_end(std::string_view text, std::size_t from, std::size_t piece_bytes) {
    // The floor of 4 bytes, the longest UTF-8 character, keeps `from` advancing: with a
    // `piece_bytes` of 0 the caller's loop would otherwise never end.
    std::size_t end = std::min(text.size(), from + std::max<std::size_t>(piece_bytes, 4));
    // With a limit of 4, "abcé" (5 bytes) would be cut before the second byte of "é"; `end` steps
    // from 4 to 3, giving "abc".
    while (end < text.size() && end > from + 1 && is_continuation_byte(text[end]))
        --end;
    return end;
}

} // namespace

std::vector<std::string> event_scripts(std::string_view event, std::string_view payload_json,
                                       std::size_t piece_bytes) {
    std::vector<std::string> scripts;
    std::size_t from = 0;
    while (payload_json.size() - from > piece_bytes) {
        const std::size_t end = piece_end(payload_json, from, piece_bytes);
        std::string script = "window.__uloShellEmitPiece && window.__uloShellEmitPiece(";
        append_script_string_literal(script, payload_json.substr(from, end - from));
        script += ");";
        scripts.push_back(std::move(script));
        from = end;
    }
    std::string script = "window.__uloShellEmit && window.__uloShellEmit(";
    append_script_string_literal(script, event);
    script += ", ";
    append_script_string_literal(script, payload_json.substr(from));
    script += ");";
    scripts.push_back(std::move(script));
    return scripts;
}

} // namespace ulo::platform
