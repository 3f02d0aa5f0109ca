#include "../support/temp_dir.hpp"
#include "base/file_system.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace ulo {
namespace {

using testing::TempDir;
namespace fs = std::filesystem;

std::vector<std::uint8_t> bytes_of(std::string_view text) {
    return {text.begin(), text.end()};
}

TEST(FileSystem, CreateDirAllAndCanonicalPath) {
    TempDir dir;
    ASSERT_TRUE(create_dir_all(dir / "a/b/c"));
    EXPECT_TRUE(fs::is_directory(dir / "a/b/c"));
    EXPECT_TRUE(create_dir_all(dir / "a/b/c")) << "an existing folder is fine";

    dir.touch("file");
    const auto under_file = create_dir_all(dir / "file/x");
    ASSERT_FALSE(under_file);
    EXPECT_EQ(under_file.error(), "Not a directory (os error 20)");

    EXPECT_EQ(canonical_path(dir / "a/b/../b/./c").value(), dir / "a/b/c");
    EXPECT_EQ(canonical_path(dir / "missing").error(), "No such file or directory (os error 2)");
}

TEST(FileSystem, WritesWithinTheRootAndMakesFolders) {
    TempDir dir;
    ASSERT_TRUE(write_file_within(dir.str(), "sprites//run/0.png", bytes_of("png")));
    EXPECT_EQ(testing::read_text(dir / "sprites/run/0.png"), "png");
    // Truncates an existing file.
    ASSERT_TRUE(write_file_within(dir.str(), "sprites/run/0.png", bytes_of("p")));
    EXPECT_EQ(testing::read_text(dir / "sprites/run/0.png"), "p");
}

TEST(FileSystem, LinkedFoldersMayNotLeadOutOfTheRoot) {
    TempDir outside;
    TempDir dir;
    fs::create_directory_symlink(outside.path(), dir.path() / "escape");
    fs::create_directory(dir.path() / "real");
    fs::create_directory_symlink(dir.path() / "real", dir.path() / "inside");

    const auto refused = write_file_within(dir.str(), "escape/new/x.png", bytes_of("x"));
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().refusal, WriteRefusal::leaves_root);
    EXPECT_FALSE(fs::exists(outside.path() / "new")) << "nothing is created behind the link";

    ASSERT_TRUE(write_file_within(dir.str(), "inside/x.png", bytes_of("x")));
    EXPECT_EQ(testing::read_text(dir / "real/x.png"), "x");
}

TEST(FileSystem, AFinalLinkIsNotFollowed) {
    TempDir outside;
    TempDir dir;
    const auto target = outside.touch("secret", "keep");
    fs::create_symlink(target, dir.path() / "out.png");
    const auto refused = write_file_within(dir.str(), "out.png", bytes_of("x"));
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().message, "Too many levels of symbolic links (os error 40)");
    EXPECT_EQ(testing::read_text(target), "keep");
}

} // namespace
} // namespace ulo
