/*
 * Checks how one client frame becomes one reply: method and params are forwarded, and the page's
 * answer comes back with the client's id added, or an error takes its place. A lambda plays the
 * page, and each coroutine is run on a local io_context. Replies are compared as dumped text, in
 * which nlohmann's default json sorts keys by name.
 */
#include "../support/run_awaitable.hpp"
#include "bridge/bridge_frame.hpp"

#include <gtest/gtest.h>

namespace ulo::bridge {
namespace {

using nlohmann::json;

struct Case {
    std::string frame;
    json page_answer; // what the page answers when the frame is forwarded
    std::string reply;
};

// gtest finds this by argument-dependent lookup and shows a failing case by its frame instead of
// as raw bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.frame;
}

class BridgeFrame : public ::testing::TestWithParam<Case> {};

TEST_P(BridgeFrame, RepliesWithTheClientsIdAdded) {
    boost::asio::io_context context;
    std::vector<std::pair<std::string, json>> forwarded;
    // The coroutine reaches the vector through the lambda's captures, so forward must outlive the
    // run.
    Forward forward = [&](std::string method, json params) -> boost::asio::awaitable<json> {
        forwarded.emplace_back(method, params);
        co_return GetParam().page_answer;
    };
    const json reply = testing::run_awaitable(context, answer_frame(GetParam().frame, forward));
    EXPECT_EQ(reply.dump(), GetParam().reply);
    // Method and params go on as they came (params null when absent); the client's id stays here.
    const json frame = json::parse(GetParam().frame);
    // A frame answered without asking the page leaves the list empty, and indexing it would be
    // undefined.
    if (!forwarded.empty()) {
        EXPECT_EQ(forwarded[0].first, frame["method"]);
        EXPECT_EQ(forwarded[0].second, frame.value("params", json(nullptr)));
    }
}

// The null page answers belong to frames whose method is empty, not a string, or absent. In the
// last case the page answers with a string, which cannot take an id, so an error is sent; the id
// is echoed whatever its JSON type, here an array.
INSTANTIATE_TEST_SUITE_P(
    Frames, BridgeFrame,
    ::testing::Values(
        Case{R"({"id":"a","method":"describe"})",
             {{"ok", true}, {"result", {{"w", 1}}}},
             R"({"id":"a","ok":true,"result":{"w":1}})"},
        Case{R"({"method":"callTool","params":{"name":"x","args":{}}})",
             {{"error", "boom"}, {"ok", false}},
             R"({"error":"boom","id":null,"ok":false})"},
        Case{R"({"id":5,"method":""})", nullptr, R"({"error":"missing method","id":5,"ok":false})"},
        Case{R"({"id":5,"method":7})", nullptr, R"({"error":"missing method","id":5,"ok":false})"},
        Case{R"([1,2])", nullptr, R"({"error":"missing method","id":null,"ok":false})"},
        Case{R"({"id":[1],"method":"describe"})", "not an object",
             R"({"error":"malformed response from the app","id":[1],"ok":false})"}));

TEST(BridgeFrameErrors, BadJsonIsReportedWithANullIdAndNothingIsForwarded) {
    boost::asio::io_context context;
    bool forwarded = false;
    Forward forward = [&](std::string, json) -> boost::asio::awaitable<json> {
        forwarded = true;
        co_return json::object();
    };
    const json reply = testing::run_awaitable(context, answer_frame("{nope", forward));
    EXPECT_TRUE(reply["error"].get<std::string>().starts_with("invalid JSON: parse error at line 1"))
        << reply;
    EXPECT_EQ(reply["id"], nullptr);
    EXPECT_EQ(reply["ok"], false);
    EXPECT_FALSE(forwarded);
}

} // namespace
} // namespace ulo::bridge
