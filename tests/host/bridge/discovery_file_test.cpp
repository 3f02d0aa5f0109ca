/*
 * Exercises the small JSON records a running editor publishes in its home folder so that other
 * programs can find it. The cases first fix where a record lives and how it is spelled, then write
 * records into temporary home folders and read them back from disk. A PublishedDiscovery remembers
 * path and record pairs, and its clean-up and restore calls act by comparing the disk with that
 * memory, so a write and a set or add go together here. Real process ids matter where restoring
 * depends on whether the owner of a file still runs.
 */
#include "../support/scoped_env.hpp"
#include "../support/temp_dir.hpp"
#include "bridge/discovery_file.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ulo::bridge {
namespace {

using testing::TempDir;
namespace fs = std::filesystem;

const BridgeDiscovery ours{4242, 40123, "0123456789abcdef0123456789abcdef"};

// Uses lstat so that a symbolic link reports its own mode, not its target's. The result starts
// zeroed, so a missing path gives 0 and fails a comparison with 0600 or 0700.
unsigned mode_of(const std::string& path) {
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return info.st_mode & 0777;
}

TEST(DiscoveryFile, LivesInTheHomeFoldersUloeditorFolder) {
    {
        // The final slash must not be doubled in the result. The inner block ends this override
        // before the next one begins.
        testing::ScopedEnv home("HOME", "/home/someone/");
        EXPECT_EQ(bridge_file(), "/home/someone/.uloeditor/bridge.json");
    }
    testing::ScopedEnv home("HOME", "/");
    EXPECT_EQ(bridge_file(), "/.uloeditor/bridge.json");
}

TEST(DiscoveryFile, IsPrettyJsonWithSortedKeysAndNoFinalLineBreak) {
    EXPECT_EQ(
        discovery_text(ours),
        "{\n  \"pid\": 4242,\n  \"port\": 40123,\n  \"token\": \"0123456789abcdef0123456789abcdef\"\n}");
}

TEST(DiscoveryFile, IsWrittenPrivatelyAndReplacesALinkInsteadOfFollowingIt) {
    TempDir home;
    const std::string folder = home / ".uloeditor";
    const std::string path = folder + "/bridge.json";
    ASSERT_TRUE(write_discovery_file(path, ours));
    EXPECT_EQ(testing::read_text(path), discovery_text(ours));
    EXPECT_EQ(mode_of(folder), 0700u);
    EXPECT_EQ(mode_of(path), 0600u);

    // An existing open folder is closed; a link planted at the file's place is replaced.
    fs::permissions(folder, fs::perms::all);
    // The link's target lies outside the folder and holds known text, so a write that followed the
    // link would show up as changed content.
    const std::string elsewhere = home.touch("elsewhere.txt", "keep");
    fs::remove(path);
    fs::create_symlink(elsewhere, path);
    ASSERT_TRUE(write_discovery_file(path, ours));
    EXPECT_EQ(mode_of(folder), 0700u);
    EXPECT_FALSE(fs::is_symlink(path));
    EXPECT_EQ(testing::read_text(elsewhere), "keep");
    // The count is 1 because bridge.json is the sole entry expected; a leftover from an atomic
    // replacement would make it 2.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1)
        << "no temporary file is left behind";
}

TEST(DiscoveryFile, IsRemovedAtExitOnlyWhileItIsStillOurs) {
    TempDir home;
    const std::string path = home / ".uloeditor/bridge.json";
    PublishedDiscovery published;
    published.remove_if_ours(); // nothing published: nothing happens

    ASSERT_TRUE(write_discovery_file(path, ours));
    published.set(path, ours);
    // Another editor started later and published its own bridge.
    const BridgeDiscovery later{4343, 40124, "fedcba9876543210fedcba9876543210"};
    ASSERT_TRUE(write_discovery_file(path, later));
    published.remove_if_ours();
    EXPECT_EQ(testing::read_text(path), discovery_text(later));

    // The refused removal above did not forget the record: once our own text is back at the path,
    // the same object removes it without a new set().
    ASSERT_TRUE(write_discovery_file(path, ours));
    published.remove_if_ours();
    EXPECT_FALSE(fs::exists(path));
}

TEST(DiscoveryFile, EveryFileThisRunPublishedGoesAtExit) {
    TempDir home;
    const std::string bridge = home / ".uloeditor/bridge.json";
    const std::string endpoint = home / ".uloeditor/mcp.json";
    const nlohmann::json endpoint_record = {
        {"pid", 4242}, {"port", 20515}, {"url", "http://127.0.0.1:20515/mcp"}};
    PublishedDiscovery published;
    ASSERT_TRUE(write_discovery_file(bridge, ours));
    // set() followed by add() must leave both paths remembered, or one of the files would survive
    // the removal below.
    published.set(bridge, ours);
    ASSERT_TRUE(write_discovery_file(endpoint, endpoint_record));
    published.add(endpoint, endpoint_record);
    EXPECT_EQ(testing::read_text(endpoint),
              "{\n  \"pid\": 4242,\n  \"port\": 20515,\n  \"url\": \"http://127.0.0.1:20515/mcp\"\n}");
    published.remove_if_ours();
    EXPECT_FALSE(fs::exists(bridge));
    EXPECT_FALSE(fs::exists(endpoint));
}

TEST(DiscoveryFile, AFolderThatCannotBeMadeIsAFailure) {
    TempDir home;
    // A regular file takes the folder's name, so a path below it fails with ENOTDIR, which is
    // error 20 on Linux.
    home.touch(".uloeditor", "a file, not a folder");
    const auto written = write_discovery_file(home / ".uloeditor/bridge.json", ours);
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error(), "Not a directory (os error 20)");
}

// The id of a process that has ended.
std::int64_t ended_process() {
    const pid_t child = ::fork();
    // The child leaves through _exit so that it runs none of the exit handlers and flushes none of
    // the buffers inherited from the test process. The parent then reaps it, because an unreaped
    // child still counts as an existing process.
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST(DiscoveryFile, ARunningEditorRestoresItsFileWhenAnotherRemovedOrLeftItsOwn) {
    TempDir home;
    const std::string path = home / ".uloeditor/mcp.json";
    // The record carries the real id of this process, unlike the fixed 4242 used above, since
    // restoring depends on which processes are alive.
    const nlohmann::json ours = {{"pid", ::getpid()}, {"port", 20514}};
    PublishedDiscovery published;
    ASSERT_TRUE(write_discovery_file(path, ours));
    published.add(path, ours);

    // Another editor sharing the home folder wrote its own, then removed it when it ended.
    fs::remove(path);
    published.restore_lost();
    EXPECT_EQ(testing::read_text(path), discovery_text(ours));

    // One that ended without removing its file, or a file that is no record, is replaced too.
    for (const std::string& left : {discovery_text(nlohmann::json{{"pid", ended_process()}, {"port", 20515}}),
                                    std::string("not json")}) {
        testing::write_text(path, left);
        published.restore_lost();
        EXPECT_EQ(testing::read_text(path), discovery_text(ours)) << left;
    }

    // The file of an editor that still runs is its own: this one does not fight over it.
    const std::string running = discovery_text(nlohmann::json{{"pid", ::getppid()}, {"port", 20516}});
    // The parent of the test process stands in for another running editor: its id is alive and
    // differs from ours.
    testing::write_text(path, running);
    published.restore_lost();
    EXPECT_EQ(testing::read_text(path), running);
}

} // namespace
} // namespace ulo::bridge
