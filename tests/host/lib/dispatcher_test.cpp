/*
 * Sends commands by name through a dispatcher and checks what the recorded reply holds afterwards.
 * The first tests register small handlers of their own to pin down name matching, exceptions and
 * the move to a runtime thread. The fixture then registers the real host commands on a batch state
 * and checks their argument errors and results. Each reply is shared between the test and the
 * call, so it can still be read once the call is over.
 */
#include "../support/recording_reply.hpp"
#include "../support/temp_dir.hpp"
#include "lib/dispatcher.hpp"
#include "lib/host_commands.hpp"

#include <filesystem>
#include <future>
#include <gtest/gtest.h>
#include <thread>

namespace ulo {
namespace {

using nlohmann::json;
using testing::RecordingReply;

// Suits commands that answer before handle returns, because callers read the reply at once. An
// asynchronous command needs a wait first, as in the runtime test below.
std::shared_ptr<RecordingReply> call(const Dispatcher& dispatcher, const std::string& name, json args) {
    auto reply = std::make_shared<RecordingReply>();
    dispatcher.handle(platform::CommandCall{name, std::move(args), reply});
    return reply;
}

TEST(Dispatcher, NamesMatchExactly) {
    Dispatcher dispatcher;
    dispatcher.add("take_pending_open_files",
                   [](const CommandArgs&, const auto& reply) { reply->resolve(json::array()); });
    // Three near misses: another case, a trailing space and a last letter left out. The error
    // repeats the name as it was sent, space included.
    for (const char* name :
         {"Take_pending_open_files", "take_pending_open_files ", "take_pending_open_file"}) {
        const auto reply = call(dispatcher, name, json::object());
        EXPECT_EQ(reply->error, "Command " + std::string(name) + " not found");
    }
    EXPECT_EQ(call(dispatcher, "take_pending_open_files", json::object())->result, json::array());
}

TEST(Dispatcher, AThrowingCommandStillAnswersOnce) {
    Dispatcher dispatcher;
    dispatcher.add("boom",
                   [](const CommandArgs&, const auto&) -> void { throw std::runtime_error("broken"); });
    const auto reply = call(dispatcher, "boom", json::object());
    EXPECT_EQ(reply->error, "broken");
    // The count shows that turning the exception into a rejection settles the reply a single time.
    EXPECT_EQ(reply->settlements, 1);
}

TEST(Dispatcher, AsynchronousCommandsRunWholeOnTheRuntime) {
    AsyncRuntime runtime(2);
    Dispatcher dispatcher(&runtime);
    std::promise<std::thread::id> ran_on;
    dispatcher.add_async("agent_status", [&](const CommandArgs& args, const auto& reply) {
        // The thread is noted before the arguments are read, so the check below covers the
        // extraction as well as the handler's own work.
        ran_on.set_value(std::this_thread::get_id());
        auto values = extract(args, OptionalText{"cliPathOverride"});
        if (!values)
            return reply->reject(values.error());
        reply->resolve("ok");
    });
    const auto reply = std::make_shared<RecordingReply>();
    // The integer 1 is sent where a text is expected, so the handler takes its reject branch and
    // never reaches "ok".
    EXPECT_TRUE(dispatcher.dispatch(platform::CommandCall{"agent_status", {{"cliPathOverride", 1}}, reply}));
    auto future = ran_on.get_future();
    ASSERT_EQ(future.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_NE(future.get(), std::this_thread::get_id());
    // The promise is fulfilled at the start of the handler, so it proves only that the handler
    // began. The runtime is stopped before the reply is read, because the rejection comes later on
    // the other thread.
    runtime.stop();
    EXPECT_EQ(reply->error,
              "invalid args `cliPathOverride` for command `agent_status`: invalid type: integer `1`, "
              "expected a string");
}

// The dispatcher is declared last and so destroyed first, before the state, app and shell its
// commands were registered with.
class BatchCommands : public ::testing::Test {
  protected:
    void SetUp() override {
        batch::BatchArgs args;
        args.files = {dir / "doc.ulo"};
        state = std::make_unique<HostState>(args, std::vector<std::string>{});
        register_host_commands(dispatcher, *state, app, shell);
    }
    testing::TempDir dir;
    std::unique_ptr<HostState> state;
    AppHandle app;
    shell::ShellServices shell{{}};
    Dispatcher dispatcher;
};

TEST_F(BatchCommands, BatchArgsAnswersTheParsedCommandLine) {
    const auto reply = call(dispatcher, "batch_args", nullptr);
    ASSERT_TRUE(reply->result);
    // The first nine characters are compared as text, which fixes "files" as the first key sent. A
    // lookup by key would not notice a change of order.
    EXPECT_EQ(reply->result->dump().substr(0, 9), R"({"files":)");
    EXPECT_EQ((*reply->result)["files"][0], dir / "doc.ulo");
}

TEST_F(BatchCommands, ArgumentsAreCheckedBeforeAnythingRuns) {
    // "AQI" has three characters, while padded base64 comes in groups of four ("AQI="). The bad
    // text is refused before the file is made.
    const auto wrong_bytes =
        call(dispatcher, "batch_write_file", {{"root", dir.str()}, {"rel", "a.png"}, {"bytes", "AQI"}});
    EXPECT_EQ(wrong_bytes->error, "invalid args `bytes` for command `batch_write_file`: not base64 text");
    EXPECT_FALSE(std::filesystem::exists(dir / "a.png"));

    // Only "err" is left out; the empty "out" counts as present. A key that is absent gets other
    // words than one of the wrong type.
    const auto missing = call(dispatcher, "batch_finish", {{"code", 0}, {"out", ""}});
    EXPECT_EQ(missing->error,
              "invalid args `err` for command `batch_finish`: command batch_finish missing required key err");
}

TEST_F(BatchCommands, WriteFileAnswersTheWrittenPath) {
    // "Bw==" decodes to the single byte 7. The folder "out" does not exist beforehand, so the
    // command has to make it.
    const auto reply =
        call(dispatcher, "batch_write_file", {{"root", dir.str()}, {"rel", "out/a.png"}, {"bytes", "Bw=="}});
    EXPECT_EQ(reply->result, json(dir / "out/a.png"));
    EXPECT_EQ(testing::read_text(dir / "out/a.png"), "\x07");
}

} // namespace
} // namespace ulo
