/*
 * Checks that parsing outside JSON gives either a value or a readable error, and that nesting is
 * cut off at a fixed depth instead of using up the stack.
 */
#include "base/outside_json.hpp"

#include <gtest/gtest.h>

namespace ulo {
namespace {

TEST(OutsideJson, ReadsValuesAndReportsTheReadersMessage) {
    EXPECT_EQ(parse_outside_json(R"({"a":[1,"x"]})").value(), nlohmann::json({{"a", {1, "x"}}}));
    const auto broken = parse_outside_json("{");
    ASSERT_FALSE(broken);
    EXPECT_TRUE(broken.error().starts_with("parse error at line 1, column 2")) << broken.error();
    EXPECT_FALSE(parse_outside_json("\"\xFF\""));
}

TEST(OutsideJson, RefusesNestingThatWouldExhaustTheStack) {
    const auto nest = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_TRUE(parse_outside_json(nest(outside_json_max_depth)));
    // The limit itself passes and one level more fails: the 129th opening bracket sits at column
    // 129, where the message points.
    EXPECT_EQ(parse_outside_json(nest(outside_json_max_depth + 1)).error(),
              "nesting deeper than 128 levels at line 1, column 129");
    // Brackets inside strings are text, not levels.
    EXPECT_TRUE(parse_outside_json("\"" + std::string(1000, '[') + "\\\"\""));
    EXPECT_FALSE(parse_outside_json(nest(2'000'000)));
}

} // namespace
} // namespace ulo
