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

} // namespace
} // namespace ulo
