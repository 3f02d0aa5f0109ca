/*
 * Feeds JSON-RPC bodies to answer_post and compares the envelopes it returns. A scripted page
 * stands behind the forward callback, so a test can set what the page answers and see which
 * requests reached it. Housekeeping, malformed requests and notifications must be settled without
 * the page, while tool requests are forwarded under the page's own method names and their answers
 * unwrapped. The second half repeats this with bodies of up to megabytes, where tool arguments may
 * be handed on as raw text, and holds that path to the same results and error words as the
 * ordinary one.
 */
#include "../support/run_awaitable.hpp"
#include "base/outside_json.hpp"
#include "mcp_http/json_rpc.hpp"

#include <gtest/gtest.h>

namespace ulo::mcp_http {
namespace {

using nlohmann::json;

// The page's side of the road, scripted: what it answers and what reached it.
struct ScriptedPage {
    // A successful empty result, for tests that don't care what the page says.
    json answer = {{"ok", true}, {"result", json::array()}};
    // Method and parameters of each forwarded request, in order of arrival.
    std::vector<std::pair<std::string, json>> forwarded;

    std::optional<json> post(const std::string& body) {
        boost::asio::io_context context;
        // The coroutine uses `this` through the lambda object, so `forward` has to outlive it; it
        // does, because run_awaitable hands back the finished result before post returns. Taking
        // the parameters as json converts them to the full value, whichever way the arguments were
        // passed on.
        bridge::Forward forward = [this](std::string method, json params) -> boost::asio::awaitable<json> {
            forwarded.emplace_back(std::move(method), std::move(params));
            co_return answer;
        };
        return testing::run_awaitable(context, answer_post(body, forward, "0.19.0"));
    }
};

// A request body and the exact text of the envelope it must produce.
struct Case {
    std::string body;
    std::string envelope;
};

// GoogleTest finds this by its name and prints the body when a case fails.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.body;
}

class HousekeepingAndErrors : public ::testing::TestWithParam<Case> {};

TEST_P(HousekeepingAndErrors, AreAnsweredWithoutThePage) {
    ScriptedPage page;
    const auto envelope = page.post(GetParam().body);
    ASSERT_TRUE(envelope);
    // Comparing text is reliable because nlohmann::json keeps object keys sorted, so the
    // envelope's members come out as error, id, jsonrpc, result.
    EXPECT_EQ(envelope->dump(), GetParam().envelope);
    EXPECT_TRUE(page.forwarded.empty());
}

// The id is echoed exactly as it came, even when it is an object, and an explicit null id still
// makes a request that is answered. Method names are matched with their case, so "Ping" is
// unknown, and a "jsonrpc" member that is absent or says 1.0 is no reason to refuse. An empty
// method counts as a missing one, and a tool name that is not a string as a missing name.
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
    // An unclosed object, no text at all, a byte that is not valid UTF-8, and 200 arrays that are
    // opened but not closed.
    for (const std::string& body : std::vector<std::string>{"{", "", "\"\xFF\"", std::string(200, '[')}) {
        const json envelope = page.post(body).value();
        EXPECT_EQ(envelope["error"]["code"], -32700);
        EXPECT_TRUE(envelope["error"]["message"].get<std::string>().starts_with("parse error: ")) << envelope;
        // The id cannot be known when the body cannot be read, so JSON-RPC asks for null here.
        EXPECT_EQ(envelope["id"], nullptr);
    }
}

TEST(JsonRpc, NotificationsGetNoAnswerAndReachNothing) {
    ScriptedPage page;
    // The missing id is what counts: even "tools/list" is dropped without one, and so are bodies
    // that are valid JSON but no object.
    for (const char* body : {R"({"jsonrpc":"2.0","method":"notifications/initialized"})",
                             R"({"method":"tools/list"})", "{}", "5", "\"text\"", "true", "null"})
        EXPECT_EQ(page.post(body), std::nullopt) << body;
    EXPECT_TRUE(page.forwarded.empty());
}

TEST(JsonRpc, ResponsesFromTheClientAreTakenLikeNotifications) {
    ScriptedPage page;
    // A "result" or "error" member beside the id, without a method, marks a response. Its value
    // doesn't matter: null and a plain string are taken as well.
    for (const char* body : {R"({"jsonrpc":"2.0","id":4,"result":{}})", R"({"id":"a","result":null})",
                             R"({"jsonrpc":"2.0","id":4,"error":{"code":-32601,"message":"no"}})",
                             R"({"id":null,"error":"anything"})"})
        EXPECT_EQ(page.post(body), std::nullopt) << body;
    EXPECT_TRUE(page.forwarded.empty());

    // A method makes it a request again, however it is spelled; an id alone still lacks one.
    EXPECT_EQ(page.post(R"({"id":4,"result":{},"method":"ping"})")->dump(),
              R"({"id":4,"jsonrpc":"2.0","result":{}})");
    // A "method" member that is not a string still makes the body a request, so it gets an error
    // instead of silence.
    EXPECT_EQ(page.post(R"({"id":4,"error":{},"method":5})")->dump(),
              R"({"error":{"code":-32600,"message":"missing method"},"id":4,"jsonrpc":"2.0"})");
    EXPECT_EQ(page.post(R"({"id":4,"params":{}})")->dump(),
              R"({"error":{"code":-32600,"message":"missing method"},"id":4,"jsonrpc":"2.0"})");
}

TEST(JsonRpc, InitializeNegotiatesTheProtocolVersion) {
    ScriptedPage page;
    // The text is pasted between the method and the closing brace, so it must be empty or start
    // with a comma.
    const auto version_for = [&](const std::string& params) {
        return page.post(R"({"id":1,"method":"initialize")" + params + "}")
            .value()["result"]["protocolVersion"]
            .get<std::string>();
    };
    // The two older versions are echoed when asked for. A version the server doesn't list, one
    // that is not a string, and none at all each fall back to 2025-06-18.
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
    // The extra braces matter: {{"name", ...}} is an object, and one more pair around it makes the
    // array of tools that is expected below.
    page.answer = {{"ok", true}, {"result", {{{"name", "ulo_describe"}}}}};
    EXPECT_EQ(page.post(R"({"id":1,"method":"tools/list","params":{"cursor":"x"}})")->dump(),
              R"({"id":1,"jsonrpc":"2.0","result":{"tools":[{"name":"ulo_describe"}]}})");

    // A tool's own failure, told by isError, is still a successful result for JSON-RPC and passes
    // through unchanged.
    page.answer = {{"ok", true}, {"result", {{"content", json::array()}, {"isError", true}}}};
    EXPECT_EQ(
        page.post(
                R"({"id":2,"method":"tools/call","params":{"name":"ulo_apply_ops","arguments":{"ops":[]}}})")
            ->dump(),
        R"({"id":2,"jsonrpc":"2.0","result":{"content":[],"isError":true}})");
    // An answer that is ok but has no result becomes a null result, not an error.
    page.answer = {{"ok", true}};
    EXPECT_EQ(page.post(R"({"id":3,"method":"tools/call","params":{"name":"ulo_describe"}})")->dump(),
              R"({"id":3,"jsonrpc":"2.0","result":null})");

    ASSERT_EQ(page.forwarded.size(), 3u);
    EXPECT_EQ(page.forwarded[0].first, "listTools");
    // The client's cursor is not passed on; the page gets an empty object.
    EXPECT_EQ(page.forwarded[0].second, json::object());
    EXPECT_EQ(page.forwarded[1].first, "callTool");
    EXPECT_EQ(page.forwarded[1].second.dump(), R"({"args":{"ops":[]},"name":"ulo_apply_ops"})");
    // Left-out arguments reach the page as an empty object, so it can count on "args" being there.
    EXPECT_EQ(page.forwarded[2].second.dump(), R"({"args":{},"name":"ulo_describe"})");
}

TEST(JsonRpc, FailuresOfThePageBecomeErrors) {
    // An answer of the page, with the error code and message it must turn into.
    struct Failure {
        json answer;
        int code;
        std::string message;
    };
    // Only the lower-case "unknown tool: nope" is blamed on the parameters (-32602); the same
    // words with a capital are an internal error (-32603). An answer counts as well formed only if
    // "ok" is a boolean and a failure carries its error text: the string "true", a missing error,
    // an array and plain text are all malformed.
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
        // The id must survive the failure, so that the client can match the error to its call.
        EXPECT_EQ(envelope, json({{"error", {{"code", failure.code}, {"message", failure.message}}},
                                  {"id", 9},
                                  {"jsonrpc", "2.0"}}))
            << failure.answer;
    }
    ScriptedPage page;
    // The same kind of message that gives -32602 for a tool call.
    page.answer = {{"ok", false}, {"error", "unknown tool: x"}};
    EXPECT_EQ(page.post(R"({"id":1,"method":"tools/list"})").value()["error"]["code"], -32603)
        << "a listing failure is never the caller's mistake";
}

} // namespace
} // namespace ulo::mcp_http

namespace ulo::mcp_http {
namespace {

// Arguments of about `bytes`: pixels of a drawPixels op.
std::string large_arguments(std::size_t bytes) {
    std::string pixels;
    // Pixels are added until the text reaches `bytes`, so the result is larger than asked by at
    // most one pixel plus the frame around the list. The first pixel gets no comma before it.
    for (int k = 0; pixels.size() < bytes; ++k)
        pixels += (k == 0 ? "" : ",") + json{{"x", k % 64}, {"y", k % 61}, {"color", "#c81e28"}}.dump();
    return R"({"ops":[{"op":"drawPixels","layerId":"paint","name":"it's \"a\\b\" \u00e9","pixels":[)" +
           pixels + "]}]}";
}

// The name is quoted and escaped by the JSON writer, but the arguments are pasted in as they
// stand, which lets tests build bodies that are broken inside them.
std::string tool_call_body(const std::string& name, const std::string& arguments) {
    return R"({"jsonrpc":"2.0","id":5,"method":"tools/call","params":{"name":)" + json(name).dump() +
           R"(,"arguments":)" + arguments + "}}";
}

TEST(LargeJsonRpc, ToolArgumentsOfMegabytesGoIntoThePageAsTheTextTheyCameIn) {
    const std::string arguments = large_arguments(2'000'000);
    boost::asio::io_context context;
    std::vector<std::string> texts;
    std::vector<json> values;
    // Records both views of the same request: the raw argument text, and the value the parameters
    // convert to.
    bridge::Forward forward = [&](std::string, bridge::RequestParams params) -> boost::asio::awaitable<json> {
        texts.emplace_back(params.args_text);
        values.push_back(params);
        co_return json{{"ok", true}, {"result", {{"content", json::array()}}}};
    };
    const auto envelope = testing::run_awaitable(
        context, answer_post(tool_call_body("ulo_apply_ops", arguments), forward, "0"));
    EXPECT_EQ(envelope->dump(), R"({"id":5,"jsonrpc":"2.0","result":{"content":[]}})");
    ASSERT_EQ(texts.size(), 1u);
    // Byte for byte the text that came in, neither parsed nor written anew.
    EXPECT_EQ(texts[0], arguments);
    // Converting the parameters to json must still give the whole request, with the raw text
    // parsed into "args", so a receiver that wants a value sees no difference.
    EXPECT_EQ(values[0], json({{"args", json::parse(arguments)}, {"name", "ulo_apply_ops"}}));

    // Small arguments, and those of a tool whose wait follows the file it opens, are read as before.
    for (const auto& [name, args] : {std::pair{std::string("ulo_apply_ops"), std::string(R"({"ops":[]})")},
                                     std::pair{std::string("ulo_open_document"), arguments}}) {
        testing::run_awaitable(context, answer_post(tool_call_body(name, args), forward, "0"));
        // An empty args_text tells that the arguments came as a parsed value only.
        EXPECT_EQ(texts.back(), "");
        EXPECT_EQ(values.back(), json({{"args", json::parse(args)}, {"name", name}}));
    }
}

TEST(LargeJsonRpc, ALargeBodyThatIsNoJsonIsRefusedInTheFullReadersWords) {
    const std::string arguments = large_arguments(200'000);
    // nest(2) is "[[]]".
    const auto nest = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    // In order: a comma with nothing after it; arguments without their last brace, so the request
    // itself is left unclosed; a stray byte after the arguments; an overlong UTF-8 sequence within
    // them; nesting that is one level too deep, since 3 + (max - 2) is max + 1; and a number too
    // large for a double. The 100,000 bytes of padding keep the nesting case large even though its
    // brackets are few.
    const std::vector<std::string> bodies = {
        tool_call_body("ulo_apply_ops", arguments + ","),
        tool_call_body("ulo_apply_ops", arguments.substr(0, arguments.size() - 1)),
        tool_call_body("ulo_apply_ops", arguments + "\xFF"),
        tool_call_body("ulo_apply_ops", arguments.substr(0, 100) + "\xC0\xAF" + arguments.substr(100)),
        tool_call_body("ulo_apply_ops", R"({"pad":")" + std::string(100'000, 'x') + R"(","deep":)" +
                                            nest(outside_json_max_depth - 2) + "}"),
        R"({"id":1,"method":"ping","params":[)" + arguments + ",1e400]}",
    };
    for (const auto& body : bodies) {
        ScriptedPage page;
        const json envelope = page.post(body).value();
        EXPECT_EQ(envelope["error"]["code"], -32700);
        // The expected words come from reading the same body in full, so a shortcut for large
        // bodies may not report a different reason or position.
        EXPECT_EQ(envelope["error"]["message"], "parse error: " + parse_outside_json(body).error());
        EXPECT_TRUE(page.forwarded.empty());
    }
    // One level less (the request, its params and the arguments being three) is a request like any other.
    ScriptedPage page;
    // Here 3 + (max - 3) is exactly the maximum, which is still allowed.
    const std::string deepest =
        tool_call_body("ulo_apply_ops", R"({"pad":")" + std::string(100'000, 'x') + R"(","deep":)" +
                                            nest(outside_json_max_depth - 3) + "}");
    EXPECT_EQ(page.post(deepest)->dump(), R"({"id":5,"jsonrpc":"2.0","result":[]})");
    ASSERT_EQ(page.forwarded.size(), 1u);
    // The padding arrives whole, so the arguments were not cut on the way.
    EXPECT_EQ(page.forwarded[0].second["args"]["pad"].get<std::string>().size(), 100'000u);
}

TEST(LargeJsonRpc, ALargePingIsAnsweredByTheServerAlone) {
    ScriptedPage page;
    // Size alone must not send a body to the page: the megabyte sits in the params of a method the
    // server answers itself.
    EXPECT_EQ(page.post(R"({"id":1,"method":"ping","params":{"_meta":{"pad":")" +
                        std::string(1'000'000, 'x') + R"("}}})")
                  ->dump(),
              R"({"id":1,"jsonrpc":"2.0","result":{}})");
    EXPECT_TRUE(page.forwarded.empty());
}

} // namespace
} // namespace ulo::mcp_http
