/*
 * Checks how page requests waiting in the host's bridge are answered, how the listening flag is
 * switched, and what the endpoint command reports. A pending request is a callback stored under
 * its id, and `mcp_respond` takes it out and hands it the page's response. These commands settle
 * within the dispatcher call, so no event loop is run.
 */
#include "../support/recording_reply.hpp"
#include "lib/agent_server.hpp"

#include <gtest/gtest.h>

namespace ulo {
namespace {

using nlohmann::json;
using testing::RecordingReply;

class AgentServerCommands : public ::testing::Test {
  protected:
    AgentServerCommands() { register_agent_server_commands(dispatcher, state); }

    std::shared_ptr<RecordingReply> call(const std::string& name, json args) {
        auto reply = std::make_shared<RecordingReply>();
        dispatcher.handle(platform::CommandCall{name, std::move(args), reply});
        return reply;
    }

    HostState state{std::nullopt, {}};
    AppHandle app;
    Dispatcher dispatcher;
};

TEST_F(AgentServerCommands, McpRespondResolvesTheWaitingRequestOnce) {
    std::vector<json> delivered;
    // Stands in for a request with id 4 that awaits the page's answer.
    state.bridge.pending.emplace(4, [&](json response) { delivered.push_back(std::move(response)); });
    const json answer = {{"ok", true}, {"result", {{"tools", json::array()}}}};
    EXPECT_EQ(call("mcp_respond", {{"id", 4}, {"response", answer}})->result, nullptr);
    // The entry is gone after the first answer, so this one reaches nobody, yet it still succeeds.
    EXPECT_EQ(call("mcp_respond", {{"id", 4}, {"response", answer}})->result, nullptr);
    // An unknown id is accepted as well, and a null `response` counts as present, unlike the
    // missing key further down.
    EXPECT_EQ(call("mcp_respond", {{"id", 77}, {"response", nullptr}})->result, nullptr);
    EXPECT_EQ(delivered, std::vector<json>{answer});

    EXPECT_EQ(call("mcp_respond", {{"response", answer}})->error,
              "invalid args `id` for command `mcp_respond`: command mcp_respond missing required key id");
    EXPECT_EQ(call("mcp_respond", {{"id", -1}, {"response", answer}})->error,
              "invalid args `id` for command `mcp_respond`: invalid value: integer `-1`, expected u64");
    EXPECT_EQ(call("mcp_respond", {{"id", 1}})->error, "invalid args `response` for command `mcp_respond`: "
                                                       "command mcp_respond missing required key response");
}

TEST_F(AgentServerCommands, ThePageListenerSwitchesWhetherRequestsAreSent) {
    set_page_request_listener(state, app, true);
    EXPECT_TRUE(state.bridge.page_listening);
    set_page_request_listener(state, app, false);
    EXPECT_FALSE(state.bridge.page_listening);
    // The flag belongs to the host function above; the page has no command to set it.
    EXPECT_EQ(call("mcp_listening", {{"listening", true}})->error, "Command mcp_listening not found");
}

TEST_F(AgentServerCommands, McpEndpointIsNullUntilTheServerIsBound) {
    EXPECT_EQ(call("mcp_endpoint", json::object())->result, nullptr);
    // Once a port is set, the same command reports the address built from it.
    state.mcp_http.port = 20515;
    EXPECT_EQ(call("mcp_endpoint", json::object())->result->dump(),
              R"({"defaultPort":false,"dev":false,"port":20515,"url":"http://127.0.0.1:20515/mcp"})");
}

} // namespace
} // namespace ulo
