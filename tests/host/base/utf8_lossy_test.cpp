#include "base/utf8_lossy.hpp"

#include <gtest/gtest.h>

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
    EXPECT_EQ(check("caf\xC3\xA9"), std::pair(true, std::size_t{0}));
    EXPECT_EQ(check("caf\xC3"), std::pair(true, std::size_t{1}));
    EXPECT_EQ(check("\xF0\x9F\x98"), std::pair(true, std::size_t{3}));
    EXPECT_EQ(check("a\xFF"), std::pair(false, std::size_t{0})) << "never the start of a character";
    EXPECT_EQ(check("\xE6\x97x"), std::pair(false, std::size_t{0}));
    EXPECT_EQ(check("\xED\xA0"), std::pair(false, std::size_t{0})) << "the start of a surrogate";
}

} // namespace
} // namespace ulo
