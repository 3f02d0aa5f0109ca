/*
 * Checks how command arguments are read from a JSON payload and the exact wording when that fails.
 * Each reader names a key and a type, and returns either the value or a message with the key, the
 * command and the reason. `extract` applies several readers in turn and gives a tuple, or the
 * first error.
 */
#include "lib/command_args.hpp"

#include <gtest/gtest.h>

namespace ulo {
namespace {

using nlohmann::json;

// Accepts any reader with a `read` method. A success returns a marker text, so a value read by
// mistake fails the comparison with a clear message.
std::string failure_of(const json& payload, auto argument) {
    const CommandArgs args("cmd", payload);
    auto read = argument.read(args);
    return read ? "(read)" : read.error();
}

TEST(CommandArgs, MessagesOfEachKind) {
    const std::string prefix = "invalid args `k` for command `cmd`: ";
    struct Case {
        json payload;
        std::string reason;
    };
    // A payload that is an array has no keys, so it gets the same message as an empty object.
    const Case text_cases[] = {
        {json::object(), "command cmd missing required key k"},
        {json::array(), "command cmd missing required key k"},
        {{{"k", 5}}, "invalid type: integer `5`, expected a string"},
        {{{"k", nullptr}}, "invalid type: null, expected a string"},
        {{{"k", true}}, "invalid type: boolean `true`, expected a string"},
        {{{"k", json::array()}}, "invalid type: sequence, expected a string"},
        {{{"k", json::object()}}, "invalid type: map, expected a string"},
    };
    for (const auto& c : text_cases)
        EXPECT_EQ(failure_of(c.payload, Text{"k"}), prefix + c.reason) << c.payload;

    EXPECT_EQ(failure_of({{"k", 1.5}}, U64{"k"}),
              prefix + "invalid type: floating point `1.5`, expected u64");
    // A whole number written as floating point is still refused, and keeps its `.0` in the
    // message.
    EXPECT_EQ(failure_of({{"k", 2.0}}, U64{"k"}),
              prefix + "invalid type: floating point `2.0`, expected u64");
    EXPECT_EQ(failure_of({{"k", -1}}, U64{"k"}), prefix + "invalid value: integer `-1`, expected u64");
    EXPECT_EQ(failure_of({{"k", "7"}}, U64{"k"}), prefix + "invalid type: string \"7\", expected u64");
    // The type fits but the number exceeds the i32 maximum of 2147483647, so the message speaks of
    // a value, not a type. The same holds for -1 as a u64 above.
    EXPECT_EQ(failure_of({{"k", 3000000000u}}, I32{"k"}),
              prefix + "invalid value: integer `3000000000`, expected i32");
    // A list of numbers is not taken as bytes; they must come as base64 text.
    EXPECT_EQ(failure_of({{"k", {1, 2}}}, Bytes{"k"}),
              prefix + "invalid type: sequence, expected base64 text");
    // Two characters without padding do not fill a base64 group of four.
    EXPECT_EQ(failure_of({{"k", "ab"}}, Bytes{"k"}), prefix + "not base64 text");
    // Optional covers an absent or null value, not one of the wrong type.
    EXPECT_EQ(failure_of({{"k", 1}}, OptionalText{"k"}),
              prefix + "invalid type: integer `1`, expected a string");
    EXPECT_EQ(failure_of(json::object(), AnyJson{"k"}), prefix + "command cmd missing required key k");
}

TEST(CommandArgs, ReadsValues) {
    const CommandArgs args("cmd", {{"t", "x\"y"},
                                   {"n", nullptr},
                                   {"i", -5},
                                   {"u", 18446744073709551615u},
                                   {"b", "AP8="},
                                   {"j", {{"a", 1}}}});
    EXPECT_EQ(Text{"t"}.read(args).value(), "x\"y");
    EXPECT_EQ(OptionalText{"n"}.read(args).value(), std::nullopt);
    EXPECT_EQ(OptionalText{"absent"}.read(args).value(), std::nullopt);
    EXPECT_EQ(I32{"i"}.read(args).value(), -5);
    // The largest u64, which would lose digits if it passed through a double.
    EXPECT_EQ(U64{"u"}.read(args).value(), 18446744073709551615u);
    // `AP8=` holds the six-bit values 0, 15 and 60, which join to the bytes 0 and 255; the `=`
    // marks the missing third byte.
    EXPECT_EQ(Bytes{"b"}.read(args).value(), (std::vector<std::uint8_t>{0, 255}));
    EXPECT_EQ(AnyJson{"j"}.read(args).value(), (json{{"a", 1}}));
}

TEST(CommandArgs, ExtractStopsAtTheFirstFailureInKeyOrder) {
    const CommandArgs args("agent_send", {{"text", 3}});
    // Both arguments are bad, one missing and one a number. The error names `conversationId`
    // because its reader is listed first.
    const auto values = extract(args, Text{"conversationId"}, Text{"text"});
    ASSERT_FALSE(values);
    EXPECT_EQ(values.error(),
              "invalid args `conversationId` for command `agent_send`: command agent_send missing "
              "required key conversationId");
    const auto ok = extract(CommandArgs("c", {{"a", "x"}, {"b", 2}}), Text{"a"}, I32{"b"});
    ASSERT_TRUE(ok);
    EXPECT_EQ(*ok, std::make_tuple(std::string("x"), 2));
}

TEST(CommandArgs, DescribesStringsTheWayADebugPrintQuotesThem) {
    // The quote, the backslash and the newline each come out as a two-character escape.
    EXPECT_EQ(describe_json_value("a\"b\\c\nd"), "string \"a\\\"b\\\\c\\nd\"");
    // The exponent has no plus sign, and no `.0` is added.
    EXPECT_EQ(describe_json_value(1e21), "floating point `1e21`");
}

} // namespace
} // namespace ulo
