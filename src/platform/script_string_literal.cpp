#include "script_string_literal.hpp"

#include <array>

namespace ulo::platform {
namespace {

constexpr std::string_view hex_digits = "0123456789abcdef";

// The bytes that may need an escape: control characters, the quote, the backslash, and the first
// byte of U+2028 and U+2029. Every other byte is copied as it is, in runs.
constexpr std::array<bool, 256> may_need_escape = [] {
    std::array<bool, 256> table{};
    for (int byte = 0; byte < 0x20; ++byte)
        table[byte] = true;
    table['\''] = true;
    table['\\'] = true;
    table[0xe2] = true;
    return table;
}();

// The escape a byte needs inside the literal; empty when it stands as it is.
std::string_view escape_of(unsigned char byte, std::array<char, 4>& spelled) {
    switch (byte) {
    case '\'':
        return "\\'";
    case '\\':
        return "\\\\";
    case '\n':
        return "\\n";
    case '\r':
        return "\\r";
    default:
        break;
    }
    if (byte >= 0x20)
        return {};
    spelled = {'\\', 'x', hex_digits[byte >> 4], hex_digits[byte & 0xf]};
    return {spelled.data(), spelled.size()};
}

// U+2028 and U+2029, which end a line of a script in older engines.
bool is_line_separator_at(std::string_view text, std::size_t at) {
    return at + 2 < text.size() && static_cast<unsigned char>(text[at]) == 0xe2 &&
           static_cast<unsigned char>(text[at + 1]) == 0x80 &&
           (static_cast<unsigned char>(text[at + 2]) == 0xa8 ||
            static_cast<unsigned char>(text[at + 2]) == 0xa9);
}

} // namespace

void append_script_string_literal(std::string& script, std::string_view text) {
    script.reserve(script.size() + text.size() + 2);
    script += '\'';
    std::array<char, 4> spelled{};
    std::size_t plain_from = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (!may_need_escape[byte])
            continue;
        if (byte == 0xe2 && is_line_separator_at(text, at)) {
            script.append(text.substr(plain_from, at - plain_from));
            script.append(static_cast<unsigned char>(text[at + 2]) == 0xa8 ? "\\u2028" : "\\u2029");
            at += 2;
            plain_from = at + 1;
            continue;
        }
        const std::string_view escape = escape_of(byte, spelled);
        if (escape.empty())
            continue;
        script.append(text.substr(plain_from, at - plain_from));
        script.append(escape);
        plain_from = at + 1;
    }
    script.append(text.substr(plain_from));
    script += '\'';
}

} // namespace ulo::platform
