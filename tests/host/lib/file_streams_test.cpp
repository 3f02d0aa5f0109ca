#include "../support/recording_reply.hpp"
#include "../support/temp_dir.hpp"
#include "lib/dispatcher.hpp"
#include "lib/file_streams.hpp"
#include "lib/host_commands.hpp"

#include <filesystem>
#include <gtest/gtest.h>

namespace ulo {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::RecordingReply;

class FileStreamCommands : public ::testing::Test {
  protected:
    void SetUp() override {
        batch::BatchArgs args;
        args.files = {dir / "doc.ulo"};
        state = std::make_unique<HostState>(args, std::vector<std::string>{});
        register_host_commands(dispatcher, *state, app, shell);
    }

    std::shared_ptr<RecordingReply> call(const std::string& name, json args) {
        auto reply = std::make_shared<RecordingReply>();
        dispatcher.handle(platform::CommandCall{name, std::move(args), reply});
        return reply;
    }

    // The stream number a begin command answered.
    std::uint64_t begun(const std::string& name, json args) {
        const auto reply = call(name, std::move(args));
        EXPECT_TRUE(reply->result) << reply->error.value_or("");
        return reply->result ? reply->result->get<std::uint64_t>() : 0;
    }

    std::vector<std::string> names_in(const fs::path& folder) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        return names;
    }

    testing::TempDir dir;
    std::unique_ptr<HostState> state;
    AppHandle app;
    shell::ShellServices shell{{}};
    Dispatcher dispatcher;
};

TEST_F(FileStreamCommands, PiecesLandInTheirOrderAndReplaceTheFileOnlyAtTheEnd) {
    dir.touch("out/walk.gif", "old gif");
    const auto stream = begun("batch_write_file_begin", {{"root", dir.str()}, {"rel", "out/walk.gif"}});
    // "GIF8", "9a" and nothing.
    for (const char* data : {"R0lGOA==", "OWE=", ""})
        EXPECT_EQ(call("write_file_piece", {{"stream", stream}, {"data", data}})->result, json(nullptr));
    EXPECT_EQ(testing::read_text(dir / "out/walk.gif"), "old gif");
    EXPECT_EQ(call("write_file_end", {{"stream", stream}})->result, json(dir / "out/walk.gif"));
    EXPECT_EQ(testing::read_text(dir / "out/walk.gif"), "GIF89a");
    EXPECT_EQ(names_in(dir.path() / "out"), std::vector<std::string>{"walk.gif"});
    EXPECT_EQ(call("write_file_piece", {{"stream", stream}, {"data", "AA=="}})->error,
              "unknown file stream " + std::to_string(stream) + " (it ended or was never begun)");
}

TEST_F(FileStreamCommands, AnAbortedStreamLeavesTheOldFileWhole) {
    const std::string saved = dir.touch("hero.ulo", "the saved document");
    shell.scope().allow_file(saved);
    const auto aborted = begun("write_file_begin", {{"path", saved}});
    call("write_file_piece", {{"stream", aborted}, {"data", "e30="}});
    EXPECT_EQ(call("write_file_abort", {{"stream", aborted}})->result, json(nullptr));
    EXPECT_EQ(testing::read_text(saved), "the saved document");
    EXPECT_EQ(names_in(dir.path()).size(), 1u) << "no temporary file stays";
    EXPECT_EQ(call("write_file_end", {{"stream", aborted}})->error,
              "unknown file stream " + std::to_string(aborted) + " (it ended or was never begun)");
    EXPECT_EQ(call("write_file_piece", {{"stream", 12345}, {"data", "not base64!"}})->error,
              "invalid args `data` for command `write_file_piece`: not base64 text");
}

TEST_F(FileStreamCommands, EachBeginChecksWhatItsOneCallCounterpartChecks) {
    const std::string outside = dir / "elsewhere.ulo";
    EXPECT_EQ(call("write_file_begin", {{"path", outside}})->error, "forbidden path: " + outside);
    EXPECT_EQ(call("batch_write_file_begin", {{"root", "/etc"}, {"rel", "x.png"}})->error,
              "/etc is not an allowed output root (allowed: --out or the folder of each input .ulo)");
    EXPECT_EQ(call("batch_write_file_begin", {{"root", dir.str()}, {"rel", "../x.png"}})->error,
              "target path must be plain relative segments (no absolute paths, '.', or '..')");
    const std::string doc = dir.touch("hero.ulo", "{}");
    EXPECT_EQ(call("agent_write_file_begin", {{"docPath", doc}, {"rel", "a.png"}})->error,
              "doc path is not an allowed path (open or save the document first)");
    shell.scope().allow_file(doc);
    const auto stream = begun("agent_write_file_begin", {{"docPath", doc}, {"rel", "sprites/a.png"}});
    EXPECT_EQ(call("write_file_end", {{"stream", stream}})->result, json(dir / "sprites/a.png"));
    EXPECT_FALSE(fs::exists(dir / "x.png"));
}

TEST_F(FileStreamCommands, PiecesPostedToTheStreamsAddressLandExactly) {
    const std::string saved = dir.touch("big.ulo", "old");
    shell.scope().allow_file(saved);
    std::vector<std::uint8_t> whole(3 * 1000 + 17);
    for (std::size_t i = 0; i < whole.size(); ++i)
        whole[i] = static_cast<std::uint8_t>(i * 2654435761u >> 24);
    const auto stream = begun("write_file_begin", {{"path", saved}});
    const auto address = call("write_file_url", {{"stream", stream}})->result.value().get<std::string>();
    EXPECT_TRUE(address.starts_with("/.piece/"));
    EXPECT_EQ(call("write_file_url", {{"stream", stream}})->result, json(address))
        << "one address per stream";
    const auto receive = receive_stream_pieces(state->file_streams);
    for (std::size_t at = 0; at < whole.size(); at += 1000) {
        const std::span<const std::uint8_t> piece(whole.data() + at,
                                                  std::min<std::size_t>(1000, whole.size() - at));
        EXPECT_EQ(receive(address, piece), std::nullopt);
    }
    EXPECT_EQ(testing::read_text(saved), "old") << "the old file stays until the end";
    EXPECT_EQ(call("write_file_end", {{"stream", stream}})->result, json(saved));
    const std::string written = testing::read_text(saved);
    EXPECT_EQ(std::vector<std::uint8_t>(written.begin(), written.end()), whole);
    EXPECT_EQ(receive(address, whole),
              "no file is being written at this address (it ended or was never begun)");
}

TEST_F(FileStreamCommands, HostilePostsAreRefusedAndLeaveTheOldFileWhole) {
    const std::string saved = dir.touch("hero.ulo", "the saved document");
    shell.scope().allow_file(saved);
    const auto stream = begun("write_file_begin", {{"path", saved}});
    EXPECT_EQ(call("write_file_url", {{"stream", stream + 99}})->error,
              "unknown file stream " + std::to_string(stream + 99) + " (it ended or was never begun)");
    const auto address = call("write_file_url", {{"stream", stream}})->result.value().get<std::string>();
    std::string wrong = address;
    wrong.back() = wrong.back() == 'a' ? 'b' : 'a';
    const auto receive = receive_stream_pieces(state->file_streams);
    const std::vector<std::uint8_t> bytes{1, 2, 3};
    const std::string nowhere = "no file is being written at this address (it ended or was never begun)";
    const std::vector<std::pair<std::string, std::string>> refused{
        {wrong, nowhere},
        {"/.piece/", nowhere},
        {"/.piece/" + std::to_string(stream), nowhere},
        {address + "/", nowhere},
        {"/index.html", "nothing is taken at /index.html"},
    };
    for (const auto& [path, message] : refused)
        EXPECT_EQ(receive(path, bytes), message) << path;
    EXPECT_EQ(receive(address, std::vector<std::uint8_t>(FileStreams::max_piece + 1, 7)),
              "a file is written at most 64 MiB at a time; the write was abandoned and the old file left as "
              "it was");
    EXPECT_EQ(receive(address, bytes), nowhere) << "an oversized piece ends its stream";
    EXPECT_EQ(call("write_file_end", {{"stream", stream}})->error,
              "unknown file stream " + std::to_string(stream) + " (it ended or was never begun)");
    EXPECT_EQ(testing::read_text(saved), "the saved document");
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"hero.ulo"}) << "no temporary file stays";
}

TEST_F(FileStreamCommands, OnlyABoundedNumberOfStreamsMayBeOpen) {
    for (std::size_t k = 0; k < FileStreams::max_open; ++k)
        begun("batch_write_file_begin", {{"root", dir.str()}, {"rel", "f" + std::to_string(k) + ".png"}});
    EXPECT_EQ(call("batch_write_file_begin", {{"root", dir.str()}, {"rel", "one-more.png"}})->error,
              "too many files are being written at once (16)");
}

} // namespace
} // namespace ulo
