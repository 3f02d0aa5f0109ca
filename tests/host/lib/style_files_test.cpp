/*
 * Checks the search for `ZURAREZO.md` files, which starts in the folder of an anchor document and
 * climbs to the home folder, or to the root when home is not above the anchor. The tests build
 * small trees, then compare the paths and texts found; files that do not qualify are left out
 * without an error. The last test reaches the same search through the dispatcher, where the home
 * folder comes from `HOME`.
 */
#include "../support/recording_reply.hpp"
#include "../support/scoped_env.hpp"
#include "../support/temp_dir.hpp"
#include "lib/style_files.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ulo {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// The paths of the files found, nearest first.
std::vector<std::string> found_paths(const std::string& anchor, const std::optional<std::string>& home) {
    // `value()` throws if the search itself fails, so an empty list here means that nothing
    // qualified.
    const std::vector<StyleFile> files = find_style_files(anchor, home).value();
    std::vector<std::string> paths;
    for (const StyleFile& file : files)
        paths.push_back(file.path);
    return paths;
}

TEST(FindStyleFiles, ReadsNearestFirstUpToAndIncludingTheHomeFolder) {
    TempDir dir;
    const std::string home = dir / "home";
    // Lies one folder above home, so it must not appear while home bounds the search.
    dir.touch("ZURAREZO.md", "above home");
    const std::string in_home = dir.touch("home/ZURAREZO.md", "home");
    const std::string project = dir.touch("home/game/ZURAREZO.md", "project");
    const std::string beside = dir.touch("home/game/art/ZURAREZO.md", "beside");
    const std::string anchor = dir / "home/game/art/hero.ulo";

    const auto files = find_style_files(anchor, home).value();
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files[0].path, beside);
    EXPECT_EQ(files[0].text, "beside");
    EXPECT_EQ(files[1].path, project);
    EXPECT_EQ(files[2].path, in_home);
    EXPECT_EQ(files[2].text, "home");

    // A trailing separator on the home folder changes nothing.
    EXPECT_EQ(found_paths(anchor, home + "/"), (std::vector<std::string>{beside, project, in_home}));
    // A document outside the home folder looks up to the root.
    const auto outside = found_paths(anchor, dir / "elsewhere");
    // At least four and not exactly four, because the climb leaves the temporary folder and the
    // machine may have such files further up. The fourth is the one above `home`, which the
    // bounded search left out.
    ASSERT_GE(outside.size(), 4u);
    EXPECT_EQ(outside[3], dir / "ZURAREZO.md");
    EXPECT_EQ(found_paths(anchor, std::nullopt), outside);
    // The document itself need not exist, nor any file beside it.
    EXPECT_EQ(found_paths(dir / "home/other/new.ulo", home), (std::vector<std::string>{in_home}));
}

TEST(FindStyleFiles, LeavesOutWhatIsTooLargeNotTextNotAFileOrUnreadable) {
    TempDir dir;
    const std::string home = dir.str();
    const std::string exact = dir.touch("a/ZURAREZO.md");
    // `resize_file` pads with zero bytes, which still count as text. At the limit of 262,144 bytes
    // the file is read; one byte more and it is left out.
    fs::resize_file(exact, style_file_limit);
    EXPECT_EQ(found_paths(dir / "a/x.ulo", home), (std::vector<std::string>{exact}));
    EXPECT_EQ(find_style_files(dir / "a/x.ulo", home).value()[0].text.size(), 262'144u);
    fs::resize_file(exact, style_file_limit + 1);
    EXPECT_TRUE(found_paths(dir / "a/x.ulo", home).empty());

    // `\xc3` opens a two-byte UTF-8 character and the file ends there, so the text is not valid.
    dir.touch("b/ZURAREZO.md", std::string("caf\xc3", 4));
    EXPECT_TRUE(found_paths(dir / "b/x.ulo", home).empty());

    fs::create_directories(dir.path() / "c/ZURAREZO.md");
    EXPECT_TRUE(found_paths(dir / "c/x.ulo", home).empty());

    fs::create_directories(dir.path() / "d");
    // Opening a FIFO for reading normally blocks until a writer comes, so a search that simply
    // opened it would hang here.
    ASSERT_EQ(::mkfifo((dir / "d/ZURAREZO.md").c_str(), 0600), 0);
    EXPECT_TRUE(found_paths(dir / "d/x.ulo", home).empty());

    fs::create_directories(dir.path() / "f");
    // The link's target does not exist, and that counts as no file rather than as a failure.
    fs::create_symlink(dir / "missing.md", dir.path() / "f/ZURAREZO.md");
    EXPECT_TRUE(found_paths(dir / "f/x.ulo", home).empty());
}

TEST(FindStyleFiles, ALinkIsReadOnlyWhenItStaysInItsFolder) {
    TempDir dir;
    const std::string home = dir.str();
    // A link in the folder to a file beside it is read; the path stays the one in the folder.
    const std::string beside = dir.touch("e/style-v2.md", "beside");
    // The target is in the same folder as the link, which is what lets it be read.
    fs::create_symlink(beside, dir.path() / "e/ZURAREZO.md");
    const auto linked = find_style_files(dir / "e/x.ulo", home).value();
    ASSERT_EQ(linked.size(), 1u);
    EXPECT_EQ(linked[0].path, dir / "e/ZURAREZO.md");
    EXPECT_EQ(linked[0].text, "beside");

    // A link that leads out of the folder, to a private file or to a folder above, is not read out.
    const std::string secret = dir.touch("private/id_ed25519", "secret key");
    for (const std::string& target : {secret, dir / "ZURAREZO-real.md"}) {
        dir.touch("ZURAREZO-real.md", "above");
        fs::create_directories(dir.path() / "g");
        // Clears the link of the previous pass; on the first pass there is nothing to remove, and
        // `remove` does not treat that as an error.
        fs::remove(dir.path() / "g/ZURAREZO.md");
        fs::create_symlink(target, dir.path() / "g/ZURAREZO.md");
        // Home is `g` itself, so the search covers that one folder and the files above cannot fill
        // the list.
        EXPECT_EQ(found_paths(dir / "g/x.ulo", dir / "g"), std::vector<std::string>{}) << target;
    }
}

TEST(FindStyleFiles, OnlyTheUsersOwnFilesAreRead) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can make a file that belongs to another user";
    TempDir dir;
    const std::string planted = dir.touch("a/ZURAREZO.md", "planted by someone else");
    // The content and place stay the same throughout; only the owner changes, from a foreign user
    // back to root, so ownership alone decides whether the file is read.
    ASSERT_EQ(::chown(planted.c_str(), 4242, 4242), 0);
    EXPECT_TRUE(found_paths(dir / "a/x.ulo", dir / "a").empty());
    ASSERT_EQ(::chown(planted.c_str(), 0, 0), 0);
    EXPECT_EQ(found_paths(dir / "a/x.ulo", dir / "a"), std::vector<std::string>{planted});
}

TEST(FindStyleFiles, TheCommandTakesAnAbsoluteAnchorAndTheHomeFolderFromTheEnvironment) {
    TempDir dir;
    dir.touch("ZURAREZO.md", "outer");
    const std::string inner = dir.touch("home/ZURAREZO.md", "---\nrule: 1\n---\n");
    // Puts home below the `outer` file, so finding that one would show that the variable was not
    // used.
    const testing::ScopedEnv home("HOME", dir / "home");
    Dispatcher dispatcher;
    register_style_file_command(dispatcher);
    auto call = [&](nlohmann::json args) {
        auto reply = std::make_shared<testing::RecordingReply>();
        dispatcher.handle(platform::CommandCall{"find_style_files", std::move(args), reply});
        return reply;
    };

    const auto found = call({{"anchor", dir / "home/x.ulo"}});
    ASSERT_TRUE(found->result);
    // Comparing the dumped text also fixes the order of the keys, `path` before `text`, which
    // comparing values might not.
    EXPECT_EQ(found->result->dump(),
              nlohmann::ordered_json::array({{{"path", inner}, {"text", "---\nrule: 1\n---\n"}}}).dump());
    EXPECT_EQ(call({{"anchor", "home/x.ulo"}})->error, "anchor must be an absolute path");
    // `/` binds before `+`, so the zero byte lands right after `home`. System calls would end the
    // path there, and such an anchor is refused like a relative one.
    EXPECT_EQ(call({{"anchor", dir / "home" + std::string(1, '\0') + "/x.ulo"}})->error,
              "anchor must be an absolute path");
    EXPECT_EQ(
        call(nlohmann::json::object())->error,
        "invalid args `anchor` for command `find_style_files`: command find_style_files missing required key "
        "anchor");
    // The root is an absolute path, so it is accepted and simply yields an empty list.
    EXPECT_EQ(call({{"anchor", "/"}})->result->dump(), "[]");
}

} // namespace
} // namespace ulo
