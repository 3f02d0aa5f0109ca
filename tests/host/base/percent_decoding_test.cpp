/*
 * Checks that valid percent escapes become raw bytes while broken ones stay as text, even directly
 * before a valid escape.
 */
#include "base/percent_decoding.hpp"

#include <gtest/gtest.h>

namespace ulo {
namespace {

TEST(PercentDecoding, DecodesPairsAndKeepsBrokenEscapes) {
    EXPECT_EQ(percent_decode("a%20b%2Fc%e6%97%a5"), "a b/c\xe6\x97\xa5");
    EXPECT_EQ(percent_decode("100%"), "100%");
    EXPECT_EQ(percent_decode("%zz%4"), "%zz%4");
    EXPECT_EQ(percent_decode("%%41"), "%A");
}

} // namespace
} // namespace ulo
