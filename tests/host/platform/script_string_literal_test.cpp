/*
 * Checks that text becomes a single-quoted script literal that reads back as the same text: single
 * quotes, backslashes, control characters and the separators U+2028 and U+2029 are escaped, other
 * UTF-8 is kept.
 */
#include "platform/script_string_literal.hpp"

#include <gtest/gtest.h>

namespace ulo::platform {
namespace {

TEST(ScriptStringLiteral, KeepsJsonTextAsItIsAndEscapesWhatWouldEndTheLiteral) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"({"x":1,"color":"#c81e28"})", R"('{"x":1,"color":"#c81e28"}')"},
        {R"({"name":"it's \"a\\b\""})", R"('{"name":"it\'s \\"a\\\\b\\""}')"},
        {"{\n\t\"a\":1\r}", R"('{\n\x09"a":1\r}')"},
        {std::string("a\0b", 3), R"('a\x00b')"},
        {"\xC3\xA9 \xE2\x80\xA8 \xE2\x80\xA9 \xE2\x80\xA6", "'\xC3\xA9 \\u2028 \\u2029 \xE2\x80\xA6'"},
        {"", "''"},
    };
    for (const auto& [text, literal] : cases) {
        // Starts non-empty to show that the literal is appended, not assigned.
        std::string script = "f(";
        append_script_string_literal(script, text);
        EXPECT_EQ(script, "f(" + literal) << text;
    }
}

} // namespace
} // namespace ulo::platform
