/*
 * Converts between bytes and padded base64 text, three bytes to four characters at a time. Both
 * directions share one alphabet: encoding indexes it, and decoding uses a 256-entry reverse table
 * built from it at compile time. Decoding accepts exactly the texts that encoding can produce, so
 * a round trip in either direction gives back its input.
 */
#include "base64.hpp"

#include <array>

namespace ulo {
namespace {

constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The 6-bit value of each byte, or -1 for a byte outside the alphabet.
constexpr std::array<std::int8_t, 256> sextets = [] {
    std::array<std::int8_t, 256> table{};
    table.fill(-1);
    for (std::size_t value = 0; value < alphabet.size(); ++value)
        table[static_cast<unsigned char>(alphabet[value])] = static_cast<std::int8_t>(value);
    return table;
}();

} // namespace

std::string encode_base64(std::span<const std::uint8_t> bytes) {
    // Each started group of three bytes takes four characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
    // Filling with '=' first means the tail writes only its digits.
    std::string text((bytes.size() + 2) / 3 * 4, '=');
    std::size_t in = 0;
    std::size_t out = 0;
    for (; in + 3 <= bytes.size(); in += 3, out += 4) {
        const std::uint32_t bits = bytes[in] << 16 | bytes[in + 1] << 8 | bytes[in + 2];
        text[out] = alphabet[bits >> 18];
        text[out + 1] = alphabet[bits >> 12 & 63];
        text[out + 2] = alphabet[bits >> 6 & 63];
        text[out + 3] = alphabet[bits & 63];
    }
    if (const std::size_t left = bytes.size() - in; left > 0) {
        // The missing low bits stay zero. One byte 0x4d gives 0x4d0000, so digits 19 and 16:
        // "TQ==".
        const std::uint32_t bits = bytes[in] << 16 | (left == 2 ? bytes[in + 1] << 8 : 0);
        text[out] = alphabet[bits >> 18];
        text[out + 1] = alphabet[bits >> 12 & 63];
        if (left == 2)
            text[out + 2] = alphabet[bits >> 6 & 63];
    }
    return text;
}

std::optional<std::vector<std::uint8_t>> decode_base64(std::string_view text) {
    if (text.size() % 4 != 0)
        return std::nullopt;
    std::size_t padding = 0;
    if (text.ends_with("=="))
        padding = 2;
    else if (text.ends_with('='))
        padding = 1;
    std::vector<std::uint8_t> bytes;
    // Padding is counted only when the text has at least four characters, so this cannot wrap
    // below zero.
    bytes.reserve(text.size() / 4 * 3 - padding);
    for (std::size_t at = 0; at < text.size(); at += 4) {
        const bool last = at + 4 == text.size();
        // Only the last group may be padded; an earlier '=' is looked up like any character and
        // refused as -1.
        const std::size_t digits = last ? 4 - padding : 4;
        std::uint32_t bits = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const std::int8_t value = k < digits ? sextets[static_cast<unsigned char>(text[at + k])] : 0;
            if (value < 0)
                return std::nullopt;
            bits = bits << 6 | static_cast<std::uint32_t>(value);
        }
        // The bits that padding leaves over must be zero, so that every buffer has one text.
        if ((digits == 2 && (bits & 0xffff) != 0) || (digits == 3 && (bits & 0xff) != 0))
            return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(bits >> 16));
        if (digits > 2)
            bytes.push_back(static_cast<std::uint8_t>(bits >> 8));
        if (digits > 3)
            bytes.push_back(static_cast<std::uint8_t>(bits));
    }
    return bytes;
}

} // namespace ulo
