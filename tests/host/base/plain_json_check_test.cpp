#include "base/json_member_spans.hpp"
#include "base/outside_json.hpp"
#include "base/plain_json_check.hpp"

#include <gtest/gtest.h>

namespace ulo {
namespace {

// What the one-pass check takes, the full reader takes too: the check may only refuse more.
TEST(PlainJsonCheck, TakesOnlyWhatTheFullReaderTakes) {
    const std::vector<std::string> taken = {
        R"({"ops":[{"op":"drawPixels","pixels":[{"x":0,"y":1,"color":"#c81e28"}]}]})",
        R"( [ 1 , -0.5e-3 , 0 , true , false , null , "" , {} , [] ] )",
        R"("quote \" backslash \\ slash \/ \b\f\n\r\t \u00e9 \ud83d\ude00")",
        "\"\xC3\xA9 \xE2\x80\xA8 \xF0\x9F\x98\x80\"",
        "123456789012345",
    };
    for (const auto& text : taken) {
        EXPECT_TRUE(is_plain_json(text, outside_json_max_depth)) << text;
        EXPECT_TRUE(parse_outside_json(text)) << text;
    }
    const std::vector<std::string> refused = {
        "",
        "{",
        "[1,]",
        R"({"a":1,})",
        R"({"a" 1})",
        R"({a:1})",
        "[1 2]",
        "01",
        "1.",
        ".5",
        "-",
        "1e",
        "+1",
        "tru",
        "nul",
        "[] []",
        "\"open",
        "\"tab\there\"",
        R"("\x41")",
        R"("\u12")",
        // Surrogate escapes only as a pair.
        R"("\ud83d")",
        R"("\ude00")",
        R"("\ud83d\u0041")",
        // Ill-formed UTF-8: a lone continuation, an overlong form, a surrogate, beyond U+10FFFF, cut short.
        "\"\x80\"",
        "\"\xC0\xAF\"",
        "\"\xED\xA0\x80\"",
        "\"\xF4\x90\x80\x80\"",
        "\"\xE2\x80\"",
        // Numbers a double might not hold are left to the full reader.
        "1e400",
        "1234567890123456",
        "1e100",
    };
    for (const auto& text : refused)
        EXPECT_FALSE(is_plain_json(text, outside_json_max_depth)) << text;
}

TEST(PlainJsonCheck, HoldsTheNestingLimit) {
    const auto nest = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_TRUE(is_plain_json(nest(128), 128));
    EXPECT_FALSE(is_plain_json(nest(129), 128));
    EXPECT_FALSE(is_plain_json(nest(2'000'000), 128));
    EXPECT_TRUE(is_plain_json(R"({"a":{"b":[{}]}})", 4));
    EXPECT_FALSE(is_plain_json(R"({"a":{"b":[{}]}})", 3));
    // Brackets inside strings are text, not levels.
    EXPECT_TRUE(is_plain_json("\"" + std::string(1000, '[') + "\"", 1));
}

TEST(JsonMemberSpans, GivesEachMembersValueAsItsText) {
    const auto members =
        json_member_spans(R"( {"id":7, "params" : {"a":"}\"{","b":[1,{"c":2}]} ,"m":"x","n":-1.5e3} )");
    ASSERT_TRUE(members);
    EXPECT_EQ(members->at("id"), "7");
    EXPECT_EQ(members->at("params"), R"({"a":"}\"{","b":[1,{"c":2}]})");
    EXPECT_EQ(members->at("m"), R"("x")");
    EXPECT_EQ(members->at("n"), "-1.5e3");
    EXPECT_EQ(json_member_spans("{}")->size(), 0u);
}

TEST(JsonMemberSpans, LeavesWhatAFullReaderCouldReadOtherwise) {
    // A key that repeats or holds an escape, text that is no object, or an object left open.
    for (const std::string text : {R"({"a":1,"a":2})", R"({"p\u0061rams":1})", "[1]", R"({"a":1} x)",
                                   R"({"a":[1})", R"({"a")", R"({"a":"open})", ""})
        EXPECT_FALSE(json_member_spans(text)) << text;
}

} // namespace
} // namespace ulo
