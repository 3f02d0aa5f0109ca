/*
 * Drives the commands that write a file in pieces through a real dispatcher, on a temporary
 * folder. A begin command answers a stream number; pieces then arrive either as base64 text in
 * `write_file_piece` or as raw bodies posted to the address `write_file_url` gives for that
 * stream. Both ways meet in the `file_streams` of one `HostState`, so a stream begun by a command
 * can be fed through `receive_stream_pieces` and ended by a command again. The tests read the
 * folder between the steps to show that the old file stays in place until `write_file_end`.
 */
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

// A posted body as the window hands it over: each read gives at most `step` bytes of `bytes`, and
// when `fails_after` is set, the body breaks off once that many have been read.
platform::PostedBodyRead body_of(std::span<const std::uint8_t> bytes, std::size_t step,
                                 std::optional<std::size_t> fails_after = std::nullopt) {
    // The position lives in the closure, so a body is read through once, and a copy goes on from
    // where its source stood. Only the span is captured: the bytes behind it must outlive the
    // reader.
    return [bytes, step, fails_after, at = std::size_t{0}](
               std::span<std::uint8_t> into) mutable -> std::expected<std::size_t, std::string> {
        // Checked before a read and not within it, so the break comes at the first read that
        // starts at or past the mark. With steps of 10, room for them and a mark of 15, two reads
        // give 10 bytes each and the third fails at 20.
        if (fails_after && at >= *fails_after)
            return std::unexpected("the bytes did not arrive whole: the page went away");
        // Falls to 0 once `at` reaches the size; that empty read is the only sign that the body
        // has ended.
        const std::size_t count = std::min({step, into.size(), bytes.size() - at});
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), count, into.begin());
        at += count;
        return count;
    };
}

// A body of `size` bytes of 7 that is never held anywhere whole.
platform::PostedBodyRead made_body(std::size_t size) {
    return [size, at = std::size_t{0}](
               std::span<std::uint8_t> into) mutable -> std::expected<std::size_t, std::string> {
        // Bounded by the room offered and by what is left, so even a 64 MiB body needs no memory
        // beyond the receiver's own buffer.
        const std::size_t count = std::min(into.size(), size - at);
        std::fill_n(into.begin(), count, std::uint8_t{7});
        at += count;
        return count;
    };
}

class FileStreamCommands : public ::testing::Test {
  protected:
    // `doc.ulo` is named but not created. Naming it makes the temporary folder an allowed output
    // root for the batch commands, while tests that list the folder do not have to count it.
    void SetUp() override {
        batch::BatchArgs args;
        args.files = {dir / "doc.ulo"};
        state = std::make_unique<HostState>(args, std::vector<std::string>{});
        register_host_commands(dispatcher, *state, app, shell);
    }

    std::shared_ptr<RecordingReply> call(const std::string& name, json args) {
        auto reply = std::make_shared<RecordingReply>();
        // The test keeps its own share of the reply and looks at it as soon as `handle` returns,
        // so this helper suits commands that have answered by then.
        dispatcher.handle(platform::CommandCall{name, std::move(args), reply});
        return reply;
    }

    // The stream number a begin command answered.
    std::uint64_t begun(const std::string& name, json args) {
        const auto reply = call(name, std::move(args));
        // A refused begin fails the test here with the command's own error; the 0 returned then
        // lets the caller run on without reading an empty result.
        EXPECT_TRUE(reply->result) << reply->error.value_or("");
        return reply->result ? reply->result->get<std::uint64_t>() : 0;
    }

    std::vector<std::string> names_in(const fs::path& folder) {
        std::vector<std::string> names;
        // Directory iteration has no fixed order, so a whole list can be compared only where a
        // single name is expected.
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        return names;
    }

    // Members are destroyed in reverse order: the dispatcher goes first, then the objects its
    // commands were registered with, and the folder last, after the state whose streams may still
    // be open in it.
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
    // A single name shows that the write left nothing of its own beside the target.
    EXPECT_EQ(names_in(dir.path() / "out"), std::vector<std::string>{"walk.gif"});
    EXPECT_EQ(call("write_file_piece", {{"stream", stream}, {"data", "AA=="}})->error,
              "unknown file stream " + std::to_string(stream) + " (it ended or was never begun)");
}

TEST_F(FileStreamCommands, AnAbortedStreamLeavesTheOldFileWhole) {
    const std::string saved = dir.touch("hero.ulo", "the saved document");
    shell.scope().allow_file(saved);
    const auto aborted = begun("write_file_begin", {{"path", saved}});
    // `e30=` is `{}`, so the stream has taken bytes of its own by the time it is aborted.
    call("write_file_piece", {{"stream", aborted}, {"data", "e30="}});
    EXPECT_EQ(call("write_file_abort", {{"stream", aborted}})->result, json(nullptr));
    EXPECT_EQ(testing::read_text(saved), "the saved document");
    EXPECT_EQ(names_in(dir.path()).size(), 1u) << "no temporary file stays";
    EXPECT_EQ(call("write_file_end", {{"stream", aborted}})->error,
              "unknown file stream " + std::to_string(aborted) + " (it ended or was never begun)");
    // Stream 12345 was never begun, yet the complaint is about `data`: the base64 text is checked
    // before the stream is looked up.
    EXPECT_EQ(call("write_file_piece", {{"stream", 12345}, {"data", "not base64!"}})->error,
              "invalid args `data` for command `write_file_piece`: not base64 text");
}

TEST_F(FileStreamCommands, EachBeginChecksWhatItsOneCallCounterpartChecks) {
    // This path lies inside the batch output root, but `write_file_begin` goes by the shell's
    // scope, which does not hold it.
    const std::string outside = dir / "elsewhere.ulo";
    EXPECT_EQ(call("write_file_begin", {{"path", outside}})->error, "forbidden path: " + outside);
    EXPECT_EQ(call("batch_write_file_begin", {{"root", "/etc"}, {"rel", "x.png"}})->error,
              "/etc is not an allowed output root (allowed: --out or the folder of each input .ulo)");
    EXPECT_EQ(call("batch_write_file_begin", {{"root", dir.str()}, {"rel", "../x.png"}})->error,
              "target path must be plain relative segments (no absolute paths, '.', or '..')");
    // The document exists, yet its path is refused until `allow_file` puts it in the scope; the
    // same `docPath` is then taken.
    const std::string doc = dir.touch("hero.ulo", "{}");
    EXPECT_EQ(call("agent_write_file_begin", {{"docPath", doc}, {"rel", "a.png"}})->error,
              "doc path is not an allowed path (open or save the document first)");
    shell.scope().allow_file(doc);
    const auto stream = begun("agent_write_file_begin", {{"docPath", doc}, {"rel", "sprites/a.png"}});
    // The stream ends without a single piece, and the test made no `sprites` folder, yet the end
    // still answers the target's path.
    EXPECT_EQ(call("write_file_end", {{"stream", stream}})->result, json(dir / "sprites/a.png"));
    EXPECT_FALSE(fs::exists(dir / "x.png"));
}

TEST_F(FileStreamCommands, PiecesPostedToTheStreamsAddressLandExactly) {
    const std::string saved = dir.touch("big.ulo", "old");
    shell.scope().allow_file(saved);
    // Pieces that each take several of the host's steps, read as the body arrives: in reads of
    // every size from a few bytes to more than a step.
    const std::size_t piece_size = 2 * FileStreams::posted_step + 1000;
    // Three full pieces and a last one of 17 bytes: four in all, one for each entry of
    // `read_sizes` below, which `k` indexes without a bound check. Change one and the other must
    // follow.
    std::vector<std::uint8_t> whole(3 * piece_size + 17);
    // Bits 24 to 31 of the product make the byte: 0, 158 and 60 for `i` = 0, 1 and 2. Such varied
    // content lets a lost, repeated or swapped step show up in the final comparison, which
    // constant bytes would hide.
    for (std::size_t i = 0; i < whole.size(); ++i)
        whole[i] = static_cast<std::uint8_t>(i * 2654435761u >> 24);
    const auto stream = begun("write_file_begin", {{"path", saved}});
    const auto address = call("write_file_url", {{"stream", stream}})->result.value().get<std::string>();
    EXPECT_TRUE(address.starts_with("/.piece/"));
    EXPECT_EQ(call("write_file_url", {{"stream", stream}})->result, json(address))
        << "one address per stream";
    const auto receive = receive_stream_pieces(state->file_streams);
    const std::size_t read_sizes[] = {7, 4096, FileStreams::posted_step, 3 * FileStreams::posted_step};
    for (std::size_t at = 0, k = 0; at < whole.size(); at += piece_size, ++k) {
        const std::span<const std::uint8_t> piece(whole.data() + at, std::min(piece_size, whole.size() - at));
        // No value means that the piece was taken; a refusal comes back as its message.
        EXPECT_EQ(receive(address, body_of(piece, read_sizes[k])), std::nullopt);
    }
    EXPECT_EQ(testing::read_text(saved), "old") << "the old file stays until the end";
    EXPECT_EQ(call("write_file_end", {{"stream", stream}})->result, json(saved));
    const std::string written = testing::read_text(saved);
    EXPECT_EQ(std::vector<std::uint8_t>(written.begin(), written.end()), whole);
    EXPECT_EQ(receive(address, body_of(whole, 100)),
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
    // One character changes and the length stays, which makes this a near miss. The choice between
    // `a` and `b` ensures that the new character differs from the old one.
    wrong.back() = wrong.back() == 'a' ? 'b' : 'a';
    const auto receive = receive_stream_pieces(state->file_streams);
    const std::vector<std::uint8_t> bytes{1, 2, 3};
    const std::string nowhere = "no file is being written at this address (it ended or was never begun)";
    // The stream's number does not work in place of its address, and neither does the address with
    // a slash added. The path outside `/.piece/` gets a message of its own.
    const std::vector<std::pair<std::string, std::string>> refused{
        {wrong, nowhere},
        {"/.piece/", nowhere},
        {"/.piece/" + std::to_string(stream), nowhere},
        {address + "/", nowhere},
        {"/index.html", "nothing is taken at /index.html"},
    };
    // None of these refusals ends the open stream, which still takes a full piece further down.
    for (const auto& [path, message] : refused)
        EXPECT_EQ(receive(path, body_of(bytes, 3)), message) << path;
    // A piece one byte past the bound is refused once its first 64 MiB were taken, and one whose
    // body breaks off part way likewise ends its stream: either way the old file stays whole.
    const std::string oversized =
        "a file is written at most 64 MiB at a time; the write was abandoned and the old file left as it was";
    const std::string broken = "the bytes did not arrive whole: the page went away; the write was abandoned "
                               "and the old file left as it "
                               "was";
    const std::vector<std::uint8_t> three_steps(3 * FileStreams::posted_step, 9);
    // Given room for a whole step per read, the second body delivers two steps: after the first it
    // stands 5 bytes short of its mark, after the second it is past it, and the third read fails.
    const std::vector<std::pair<platform::PostedBodyRead, std::string>> ending{
        {made_body(FileStreams::max_piece + 1), oversized},
        {body_of(three_steps, FileStreams::posted_step, FileStreams::posted_step + 5), broken},
    };
    for (const auto& [body, message] : ending) {
        const auto ended = begun("write_file_begin", {{"path", saved}});
        const auto its_address =
            call("write_file_url", {{"stream", ended}})->result.value().get<std::string>();
        // A good piece goes first, so that the stream already holds data to give up when the next
        // one is refused.
        EXPECT_EQ(receive(its_address, body_of(bytes, 3)), std::nullopt);
        EXPECT_EQ(receive(its_address, body), message);
        EXPECT_EQ(receive(its_address, body_of(bytes, 3)), nowhere) << "the refused piece ended its stream";
        EXPECT_EQ(call("write_file_end", {{"stream", ended}})->error,
                  "unknown file stream " + std::to_string(ended) + " (it ended or was never begun)");
    }
    EXPECT_EQ(receive(address, made_body(FileStreams::max_piece)), std::nullopt)
        << "the bound itself is taken";
    EXPECT_EQ(call("write_file_abort", {{"stream", stream}})->result, json(nullptr));
    EXPECT_EQ(testing::read_text(saved), "the saved document");
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"hero.ulo"}) << "no temporary file stays";
}

TEST_F(FileStreamCommands, OnlyABoundedNumberOfStreamsMayBeOpen) {
    // None of these streams is ended, so each keeps its place and the next begin is refused. Every
    // name is different, so the refusal cannot come from two writes to one target.
    for (std::size_t k = 0; k < FileStreams::max_open; ++k)
        begun("batch_write_file_begin", {{"root", dir.str()}, {"rel", "f" + std::to_string(k) + ".png"}});
    EXPECT_EQ(call("batch_write_file_begin", {{"root", dir.str()}, {"rel", "one-more.png"}})->error,
              "too many files are being written at once (16)");
}

} // namespace
} // namespace ulo
