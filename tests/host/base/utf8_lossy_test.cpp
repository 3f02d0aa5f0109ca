#include "base/utf8_lossy.hpp"

#include <gtest/gtest.h>
#include <tuple>
#include <vector>

namespace ulo {
namespace {

TEST(Utf8Lossy, KeepsValidTextAndReplacesEachBadSequenceOnce) {
    EXPECT_EQ(utf8_lossy("caf\xC3\xA9 \xE6\x97\xA5"), "caf\xC3\xA9 \xE6\x97\xA5");
    EXPECT_EQ(utf8_lossy("a\xFF"
                         "b"),
              "a\xEF\xBF\xBD"
              "b");
    // A truncated three-byte sequence is one replacement, not two.
    EXPECT_EQ(utf8_lossy("\xE6\x97"
                         "x"),
              "\xEF\xBF\xBD"
              "x");
    // Overlong forms and surrogates are invalid.
    EXPECT_EQ(utf8_lossy("\xC0\xAF"), "\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(utf8_lossy("\xED\xA0\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(Utf8Lossy, APrefixMayEndInACutSequenceButNotInABadOne) {
    const auto check = [](std::string_view bytes) {
        const Utf8Prefix prefix = check_utf8_prefix(bytes);
        return std::pair{prefix.valid, prefix.cut_bytes};
    };
    // Each case also after runs of ASCII that end on, before and after a word's edge, the way
    // long stretches of a document's text are passed over.
    const std::vector<std::tuple<std::string, bool, std::size_t>> cases{
        {"caf\xC3\xA9", true, 0},
        {"caf\xC3", true, 1},
        {"\xF0\x9F\x98", true, 3},
        {"a\xFF", false, 0}, // never the start of a character
        {"\xE6\x97x", false, 0},
        {"\xED\xA0", false, 0}, // the start of a surrogate
        {"\xFF"
         "base64base64base64",
         false, 0},
        {"\xC3\xA9"
         "base64base64base64",
         true, 0},
        {"\xC3"
         "base64base64base64",
         false, 0},
    };
    for (const auto& [bytes, valid, cut] : cases)
        for (const std::size_t ascii : {0, 3, 7, 8, 9, 16, 23}) {
            const std::string text = std::string(ascii, 'A') + bytes;
            EXPECT_EQ(check(text), std::pair(valid, cut)) << ascii << " ASCII bytes before " << bytes;
        }
}

} // namespace
} // namespace ulo
