#include "../support/temp_dir.hpp"
#include "lib/file_commands.hpp"

#include <filesystem>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace ulo {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

std::vector<std::uint8_t> bytes_of(std::string_view text) {
    return {text.begin(), text.end()};
}

// A file of the given size without writing its bytes.
std::string sized_file(const TempDir& dir, const std::string& name, std::uintmax_t size) {
    const std::string path = dir.touch(name);
    fs::resize_file(path, size);
    return path;
}

TEST(ReadDroppedFile, AcceptsDocumentsAndPicturesUpTo64MiB) {
    TempDir dir;
    EXPECT_EQ(read_dropped_file("rel/x.png").error(), "path must be absolute");
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"notes.txt", "unsupported file type: txt"},
        {"README", "unsupported file type: "},
        {".ulo", "unsupported file type: "},
        {"old.belum", "unsupported file type: belum"},
    };
    for (const auto& [name, message] : refused)
        EXPECT_EQ(read_dropped_file(dir.touch(name)).error(), message) << name;

    EXPECT_EQ(read_dropped_file(dir.touch("Photo.JPEG", "jpg")).value(), bytes_of("jpg"));
    EXPECT_EQ(read_dropped_file(dir / "missing.png").error(), "No such file or directory (os error 2)");
    fs::create_directory(dir.path() / "x.png");
    EXPECT_EQ(read_dropped_file(dir / "x.png").error(), "not a file");

    EXPECT_EQ(read_dropped_file(sized_file(dir, "exact.png", dropped_file_limit)).value().size(),
              67'108'864u);
    EXPECT_EQ(read_dropped_file(sized_file(dir, "over.png", dropped_file_limit + 1)).error(),
              "file is too large");
}

TEST(WriteBeside, WritesASiblingOfAnAllowedAnchor) {
    TempDir dir;
    shell::FileScope scope;
    const std::string anchor = dir.touch("sheet.png");
    EXPECT_EQ(write_beside(scope, anchor, "sheet.json", "{}").error(),
              "anchor is not an allowed path (pick it with a dialog first)");
    scope.allow_file(anchor);
    EXPECT_EQ(write_beside(scope, anchor, "sheet.json", "{}").value(), dir / "sheet.json");
    EXPECT_EQ(testing::read_text(dir / "sheet.json"), "{}");

    const std::vector<std::tuple<std::string, std::string, std::string>> refused = {
        {"sheet.png", "x", "anchor must be an absolute path"},
        {anchor, "", "name must be a plain file name"},
        {anchor, "..", "name must be a plain file name"},
        {anchor, ".", "name must be a plain file name"},
        {anchor, "a/b.json", "name must be a plain file name"},
        {anchor, "a\\b.json", "name must be a plain file name"},
        {"/", "x.json", "anchor has no parent folder"},
    };
    for (const auto& [from, name, message] : refused)
        EXPECT_EQ(write_beside(scope, from, name, "").error(), message) << from << " " << name;
}

TEST(WriteBeside, NeverWritesThroughALinkInTheTargetsPlace) {
    TempDir dir;
    TempDir outside;
    shell::FileScope scope;
    const std::string anchor = dir.touch("sheet.png");
    scope.allow_file(anchor);
    const std::string secret = outside.touch("secret", "keep");
    fs::create_symlink(secret, dir.path() / "sheet.json");
    EXPECT_EQ(write_beside(scope, anchor, "sheet.json", "x").error(),
              "Too many levels of symbolic links (os error 40)");
    EXPECT_EQ(testing::read_text(secret), "keep");
}

TEST(AgentWriteFile, WritesBelowTheDocumentsFolder) {
    TempDir dir;
    const std::string doc = dir / "t/hero.ulo";
    EXPECT_EQ(agent_write_file(doc, "sprites/run/0.png", bytes_of("png")).value(),
              dir / "t/sprites/run/0.png");
    EXPECT_EQ(testing::read_text(dir / "t/sprites/run/0.png"), "png");
    EXPECT_EQ(agent_write_file(doc, "a//./b.png", bytes_of("b")).value(), dir / "t/a/b.png");

    const std::string plain = "target path must be plain relative segments (no absolute paths, '.', or '..')";
    const std::vector<std::tuple<std::string, std::string, std::string>> refused = {
        {doc, "", "target path must be non-empty"},
        {doc, "a\\b.png", "target path must use '/' separators (no backslashes)"},
        {doc, "../x", plain},
        {doc, "a/../../x", plain},
        {doc, "/etc/x", plain},
        {doc, "./x", plain},
        {"t/hero.ulo", "x.png", "doc_path must be an absolute path to a .ulo file"},
        {dir / "t/hero.ULO", "x.png", "doc_path must be an absolute path to a .ulo file"},
        {dir / "t/hero.belum", "x.png", "doc_path must be an absolute path to a .ulo file"},
    };
    for (const auto& [doc_path, rel, message] : refused)
        EXPECT_EQ(agent_write_file(doc_path, rel, bytes_of("x")).error(), message) << doc_path << " " << rel;
    EXPECT_FALSE(fs::exists(dir.path() / "x"));
}

TEST(AgentWriteFile, ALinkedFolderMayNotLeadOutOfTheDocumentsFolder) {
    TempDir dir;
    TempDir outside;
    fs::create_directories(dir.path() / "t");
    fs::create_directory_symlink(outside.path(), dir.path() / "t/sprites");
    EXPECT_EQ(agent_write_file(dir / "t/hero.ulo", "sprites/run/0.png", bytes_of("x")).error(),
              "target path must stay inside the document's folder (a linked folder leads out of " +
                  (dir / "t") + ")");
    EXPECT_FALSE(fs::exists(outside.path() / "run"));
}

TEST(AgentReadUlo, ReadsADocumentAndGrantsIt) {
    TempDir dir;
    shell::FileScope scope;
    const std::string message = "path must be an absolute path to a .ulo file";
    for (const std::string& path :
         {std::string("rel/x.ulo"), std::string("/tmp/x.ULO"), dir.touch("x.belum"), dir.touch(".ulo")})
        EXPECT_EQ(agent_read_ulo(scope, path).error(), message) << path;
    EXPECT_EQ(agent_read_ulo(scope, dir / "missing.ulo").error(), "No such file or directory (os error 2)");
    EXPECT_FALSE(scope.is_allowed(dir / "missing.ulo"));

    const std::string doc = dir.touch("hero.ulo", "not json at all");
    EXPECT_FALSE(scope.is_allowed(doc));
    EXPECT_EQ(agent_read_ulo(scope, doc).value(), "not json at all");
    EXPECT_TRUE(scope.is_allowed(doc)) << "saving back needs no dialog";

    std::ofstream(dir / "bad.ulo") << "a\xff";
    EXPECT_EQ(agent_read_ulo(scope, dir / "bad.ulo").error(), "stream did not contain valid UTF-8");
    fs::create_directory(dir.path() / "folder.ulo");
    EXPECT_EQ(agent_read_ulo(scope, dir / "folder.ulo").error(), "Is a directory (os error 21)");
}

TEST(AgentReadUlo, APipeNamedLikeADocumentDoesNotStallTheCall) {
    TempDir dir;
    shell::FileScope scope;
    ASSERT_EQ(::mkfifo((dir / "x.ulo").c_str(), 0600), 0);
    auto read = std::async(std::launch::async, [&] { return agent_read_ulo(scope, dir / "x.ulo"); });
    ASSERT_EQ(read.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(read.get().error(), "not a file");
}

} // namespace
} // namespace ulo
