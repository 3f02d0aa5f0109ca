/*
 * Checks how a JSON payload becomes the scripts that hand it to the page. A payload that fits the
 * piece size travels in a single __uloShellEmit call together with the event name. A longer one is
 * split: the leading scripts pass text to __uloShellEmitPiece, and the last one names the event
 * and carries the rest, so the order of the vector matters.
 */
#include "platform/event_scripts.hpp"
#include "platform/script_string_literal.hpp"

#include <gtest/gtest.h>

namespace ulo::platform {
namespace {

std::string literal(std::string_view text) {
    std::string script;
    append_script_string_literal(script, text);
    return script;
}

TEST(EventScripts, APayloadUpToOnePieceGoesWithItsEventInOneScript) {
    const std::string payload = R"({"id":1,"name":"it's"})";
    EXPECT_EQ(event_scripts("mcp:request", payload, payload.size()),
              std::vector<std::string>{"window.__uloShellEmit && window.__uloShellEmit('mcp:request', " +
                                       literal(payload) + ");"});
}

TEST(EventScripts, ALargerPayloadGoesInPiecesThatEndOnWholeCharactersAndJoinToItAgain) {
    // Letters of two, three and four bytes, so that a piece's end falls inside one of them.
    const std::string payload =
        "[\"\xC3\xA9\xE2\x80\xA8\xF0\x9F\x98\x80" + std::string(9, 'x') + "\xC3\xA9\"]";
    // Starts at 4 because the longest UTF-8 character takes four bytes, and runs up to the
    // payload's 24 bytes, where one script is enough.
    for (std::size_t piece_bytes = 4; piece_bytes <= payload.size(); ++piece_bytes) {
        const auto scripts = event_scripts("e", payload, piece_bytes);
        std::string joined;
        for (std::size_t k = 0; k < scripts.size(); ++k) {
            const bool last = k + 1 == scripts.size();
            const std::string start = last ? "window.__uloShellEmit && window.__uloShellEmit('e', "
                                           : "window.__uloShellEmitPiece && window.__uloShellEmitPiece(";
            ASSERT_TRUE(scripts[k].starts_with(start)) << scripts[k];
            ASSERT_TRUE(scripts[k].ends_with(");"));
            const std::string quoted = scripts[k].substr(start.size(), scripts[k].size() - start.size() - 2);
            // Each piece is whole characters: its literal is what the piece's own text gives.
            std::string piece;
            std::size_t from = joined.size();
            // The search begins with the empty string, so an empty piece would match at once and
            // fail the check below.
            for (std::size_t end = from; end <= payload.size(); ++end) {
                if (literal(payload.substr(from, end - from)) == quoted) {
                    piece = payload.substr(from, end - from);
                    break;
                }
            }
            ASSERT_FALSE(piece.empty()) << "piece " << k << " of " << piece_bytes;
            if (!last) {
                EXPECT_LE(piece.size(), piece_bytes);
            }
            // UTF-8 continuation bytes have 10 as their top bits: 0xA9 & 0xc0 is 0x80, while the
            // lead byte 0xC3 gives 0xc0.
            EXPECT_NE(static_cast<unsigned char>(piece.front()) & 0xc0, 0x80)
                << "a piece begins inside a character at " << piece_bytes;
            joined += piece;
        }
        EXPECT_EQ(joined, payload) << piece_bytes;
        EXPECT_EQ(scripts.size() > 1, payload.size() > piece_bytes);
    }
}

} // namespace
} // namespace ulo::platform
