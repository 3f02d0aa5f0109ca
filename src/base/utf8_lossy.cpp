#include "utf8_lossy.hpp"

#include <cstdint>
#include <cstring>

namespace ulo {
namespace {

constexpr std::string_view replacement = "\xEF\xBF\xBD";

// Length of the valid sequence starting at `pos`, or the number of bytes that form one
// maximal invalid prefix (each replaced by one U+FFFD, as the usual decoders do).
struct Sequence {
    std::size_t length;
    bool valid;
};

Sequence next_sequence(std::string_view s, std::size_t pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80)
        return {1, true};
    std::size_t need = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        need = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        need = 2;
        if (lead == 0xE0)
            low = 0xA0;
        if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        need = 3;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F;
    } else {
        return {1, false};
    }
    for (std::size_t k = 1; k <= need; ++k) {
        if (pos + k >= s.size())
            return {k, false};
        const unsigned char c = byte(pos + k);
        const unsigned char lo = k == 1 ? low : 0x80;
        const unsigned char hi = k == 1 ? high : 0xBF;
        if (c < lo || c > hi)
            return {k, false};
    }
    return {need + 1, true};
}

// The first position from `pos` on that holds no ASCII byte, or where fewer than eight bytes are left.
std::size_t end_of_ascii_run(std::string_view s, std::size_t pos) {
    constexpr std::uint64_t high_bits = 0x8080808080808080u;
    for (std::uint64_t word = 0; pos + sizeof word <= s.size(); pos += sizeof word) {
        std::memcpy(&word, s.data() + pos, sizeof word);
        if ((word & high_bits) != 0)
            break;
    }
    return pos;
}

} // namespace

std::string utf8_lossy(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t pos = 0; pos < bytes.size();) {
        const Sequence seq = next_sequence(bytes, pos);
        if (seq.valid)
            out.append(bytes.substr(pos, seq.length));
        else
            out.append(replacement);
        pos += seq.length;
    }
    return out;
}

Utf8Prefix check_utf8_prefix(std::string_view bytes) {
    for (std::size_t pos = 0; pos < bytes.size();) {
        // A document's text is nearly all ASCII (its images are base64): such runs are passed over
        // eight bytes at a time.
        pos = end_of_ascii_run(bytes, pos);
        if (pos == bytes.size())
            break;
        const Sequence seq = next_sequence(bytes, pos);
        if (!seq.valid) {
            // A sequence that fails only where the bytes end may go on in what follows.
            const auto lead = static_cast<unsigned char>(bytes[pos]);
            const bool cut = pos + seq.length >= bytes.size() && lead >= 0xC2 && lead <= 0xF4;
            return {cut, cut ? bytes.size() - pos : 0};
        }
        pos += seq.length;
    }
    return {true, 0};
}

} // namespace ulo
