/*
 * Checks how a bridge token is made, how a request target must carry it, and how two strings are
 * compared.
 */
#include "bridge/bridge_token.hpp"

#include <gtest/gtest.h>
#include <regex>
#include <vector>

namespace ulo::bridge {
namespace {

TEST(BridgeToken, IsAFreshVersion4UuidWithoutHyphens) {
    const std::string first = make_bridge_token().value();
    const std::string second = make_bridge_token().value();
    // This adds up to 32 hex digits: 12, the version digit 4, three more, a variant digit from 8
    // to b, and 15 at the end.
    const std::regex uuid4("[0-9a-f]{12}4[0-9a-f]{3}[89ab][0-9a-f]{15}");
    EXPECT_TRUE(std::regex_match(first, uuid4)) << first;
    EXPECT_TRUE(std::regex_match(second, uuid4)) << second;
    EXPECT_NE(first, second);
}

TEST(BridgeToken, TheQueryMustCarryTheExactTokenParameter) {
    const std::string token = "0123456789abcdef0123456789abcdef";
    for (const std::string& target :
         {"/?token=" + token, "/any/path?a=1&token=" + token + "&b=2", "?x&token=" + token})
        EXPECT_TRUE(query_carries_token(target, token)) << target;
    // The token must be the whole value of a parameter named exactly token, in the same case. One
    // digit less or more, an encoded equals sign, or the pair inside another parameter's value is
    // refused.
    for (const std::string& target :
         std::vector<std::string>{std::string("/"), "/token=" + token, "/?token=" + token.substr(1),
                                  "/?token=0123456789ABCDEF0123456789ABCDEF", "/?token=" + token + "0",
                                  "/?Token=" + token, "/?token%3D" + token, "/?a=token=" + token})
        EXPECT_FALSE(query_carries_token(target, token)) << target;
}

TEST(BridgeToken, ConstantTimeEqualIsPlainEquality) {
    EXPECT_TRUE(constant_time_equal("", ""));
    EXPECT_TRUE(constant_time_equal("abc", "abc"));
    EXPECT_FALSE(constant_time_equal("abc", "abd"));
    EXPECT_FALSE(constant_time_equal("abc", "ab"));
}

} // namespace
} // namespace ulo::bridge
