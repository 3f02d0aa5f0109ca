#include "../support/agent_harness.hpp"
#include "../support/recording_reply.hpp"
#include "../support/scoped_env.hpp"
#include "../support/stand_in_program.hpp"
#include "lib/agent_commands.hpp"

#include <boost/asio/io_context.hpp>
#include <gtest/gtest.h>

namespace ulo {
namespace {

using nlohmann::json;
using testing::RecordingReply;

// The commands' argument rules and their road to the agent library; the library's behaviour has
// its own tests.
class AgentProcessCommands : public ::testing::Test {
  protected:
    AgentProcessCommands() {
        register_agent_process_commands(dispatcher, state, app, scope, io.get_executor());
        // Assigned directly, since no server is bound in this fixture.
        state.mcp_http.port = 20515;
    }

    // Asynchronous commands finish on the event loop, which the test runs.
    std::shared_ptr<RecordingReply> call(const std::string& name, json args) {
        auto reply = std::make_shared<RecordingReply>();
        dispatcher.handle(platform::CommandCall{name, std::move(args), reply});
        // A command that settles inside `handle` skips this loop. For the others, handlers run one
        // at a time until the reply settles or no handler was run, so a command that never answers
        // ends as a failed expectation.
        while (reply->settlements == 0 && testing::run_one_handler(io)) {
        }
        return reply;
    }

    // First among the members, because the initializer of the next one already writes a script
    // into it.
    testing::TempDir dir;
    // No search path leads to any program.
    testing::ScopedEnv shell{"SHELL", testing::write_stand_in(dir, "shell", "exit 1\n")};
    testing::ScopedEnv own_path{"PATH", "/nonexistent"};
    boost::asio::io_context io;
    HostState state{std::nullopt, {}};
    shell::FileScope scope;
    AppHandle app;
    Dispatcher dispatcher;
};

TEST_F(AgentProcessCommands, ArgumentsAreReadByKeyBeforeAnythingRuns) {
    EXPECT_EQ(call("agent_send", {{"conversationId", "tab-1"}})->error,
              "invalid args `text` for command `agent_send`: command agent_send missing required key text");
    EXPECT_EQ(
        call("agent_send_raw", {{"conversationId", 3}, {"line", "x"}})->error,
        "invalid args `conversationId` for command `agent_send_raw`: invalid type: integer `3`, expected a "
        "string");
    // The wrong type is reported even though no program could be found here, so optional arguments
    // are also checked before the program is looked up.
    EXPECT_EQ(call("agent_start", {{"conversationId", "tab-1"}, {"model", 5}})->error,
              "invalid args `model` for command `agent_start`: invalid type: integer `5`, expected a string");
    EXPECT_EQ(
        call("agent_kill", json::object())->error,
        "invalid args `conversationId` for command `agent_kill`: command agent_kill missing required key "
        "conversationId");
    EXPECT_EQ(call("agent_status", {{"codexPathOverride", true}})->error,
              "invalid args `codexPathOverride` for command `agent_status`: invalid type: boolean `true`, "
              "expected a "
              "string");
}

TEST_F(AgentProcessCommands, AbsentAndNullOptionalArgumentsAreTheSame) {
    // Getting as far as the program lookup shows that the arguments were accepted, and the message
    // shows that `claude` is the engine when none is named.
    EXPECT_EQ(call("agent_start", {{"conversationId", "tab-1"}})->error, "claude CLI not found");
    EXPECT_EQ(call("agent_start", {{"conversationId", "tab-1"},
                                   {"documentId", nullptr},
                                   {"engine", nullptr},
                                   {"model", nullptr},
                                   {"cliPathOverride", nullptr}})
                  ->error,
              "claude CLI not found");
    // The model name is checked before the lookup; otherwise the answer would again be that the
    // CLI was not found.
    EXPECT_EQ(call("agent_start", {{"conversationId", "tab-1"}, {"model", "a/b"}})->error,
              "invalid model name");
    // Engine names are case-sensitive.
    EXPECT_EQ(call("agent_start", {{"conversationId", "tab-1"}, {"engine", "Claude"}})->error,
              "unknown engine: Claude");
    // A status query does not fail when no program is found: it reports null for both engines, and
    // the `cli` and `auth` keys at the top level stay present.
    EXPECT_EQ(
        call("agent_status", {{"cliPathOverride", nullptr}})->result->dump(),
        R"({"auth":null,"claude":{"auth":null,"cli":null},"cli":null,"codex":{"auth":null,"cli":null}})");
}

TEST_F(AgentProcessCommands, CommandsOnAConversationThatIsNotRunning) {
    for (const auto& [name, args] : std::vector<std::pair<std::string, json>>{
             {"agent_send", {{"conversationId", "tab-1"}, {"text", "hi"}}},
             {"agent_send_raw", {{"conversationId", "tab-1"}, {"line", "{}"}}},
             {"agent_stop", {{"conversationId", "tab-1"}}}})
        EXPECT_EQ(call(name, args)->error, "conversation is not running") << name;
    // Unlike the three commands above, a kill with nothing to kill succeeds, so a caller may
    // repeat it. The count confirms that the reply is settled exactly once.
    const auto killed = call("agent_kill", {{"conversationId", "tab-1"}});
    EXPECT_EQ(killed->result, nullptr);
    EXPECT_EQ(killed->settlements, 1);
}

TEST_F(AgentProcessCommands, AStartedAgentTakesInputUntilKilled) {
    // `cat` keeps reading its input, so the process stays alive between the calls below.
    const std::string program = testing::write_stand_in(dir, "claude", "exec cat\n");
    EXPECT_EQ(call("agent_start", {{"conversationId", "tab-1"}, {"cliPathOverride", program}})->result,
              nullptr);
    EXPECT_EQ(call("agent_send", {{"conversationId", "tab-1"}, {"text", "hi"}})->result, nullptr);
    EXPECT_EQ(call("agent_stop", {{"conversationId", "tab-1"}})->result, nullptr);
    // A stop leaves the conversation in place: the same id cannot be started again until a kill
    // has removed it.
    EXPECT_EQ(call("agent_start", {{"conversationId", "tab-1"}, {"cliPathOverride", program}})->error,
              "conversation already running");
    EXPECT_EQ(call("agent_kill", {{"conversationId", "tab-1"}})->result, nullptr);
    EXPECT_EQ(call("agent_send_raw", {{"conversationId", "tab-1"}, {"line", "{}"}})->error,
              "conversation is not running");
}

TEST_F(AgentProcessCommands, AProgramWhereThePageCanWriteIsNeverRun) {
    // The user opened a document: page commands may write beside and below it, and in the granted
    // settings folder.
    scope.allow_file(dir.touch("art/hero.ulo", "{}"));
    scope.allow_directory(dir / "settings", true);
    // Each planted script creates this file as its first act, so its absence proves that none of
    // them ran.
    const std::string ran = dir / "ran";
    const std::string body = "touch '" + ran + "'\nexec cat\n";
    // The three places are beside the document, two folders below it, and directly in the granted
    // settings folder.
    for (const std::string& planted : {testing::write_stand_in(dir, "art/claude", body),
                                       testing::write_stand_in(dir, "art/tools/bin/claude", body),
                                       testing::write_stand_in(dir, "settings/claude", body)}) {
        EXPECT_EQ(call("agent_start", {{"conversationId", "tab-1"}, {"cliPathOverride", planted}})->error,
                  "claude CLI not run: " + planted +
                      " lies in a folder the editor writes to; choose a program installed elsewhere");
        // The status query applies the same rule but reports the program as absent instead of
        // giving an error.
        EXPECT_EQ(call("agent_status", {{"cliPathOverride", planted}})->result->at("claude").dump(),
                  R"({"auth":null,"cli":null})");
    }
    EXPECT_FALSE(std::filesystem::exists(ran));

    // A link elsewhere that leads there is judged by where it leads.
    std::filesystem::create_symlink(dir / "art/claude", dir / "claude-link");
    EXPECT_EQ(
        call("agent_start", {{"conversationId", "tab-1"}, {"cliPathOverride", dir / "claude-link"}})->error,
        "claude CLI not run: " + dir / "claude-link" +
            " lies in a folder the editor writes to; choose a program installed elsewhere");

    // A program next to those places, but outside them, runs.
    const std::string installed = testing::write_stand_in(dir, "tools/claude", "exec cat\n");
    EXPECT_EQ(call("agent_start", {{"conversationId", "tab-2"}, {"cliPathOverride", installed}})->result,
              nullptr);
    // Ends the `cat` process, which would otherwise keep waiting for input.
    EXPECT_EQ(call("agent_kill", {{"conversationId", "tab-2"}})->result, nullptr);
}

} // namespace
} // namespace ulo
