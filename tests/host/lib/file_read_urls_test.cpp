/*
 * Checks how a file in the scope gets an address under "/.file/" and how its bytes are then read.
 * A command grants the address, the wrapped asset server answers pieces at address/offset/length,
 * and the host can also open the bare address as a file. The grants live in the host state, which
 * the commands and the server share, so an address from one works in the other. Further tests
 * cover the bound on remembered grants, links swapped in after a grant, and the stricter checks
 * for dropped files.
 */
#include "../support/interrupted_save.hpp"
#include "../support/recording_reply.hpp"
#include "../support/temp_dir.hpp"
#include "lib/dispatcher.hpp"
#include "lib/file_commands.hpp"
#include "lib/file_read_urls.hpp"
#include "lib/host_commands.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ulo {
namespace {

using nlohmann::json;
using testing::RecordingReply;

// The server wraps the grants held by the state, so it is built after the state. It is declared
// last and therefore destroyed first.
class FileReadUrlCommand : public ::testing::Test {
  protected:
    void SetUp() override {
        state = std::make_unique<HostState>(std::nullopt, std::vector<std::string>{});
        register_host_commands(dispatcher, *state, app, shell);
        serve = serve_with_file_reads(
            [](std::string_view path) -> std::optional<platform::AssetResponse> {
                // Every path gets the same page text, so a refused "/.file/" address that fell
                // through to the page's files would show up as "page" instead of no answer.
                return platform::AssetResponse{{'p', 'a', 'g', 'e'}, "text/html", std::string(path)};
            },
            state->file_read_urls);
    }

    // The two granting commands take the same argument and differ only in their checks, so one
    // helper serves both. The reply is read at once, which relies on the command answering before
    // handle returns.
    std::shared_ptr<RecordingReply> grant(const std::string& path,
                                          const std::string& command = "file_read_url") {
        auto reply = std::make_shared<RecordingReply>();
        dispatcher.handle(platform::CommandCall{command, {{"path", path}}, reply});
        return reply;
    }

    std::shared_ptr<RecordingReply> grant_dropped(const std::string& path) {
        return grant(path, "dropped_file_read_url");
    }

    // The text an address answers, or none when it is refused.
    std::optional<std::string> fetched(const std::string& address) {
        auto answer = serve(address);
        if (!answer)
            return std::nullopt;
        return std::string(answer->bytes.begin(), answer->bytes.end());
    }

    testing::TempDir dir;
    std::unique_ptr<HostState> state;
    AppHandle app;
    shell::ShellServices shell{{}};
    Dispatcher dispatcher;
    AssetServer serve;
};

TEST_F(FileReadUrlCommand, AGrantedFileIsReadInPiecesThroughItsAddress) {
    const std::string doc = dir.touch("hero.ulo", "0123456789");
    shell.scope().allow_file(doc);
    const auto reply = grant(doc);
    ASSERT_TRUE(reply->result) << reply->error.value_or("");
    const std::string address = reply->result->get<std::string>();
    ASSERT_TRUE(address.starts_with("/.file/"));
    // The address is followed by an offset and a length: "/0/4" gives bytes 0 to 3. "/6/100" runs
    // past the end and gives the four bytes left of ten, and an offset equal to the size gives an
    // empty answer, not a refusal.
    EXPECT_EQ(fetched(address + "/0/4"), "0123");
    EXPECT_EQ(fetched(address + "/6/100"), "6789") << "fewer bytes where the file ends";
    EXPECT_EQ(fetched(address + "/10/4"), "") << "none past its end";
    EXPECT_EQ(serve(address + "/0/4")->content_type, "application/octet-stream");
    // Other addresses are still the page's own files.
    EXPECT_EQ(fetched("/index.html"), "page");
}

TEST_F(FileReadUrlCommand, OnlyFilesInTheScopeAreGrantedAndOnlyGrantedAddressesAnswer) {
    const std::string outside = dir.touch("secret.txt", "secret");
    EXPECT_EQ(grant(outside)->error, "forbidden path: " + outside);

    const std::string doc = dir.touch("hero.ulo", "0123456789");
    shell.scope().allow_file(doc);
    const std::string address = grant(doc)->result->get<std::string>();
    // The rows are a well-formed id that was not granted, an address lacking its offset or length,
    // an offset that is no number, one part too many, a negative offset and no id at all.
    for (const std::string& refused :
         {std::string("/.file/00000000-0000-4000-8000-000000000000/0/4"), address, address + "/0",
          address + "/x/4", address + "/0/4/5", address + "/-1/4", std::string("/.file/")})
        EXPECT_EQ(fetched(refused), std::nullopt) << refused;
}

TEST_F(FileReadUrlCommand, OlderAddressesAreForgottenBeyondTheBound) {
    const std::string doc = dir.touch("hero.ulo", "0123456789");
    shell.scope().allow_file(doc);
    const std::string first = grant(doc)->result->get<std::string>();
    // With the first grant this makes one more than the bound, so the oldest is dropped. Granting
    // the same path again takes a new place and does not renew the first address.
    for (std::size_t k = 0; k < FileReadUrls::max_granted; ++k)
        grant(doc);
    EXPECT_EQ(fetched(first + "/0/4"), std::nullopt);
}

// The web view's own process reads the pieces of a granted file from the file the host opens for it.
TEST_F(FileReadUrlCommand, AGrantedAddressOpensItsFileAndNothingElseDoes) {
    const std::string doc = dir.touch("hero.ulo", "0123456789");
    shell.scope().allow_file(doc);
    const std::string address = grant(doc)->result->get<std::string>();
    // Here the address stands alone, without offset and length; the reader picks the position
    // itself.
    auto opened = state->file_read_urls.open(address);
    ASSERT_TRUE(opened) << opened.error();
    char bytes[4] = {};
    // Reading four bytes from offset 3 of "0123456789" gives "3456", so the opened file is the
    // granted one.
    ASSERT_EQ(::pread(opened->get(), bytes, sizeof bytes, 3), 4);
    EXPECT_EQ(std::string(bytes, 4), "3456");

    const std::string refusal = "no file is granted at this address";
    // The match has to be exact: an address with a piece added, one character short or without its
    // "/.file" prefix is refused with the same words as an unknown one.
    for (const std::string& refused :
         {std::string("/.file/00000000-0000-4000-8000-000000000000"), address + "/0/4",
          address.substr(0, address.size() - 1), address.substr(std::string_view("/.file").size()),
          std::string("/.file/"), std::string("/index.html")}) {
        const auto answer = state->file_read_urls.open(refused);
        ASSERT_FALSE(answer) << refused;
        EXPECT_EQ(answer.error(), refusal) << refused;
    }

    // A link put in the file's place after the grant is not followed out of the scope.
    const std::string secret = dir.touch("secret.txt", "secret");
    // The address was granted for a path, and that path now leads to a file that is not in the
    // scope. A grant therefore does not settle for good what may be opened.
    ASSERT_EQ(::unlink(doc.c_str()), 0);
    ASSERT_EQ(::symlink(secret.c_str(), doc.c_str()), 0);
    EXPECT_FALSE(state->file_read_urls.open(address));
}

// A dropped or handed-over file is granted only after the checks a whole read of it makes, so that
// reading it a piece at a time reaches nothing a whole read would refuse.
TEST_F(FileReadUrlCommand, ADroppedFileIsGrantedOnlyWhereAWholeReadWouldReadIt) {
    namespace fs = std::filesystem;
    // Both files lie outside the folder "drop", the only one granted below. One has a refused
    // type, while the other would pass as a picture, so its refusal rests on the scope alone.
    const std::string secret = dir.touch("outside/secret.txt", "secret");
    const std::string private_picture = dir.touch("outside/private.png", "private");
    fs::create_directories(dir.path() / "drop");
    fs::create_directory(dir.path() / "drop/folder.png");
    fs::create_symlink(secret, dir.path() / "drop/link.png");
    ASSERT_EQ(::mkfifo((dir / "drop/pipe.png").c_str(), 0600), 0);
    // Sizes without writing the bytes: a picture is read whole up to 64 MiB, a document in pieces.
    const auto sized = [&](const std::string& name, std::uintmax_t size) {
        const std::string path = dir.touch("drop/" + name);
        fs::resize_file(path, size);
        return path;
    };
    // The picture and the document have the same size, one byte over the limit, so the different
    // outcomes come from the type of file.
    const std::string large_picture = sized("large.png", dropped_file_limit + 1);
    const std::string exact_picture = sized("exact.png", dropped_file_limit);
    const std::string large_document = sized("large.ulo", dropped_file_limit + 1);
    dir.touch("drop/notes.txt", "notes");
    dir.touch("drop/old.belum", "{}");
    shell.scope().allow_directory(dir / "drop", true);

    // The link is refused for the type of its target, not its own name. The folder and the pipe
    // have picture names but are not regular files. In the last row the NUL hides that the path
    // really ends at secret.txt.
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"drop/x.png", "path must be absolute"},
        {dir / "drop/notes.txt", "unsupported file type: txt"},
        {dir / "drop/old.belum", "unsupported file type: belum"},
        {dir / "drop/link.png", "unsupported file type: txt"},
        {dir / "drop/missing.png", "No such file or directory (os error 2)"},
        {dir / "drop/folder.png", "not a file"},
        {dir / "drop/pipe.png", "not a file"},
        {large_picture, "file is too large"},
        {private_picture, "forbidden path: " + private_picture},
        {secret + std::string(1, '\0') + ".png", "path must be absolute"},
    };
    for (const auto& [path, message] : refused)
        EXPECT_EQ(grant_dropped(path)->error, message) << path;
    // A whole read refuses the same with the same words.
    for (const auto& [path, message] : refused)
        EXPECT_EQ(read_dropped_file(shell.scope(), path).error(), message) << path;
    // The plain command refuses this picture with the same words, so neither way of asking gets
    // around the scope.
    EXPECT_EQ(grant(private_picture)->error, "forbidden path: " + private_picture);

    // A picture of exactly the limit is granted, and so is a document above it, because an address
    // lets it be read in pieces.
    for (const std::string& granted : {exact_picture, large_document})
        EXPECT_TRUE(grant_dropped(granted)->result) << granted;
    const std::string picture = dir.touch("drop/Photo.PNG", "0123456789");
    const auto reply = grant_dropped(picture);
    ASSERT_TRUE(reply->result) << reply->error.value_or("");
    const std::string address = reply->result->get<std::string>();
    // Offset 2 and length 5 give "23456".
    EXPECT_EQ(fetched(address + "/2/5"), "23456");
    // The address opens before the swap, so the failures below come from the link and not from a
    // bad grant.
    ASSERT_TRUE(state->file_read_urls.open(address));
    // A link put in the file's place after the grant is not followed.
    ASSERT_EQ(::unlink(picture.c_str()), 0);
    ASSERT_EQ(::symlink(secret.c_str(), picture.c_str()), 0);
    EXPECT_FALSE(state->file_read_urls.open(address));
    // Both ways of reading are tried after the swap: the open above and the server's pieces here.
    EXPECT_EQ(fetched(address + "/0/4"), std::nullopt);
}

TEST_F(FileReadUrlCommand, GrantingADroppedDocumentClearsWhatAnInterruptedSaveLeft) {
    const std::string doc = dir.touch("hero.ulo", "{}");
    shell.scope().allow_file(doc);
    // The leftover is in place before the grant, and granting alone removes it, with no piece read
    // yet.
    const std::string leftover = testing::left_by_interrupted_save(dir, "hero.ulo");
    EXPECT_TRUE(grant_dropped(doc)->result);
    EXPECT_FALSE(std::filesystem::exists(leftover));
}

} // namespace
} // namespace ulo
