/*
 * Checks the permission bits that file calls and the start-up sweep leave under .ulo in a
 * temporary home folder: 0700 for folders and 0600 for files. The fixture pins the process umask
 * and builds a file scope on that home, and the tests read modes back from disk through mode_of.
 * The first test goes through the calls a page uses to create, replace, append and stage files.
 * The other two prepare a folder by hand, run keep_work_folders_private on it and look at what
 * changed and what did not.
 */
#include "../support/interrupted_save.hpp"
#include "../support/temp_dir.hpp"
#include "config/granted_services.hpp"
#include "shell/file_access.hpp"
#include "shell/private_work_folders.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace ulo::shell {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// Uses lstat, so for a link it reports the link itself and not its target. A path that cannot be
// read gives 0, which matches none of the modes expected here, so an absent file fails the
// comparison.
mode_t mode_of(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

std::vector<std::uint8_t> bytes_of(std::string_view text) {
    return {text.begin(), text.end()};
}

class PrivateWorkFolders : public ::testing::Test {
  protected:
    // With umask 022 a plain creation gives 0755 for folders and 0644 for files, whatever the
    // caller's shell had set. The umask belongs to the whole process, so the destructor must put
    // the old one back.
    PrivateWorkFolders() { previous_umask = ::umask(022); }
    ~PrivateWorkFolders() override { ::umask(previous_umask); }

    TempDir home;
    // Built from home.str(), so home has to stay declared above it.
    FileScope scope{granted_services("main").file_scope, {}, home.str()};
    mode_t previous_umask = 0;
};

TEST_F(PrivateWorkFolders, WhatThePageMakesThereOnlyTheUserMayRead) {
    const std::string recovery = home / ".ulo/recovery";
    const std::string timelapse = home / ".ulo/timelapse";
    // Nothing exists under home yet, so this call also has to create .ulo, whose mode is checked
    // below too. The next call can pass false because the parent is there by then.
    ASSERT_TRUE(make_directory(scope, recovery, true));
    ASSERT_TRUE(make_directory(scope, timelapse, false));
    const std::string copy = recovery + "/s-1.ulo";
    ASSERT_TRUE(write_file(scope, copy, bytes_of("{}"), WriteMode::replace));
    const std::string record = timelapse + "/hero.jsonl";
    ASSERT_TRUE(write_file(scope, record, bytes_of("line\n"), WriteMode::append));
    const std::string large = recovery + "/s-2.ulo";
    // The staged route: content is appended in pieces and the file takes its final name at commit,
    // so its mode is checked separately from the one-call writes.
    auto staged = begin_file(scope, large);
    ASSERT_TRUE(staged);
    ASSERT_TRUE(staged->append(bytes_of("{}")));
    ASSERT_TRUE(staged->commit());
    for (const std::string& folder : {home / ".ulo", recovery, timelapse})
        EXPECT_EQ(mode_of(folder), 0700u) << folder;
    for (const std::string& file : {copy, record, large})
        EXPECT_EQ(mode_of(file), 0600u) << file;
    // A copy made readable by an older version is narrowed when it is written again.
    fs::permissions(copy, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::others_read);
    ASSERT_TRUE(write_file(scope, copy, bytes_of("{\"n\":1}"), WriteMode::replace));
    EXPECT_EQ(mode_of(copy), 0600u);
    // Takes the record from 0600 to 0604. Appending has to narrow the existing file and still keep
    // its first line.
    fs::permissions(record, fs::perms::others_read, fs::perm_options::add);
    ASSERT_TRUE(write_file(scope, record, bytes_of("more\n"), WriteMode::append));
    EXPECT_EQ(mode_of(record), 0600u);
    EXPECT_EQ(testing::read_text(record), "line\nmore\n");
    // Settings elsewhere keep the usual permissions.
    ASSERT_TRUE(make_directory(scope, home / ".uloeditor", true));
    // The name .uloeditor begins with .ulo, so a bare prefix comparison of paths would wrongly
    // narrow it. Under umask 022 the usual modes are 0777 less 022 = 0755 and 0666 less 022 =
    // 0644.
    ASSERT_TRUE(write_file(scope, home / ".uloeditor/settings.json", bytes_of("{}"), WriteMode::replace));
    EXPECT_EQ(mode_of(home / ".uloeditor"), 0755u);
    EXPECT_EQ(mode_of(home / ".uloeditor/settings.json"), 0644u);
}

TEST_F(PrivateWorkFolders, StartNarrowsWhatAnEarlierRunLeftReadableAndClearsItsLeftovers) {
    const std::string copy = home.touch(".ulo/recovery/s-1.ulo", "{}");
    const std::string record = home.touch(".ulo/timelapse/hero.jsonl", "line\n");
    // Lies directly in .ulo, so the sweep must cover files beside the two subfolders as well.
    const std::string note = home.touch(".ulo/note.txt");
    for (const std::string& folder : {home / ".ulo", home / ".ulo/recovery", home / ".ulo/timelapse"})
        fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                    fs::perms::others_read | fs::perms::others_exec);
    // A link in the folder is left alone, and so is what it leads to.
    TempDir outside;
    const std::string elsewhere = outside.touch("elsewhere.txt");
    fs::create_symlink(elsewhere, home / ".ulo/recovery/link");
    // The temporary file of a recovery copy whose writer was killed goes; one still being written stays.
    const std::string left =
        home.touch(".ulo/recovery/" + testing::temporary_of_save("s-3.ulo", testing::ended_process_id()));
    // The parent process is alive while the test runs and is not this process, so its id stands
    // for another writer still at work.
    const std::string writing =
        home.touch(".ulo/recovery/" + testing::temporary_of_save("s-4.ulo", ::getppid()));

    keep_work_folders_private(home.str());

    for (const std::string& folder : {home / ".ulo", home / ".ulo/recovery", home / ".ulo/timelapse"})
        EXPECT_EQ(mode_of(folder), 0700u) << folder;
    for (const std::string& file : {copy, record, note, writing})
        EXPECT_EQ(mode_of(file), 0600u) << file;
    // Changing the mode through the link would have turned this into 0600.
    EXPECT_EQ(mode_of(elsewhere), 0644u);
    EXPECT_FALSE(fs::exists(left));
    EXPECT_TRUE(fs::exists(writing));
    EXPECT_EQ(testing::read_text(copy), "{}");
}

TEST_F(PrivateWorkFolders, AFolderALinkStandsInForOrThatIsMissingIsLeftAlone) {
    TempDir outside;
    // Sets 0755 explicitly so that the comparison below does not depend on the mode TempDir gives
    // its folder.
    fs::permissions(outside.path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                        fs::perms::others_read | fs::perms::others_exec);
    fs::create_directory_symlink(outside.path(), home.path() / ".ulo");
    keep_work_folders_private(home.str());
    // Here .ulo itself is the link; following it would have left the outside folder at 0700.
    EXPECT_EQ(mode_of(outside.str()), 0755u);
    // An empty or relative home has no result to compare: the calls just have to return without
    // failing.
    keep_work_folders_private("");
    keep_work_folders_private("relative/home");
    TempDir empty_home;
    keep_work_folders_private(empty_home.str());
    // The sweep narrows what exists and does not create the folder.
    EXPECT_FALSE(fs::exists(empty_home.path() / ".ulo"));
}

} // namespace
} // namespace ulo::shell
