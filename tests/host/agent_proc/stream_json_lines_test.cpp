/*
 * Checks the JSON lines built for user messages and interrupts, and the random ids that interrupts
 * carry. Messages are compared as exact text, interrupts and ids by pattern because they differ
 * each time.
 */
#include "agent_proc/stream_json_lines.hpp"

#include <gtest/gtest.h>
#include <regex>

namespace ulo::agent_proc {
namespace {

TEST(StreamJsonLines, AUserMessageIsOneLineWhateverItsText) {
    EXPECT_EQ(
        stream_json_user_message("say \"hi\"\nand\\go\t\x01"),
        R"({"message":{"content":[{"text":"say \"hi\"\nand\\go\t\u0001","type":"text"}],"role":"user"},)"
        R"("type":"user"})");
}

TEST(StreamJsonLines, EveryInterruptCarriesAFreshRequestId) {
    const std::regex form(R"re(\{"request":\{"subtype":"interrupt"\},"request_id":"([0-9a-f-]{36})",)re"
                          R"("type":"control_request"\})");
    std::smatch first, second;
    const std::string one = stream_json_interrupt_request();
    const std::string two = stream_json_interrupt_request();
    ASSERT_TRUE(std::regex_match(one, first, form)) << one;
    ASSERT_TRUE(std::regex_match(two, second, form)) << two;
    EXPECT_NE(first[1], second[1]);
}

TEST(StreamJsonLines, UuidsAreVersionFour) {
    // The third group starts with the version digit 4, and the fourth with 8, 9, a or b, which
    // marks the variant.
    const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    for (int i = 0; i < 20; ++i) {
        const std::string id = random_uuid_v4();
        EXPECT_TRUE(std::regex_match(id, form)) << id;
    }
}

} // namespace
} // namespace ulo::agent_proc
