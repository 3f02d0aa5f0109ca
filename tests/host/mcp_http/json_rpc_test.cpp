#include "../support/run_awaitable.hpp"
#include "mcp_http/json_rpc.hpp"

#include <gtest/gtest.h>

namespace ulo::mcp_http {
namespace {

using nlohmann::json;

// The page's side of the road, scripted: what it answers and what reached it.
struct ScriptedPage {
    json answer = {{"ok", true}, {"result", json::array()}};
    std::vector<std::pair<std::string, json>> forwarded;

    std::optional<json> post(const std::string& body) {
        boost::asio::io_context context;
        bridge::Forward forward = [this](std::string method, json params) -> boost::asio::awaitable<json> {
            forwarded.emplace_back(std::move(method), std::move(params));
            co_return answer;
        };
        return testing::run_awaitable(context, answer_post(body, forward, "0.19.0"));
    }
};

struct Case {
    std::string body;
    std::string envelope;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.body;
}

class HousekeepingAndErrors : public ::testing::TestWithParam<Case> {};

TEST_P(HousekeepingAndErrors, AreAnsweredWithoutThePage) {
    ScriptedPage page;
    const auto envelope = page.post(GetParam().body);
    ASSERT_TRUE(envelope);
    EXPECT_EQ(envelope->dump(), GetParam().envelope);
    EXPECT_TRUE(page.forwarded.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, HousekeepingAndErrors,
    ::testing::Values(
        Case{"[]",
             R"({"error":{"code":-32600,"message":"batching is not supported"},"id":null,"jsonrpc":"2.0"})"},
        Case{R"([{"id":1,"method":"ping"}])",
             R"({"error":{"code":-32600,"message":"batching is not supported"},"id":null,"jsonrpc":"2.0"})"},
        Case{R"({"id":7})", R"({"error":{"code":-32600,"message":"missing method"},"id":7,"jsonrpc":"2.0"})"},
        Case{R"({"id":7,"method":""})",
             R"({"error":{"code":-32600,"message":"missing method"},"id":7,"jsonrpc":"2.0"})"},
        Case{
            R"({"id":"x","method":"resources/list"})",
            R"({"error":{"code":-32601,"message":"method not found: resources/list"},"id":"x","jsonrpc":"2.0"})"},
        Case{R"({"id":1,"method":"Ping"})",
             R"({"error":{"code":-32601,"message":"method not found: Ping"},"id":1,"jsonrpc":"2.0"})"},
        Case{R"({"id":null,"method":"ping"})", R"({"id":null,"jsonrpc":"2.0","result":{}})"},
        Case{R"({"id":{"deep":[1.5]},"method":"ping","jsonrpc":"1.0"})",
             R"({"id":{"deep":[1.5]},"jsonrpc":"2.0","result":{}})"},
        Case{
            R"({"id":3,"method":"tools/call","params":{}})",
            R"({"error":{"code":-32602,"message":"params.name (tool name) is required"},"id":3,"jsonrpc":"2.0"})"},
        Case{
            R"({"id":3,"method":"tools/call","params":{"name":5}})",
            R"({"error":{"code":-32602,"message":"params.name (tool name) is required"},"id":3,"jsonrpc":"2.0"})"},
        Case{
            R"({"id":3,"method":"tools/call"})",
            R"({"error":{"code":-32602,"message":"params.name (tool name) is required"},"id":3,"jsonrpc":"2.0"})"}));

TEST(JsonRpc, AnUnreadableBodyIsAParseErrorWithANullId) {
    ScriptedPage page;
    for (const std::string& body : std::vector<std::string>{"{", "", "\"\xFF\"", std::string(200, '[')}) {
        const json envelope = page.post(body).value();
        EXPECT_EQ(envelope["error"]["code"], -32700);
        EXPECT_TRUE(envelope["error"]["message"].get<std::string>().starts_with("parse error: ")) << envelope;
        EXPECT_EQ(envelope["id"], nullptr);
    }
}

TEST(JsonRpc, NotificationsGetNoAnswerAndReachNothing) {
    ScriptedPage page;
    for (const char* body : {R"({"jsonrpc":"2.0","method":"notifications/initialized"})",
                             R"({"method":"tools/list"})", "{}", "5", "\"text\"", "true", "null"})
        EXPECT_EQ(page.post(body), std::nullopt) << body;
    EXPECT_TRUE(page.forwarded.empty());
}

TEST(JsonRpc, ResponsesFromTheClientAreTakenLikeNotifications) {
    ScriptedPage page;
    for (const char* body : {R"({"jsonrpc":"2.0","id":4,"result":{}})", R"({"id":"a","result":null})",
                             R"({"jsonrpc":"2.0","id":4,"error":{"code":-32601,"message":"no"}})",
                             R"({"id":null,"error":"anything"})"})
        EXPECT_EQ(page.post(body), std::nullopt) << body;
    EXPECT_TRUE(page.forwarded.empty());

    // A method makes it a request again, however it is spelled; an id alone still lacks one.
    EXPECT_EQ(page.post(R"({"id":4,"result":{},"method":"ping"})")->dump(),
              R"({"id":4,"jsonrpc":"2.0","result":{}})");
    EXPECT_EQ(page.post(R"({"id":4,"error":{},"method":5})")->dump(),
              R"({"error":{"code":-32600,"message":"missing method"},"id":4,"jsonrpc":"2.0"})");
    EXPECT_EQ(page.post(R"({"id":4,"params":{}})")->dump(),
              R"({"error":{"code":-32600,"message":"missing method"},"id":4,"jsonrpc":"2.0"})");
}

TEST(JsonRpc, InitializeNegotiatesTheProtocolVersion) {
    ScriptedPage page;
    const auto version_for = [&](const std::string& params) {
        return page.post(R"({"id":1,"method":"initialize")" + params + "}")
            .value()["result"]["protocolVersion"]
            .get<std::string>();
    };
    EXPECT_EQ(version_for(R"(,"params":{"protocolVersion":"2024-11-05"})"), "2024-11-05");
    EXPECT_EQ(version_for(R"(,"params":{"protocolVersion":"2025-03-26"})"), "2025-03-26");
    EXPECT_EQ(version_for(R"(,"params":{"protocolVersion":"2025-11-25"})"), "2025-06-18");
    EXPECT_EQ(version_for(R"(,"params":{"protocolVersion":20241105})"), "2025-06-18");
    EXPECT_EQ(version_for(""), "2025-06-18");

    const json result = page.post(R"({"id":1,"method":"initialize"})").value()["result"];
    EXPECT_EQ(
        result.dump(),
        R"({"capabilities":{"tools":{}},"instructions":"Drives the pixel-art document open in the running )"
        R"(Ulo Editor app. Call ulo_describe first to aim; every change lands live in the user's editor and )"
        R"(is undoable (Cmd+Z).","protocolVersion":"2025-06-18","serverInfo":{"name":"uloeditor",)"
        R"("version":"0.19.0"}})");
    EXPECT_TRUE(page.forwarded.empty());
}

TEST(JsonRpc, ToolRequestsAreForwardedAndTheirAnswersUnwrapped) {
    ScriptedPage page;
    page.answer = {{"ok", true}, {"result", {{{"name", "ulo_describe"}}}}};
    EXPECT_EQ(page.post(R"({"id":1,"method":"tools/list","params":{"cursor":"x"}})")->dump(),
              R"({"id":1,"jsonrpc":"2.0","result":{"tools":[{"name":"ulo_describe"}]}})");

    page.answer = {{"ok", true}, {"result", {{"content", json::array()}, {"isError", true}}}};
    EXPECT_EQ(
        page.post(
                R"({"id":2,"method":"tools/call","params":{"name":"ulo_apply_ops","arguments":{"ops":[]}}})")
            ->dump(),
        R"({"id":2,"jsonrpc":"2.0","result":{"content":[],"isError":true}})");
    page.answer = {{"ok", true}};
    EXPECT_EQ(page.post(R"({"id":3,"method":"tools/call","params":{"name":"ulo_describe"}})")->dump(),
              R"({"id":3,"jsonrpc":"2.0","result":null})");

    ASSERT_EQ(page.forwarded.size(), 3u);
    EXPECT_EQ(page.forwarded[0].first, "listTools");
    EXPECT_EQ(page.forwarded[0].second, json::object());
    EXPECT_EQ(page.forwarded[1].first, "callTool");
    EXPECT_EQ(page.forwarded[1].second.dump(), R"({"args":{"ops":[]},"name":"ulo_apply_ops"})");
    EXPECT_EQ(page.forwarded[2].second.dump(), R"({"args":{},"name":"ulo_describe"})");
}

TEST(JsonRpc, FailuresOfThePageBecomeErrors) {
    struct Failure {
        json answer;
        int code;
        std::string message;
    };
    const std::vector<Failure> failures = {
        {{{"ok", false}, {"error", "unknown tool: nope"}}, -32602, "unknown tool: nope"},
        {{{"ok", false}, {"error", "Unknown tool: nope"}}, -32603, "Unknown tool: nope"},
        {{{"ok", false}, {"error", "the Ulo Editor window did not answer (is it open?)"}},
         -32603,
         "the Ulo Editor window did not answer (is it open?)"},
        {{{"ok", false}}, -32603, "malformed response from the app"},
        {{{"ok", "true"}, {"result", 1}}, -32603, "malformed response from the app"},
        {json::array(), -32603, "malformed response from the app"},
        {"text", -32603, "malformed response from the app"},
    };
    for (const auto& failure : failures) {
        ScriptedPage page;
        page.answer = failure.answer;
        const json envelope = page.post(R"({"id":9,"method":"tools/call","params":{"name":"nope"}})").value();
        EXPECT_EQ(envelope, json({{"error", {{"code", failure.code}, {"message", failure.message}}},
                                  {"id", 9},
                                  {"jsonrpc", "2.0"}}))
            << failure.answer;
    }
    ScriptedPage page;
    page.answer = {{"ok", false}, {"error", "unknown tool: x"}};
    EXPECT_EQ(page.post(R"({"id":1,"method":"tools/list"})").value()["error"]["code"], -32603)
        << "a listing failure is never the caller's mistake";
}

} // namespace
} // namespace ulo::mcp_http
