/*
 * Checks the file operations offered to the page against real temporary folders. A call passes the
 * FileScope, which decides whether the path is granted, and then either does its work or returns
 * an error text, such as "forbidden path: " with the path as given, or the system's message with
 * its number. The fixture supplies a home, a folder outside it and a scope holding the start
 * grants. Two tests also fork child processes, to append from two processes at once and to hit a
 * file size limit.
 */
#include "../support/temp_dir.hpp"
#include "config/granted_services.hpp"
#include "shell/file_access.hpp"

#include <csignal>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace ulo::shell {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

std::vector<std::uint8_t> bytes_of(std::string_view text) {
    return {text.begin(), text.end()};
}

class FileAccess : public ::testing::Test {
  protected:
    TempDir home;
    TempDir outside;
    // Built from home, so it has to be declared after it. The granted folders below home do not
    // exist yet.
    FileScope scope{granted_services("main").file_scope, {}, home.str()};
    std::string settings = home / ".uloeditor/settings.json";
};

TEST_F(FileAccess, SettingsCanBeMadeWrittenAndReadFromTheFirstStart) {
    // The scope allows this path, so the error comes from the system and not from the scope check.
    EXPECT_EQ(read_text_file(scope, settings).error(), "No such file or directory (os error 2)");
    ASSERT_TRUE(make_directory(scope, home / ".uloeditor", true));
    ASSERT_TRUE(write_file(scope, settings, bytes_of("{\"ui.language\": \"en\"}"), WriteMode::replace));
    EXPECT_EQ(read_text_file(scope, settings).value(), "{\"ui.language\": \"en\"}");
    ASSERT_TRUE(write_file(scope, settings, bytes_of("{}"), WriteMode::replace));
    EXPECT_EQ(read_file(scope, settings).value(), bytes_of("{}"));
}

TEST_F(FileAccess, PathsOutsideTheScopeAreRefusedUntouched) {
    fs::create_directories(home.path() / ".uloeditor");
    fs::create_directory_symlink(outside.path(), home.path() / ".uloeditor/escape");
    // Both start in a granted folder but lead out of it: the first to notes.txt in home itself,
    // the second through the link to the outside folder.
    const std::string through_dots = home / ".uloeditor/../notes.txt";
    const std::string through_link = home / ".uloeditor/escape/notes.txt";
    for (const std::string& path : {through_dots, through_link}) {
        EXPECT_EQ(write_file(scope, path, bytes_of("x"), WriteMode::replace).error(),
                  "forbidden path: " + path);
        EXPECT_EQ(read_file(scope, path).error(), "forbidden path: " + path);
        EXPECT_EQ(make_directory(scope, path, true).error(), "forbidden path: " + path);
        EXPECT_EQ(remove_path(scope, path, true).error(), "forbidden path: " + path);
    }
    EXPECT_FALSE(fs::exists(home.path() / "notes.txt"));
    EXPECT_FALSE(fs::exists(outside.path() / "notes.txt"));
}

TEST_F(FileAccess, ALinkInTheLastPlaceIsNeitherFollowedNorWrittenThrough) {
    fs::create_directories(home.path() / ".uloeditor");
    // The target does not exist, so a write that followed the link would create it in the outside
    // folder.
    const std::string target = outside / "created-by-link";
    fs::create_symlink(target, home.path() / ".uloeditor/dangling");
    EXPECT_EQ(write_file(scope, home / ".uloeditor/dangling", bytes_of("x"), WriteMode::replace).error(),
              "Too many levels of symbolic links (os error 40)");
    EXPECT_FALSE(fs::exists(target));
}

TEST_F(FileAccess, AppendsRemovesAndMakesOnlyGrantedFolders) {
    const std::string record = home / ".ulo/timelapse/a.rec";
    EXPECT_EQ(write_file(scope, record, bytes_of("h\n"), WriteMode::replace).error(),
              "No such file or directory (os error 2)");
    ASSERT_TRUE(make_directory(scope, home / ".ulo/timelapse", true));
    // Append creates the file when it is missing, so the first line needs no separate step.
    ASSERT_TRUE(write_file(scope, record, bytes_of("h\n"), WriteMode::append));
    ASSERT_TRUE(write_file(scope, record, bytes_of("s\n"), WriteMode::append));
    EXPECT_EQ(read_text_file(scope, record).value(), "h\ns\n");
    EXPECT_EQ(make_directory(scope, home / ".ulo/timelapse", false).error(), "File exists (os error 17)");
    EXPECT_TRUE(make_directory(scope, home / ".ulo/timelapse", true))
        << "recursive accepts an existing folder";

    EXPECT_EQ(remove_path(scope, home / ".ulo/timelapse", false).error(),
              "Directory not empty (os error 39)");
    ASSERT_TRUE(remove_path(scope, home / ".ulo/timelapse", true));
    EXPECT_FALSE(fs::exists(home.path() / ".ulo/timelapse"));

    // A granted file used as a folder may not bring its missing parents into being.
    scope.allow_file(outside / "new/deeper/x");
    EXPECT_EQ(make_directory(scope, outside / "new/deeper/x", true).error(),
              "forbidden path: " + (outside / "new/deeper/x"));
    EXPECT_FALSE(fs::exists(outside.path() / "new"));
}

TEST_F(FileAccess, ThePageMakesNoNameWithAControlCharacter) {
    const std::string escape = home / ".uloeditor/x\n\x1b[31m";
    // .uloeditor does not exist yet. Without recursive the missing parent is met first; with it
    // the call would have to make the parent with the bad name, and is refused for that.
    for (const bool recursive : {false, true})
        EXPECT_EQ(make_directory(scope, escape + "/sub", recursive).error(),
                  recursive ? "file names may not hold control characters"
                            : "No such file or directory (os error 2)");
    // Recursive, so that it succeeds whether or not the refused call above already made the
    // folder.
    ASSERT_TRUE(make_directory(scope, home / ".uloeditor", true));
    EXPECT_EQ(make_directory(scope, escape, false).error(), "file names may not hold control characters");
    EXPECT_EQ(write_file(scope, escape + ".json", bytes_of("{}"), WriteMode::replace).error(),
              "file names may not hold control characters");
    EXPECT_TRUE(fs::is_empty(home / ".uloeditor"));
}

TEST_F(FileAccess, NonRegularFilesAreRefusedWithoutWaiting) {
    fs::create_directories(home.path() / ".uloeditor");
    const std::string pipe = home / ".uloeditor/pipe";
    // Opening a pipe for reading normally waits for a writer. None comes here, so a plain open
    // would hang the test.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(read_file(scope, pipe).error(), "not a file");
    EXPECT_EQ(read_file(scope, home / ".uloeditor").error(), "Is a directory (os error 21)");
    EXPECT_EQ(read_text_file(scope, home / ".uloeditor").error(), "Is a directory (os error 21)");
}

TEST_F(FileAccess, TextIsReadWithInvalidBytesReplaced) {
    ASSERT_TRUE(make_directory(scope, home / ".uloeditor", false));
    // The literal is split because \xffb would be read as one hex escape. The lone 0xff byte is
    // not valid UTF-8 and comes back as U+FFFD, the bytes EF BF BD.
    ASSERT_TRUE(write_file(scope, settings,
                           bytes_of("a\xff"
                                    "b"),
                           WriteMode::replace));
    EXPECT_EQ(read_text_file(scope, settings).value(), "a\xEF\xBF\xBD"
                                                       "b");
}

TEST_F(FileAccess, TheRecoveryFolderIsListedWithinTheScopeOnly) {
    const std::string recovery = home / ".ulo/recovery";
    // A missing path inside the scope is a plain false, not an error.
    EXPECT_EQ(path_exists(scope, recovery).value(), false);
    ASSERT_TRUE(make_directory(scope, recovery, true));
    EXPECT_EQ(path_exists(scope, recovery).value(), true);
    EXPECT_TRUE(read_directory(scope, recovery).value().empty());

    home.touch(".ulo/recovery/b.ulo", "{}");
    fs::create_directory(home.path() / ".ulo/recovery/folder");
    // The link points to a regular file, yet the listing below reports it as a link and not as a
    // file: entries describe themselves, not their targets.
    fs::create_symlink(outside.touch("secret"), home.path() / ".ulo/recovery/a.ulo");
    const auto entries = read_directory(scope, recovery).value();
    ASSERT_EQ(entries.size(), 3u);
    const auto kind = [](const DirectoryEntry& e) {
        return std::tuple(e.name, e.is_directory, e.is_file, e.is_symlink);
    };
    EXPECT_EQ(kind(entries[0]), std::tuple(std::string("a.ulo"), false, false, true));
    EXPECT_EQ(kind(entries[1]), std::tuple(std::string("b.ulo"), false, true, false));
    EXPECT_EQ(kind(entries[2]), std::tuple(std::string("folder"), true, false, false));

    EXPECT_EQ(read_directory(scope, outside.str()).error(), "forbidden path: " + outside.str());
    EXPECT_EQ(path_exists(scope, outside / "secret").error(), "forbidden path: " + (outside / "secret"));
    // A link in the folder's place is not followed.
    fs::create_directory_symlink(outside.path(), home.path() / ".ulo/elsewhere");
    EXPECT_FALSE(read_directory(scope, home / ".ulo/elsewhere"));
}

// Runs `work` in a child process and gives its exit status, as another editor window would run.
int in_child_process(const std::function<int()>& work) {
    const pid_t child = ::fork();
    // _exit skips the exit handlers and stream flushing the child inherited from the test program,
    // which would otherwise run twice.
    if (child == 0)
        ::_exit(work());
    int status = 0;
    ::waitpid(child, &status, 0);
    // Gives -1 when a signal ended the child, so a crash cannot pass for an exit status of 0.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(FileAccess, LinesAppendedByTwoProcessesAtOnceNeverMingle) {
    const std::string record = home / ".ulo/timelapse/both.rec";
    ASSERT_TRUE(make_directory(scope, home / ".ulo/timelapse", true));
    constexpr int lines_each = 150;
    // 150 lines of 100,000 bytes are 15 MB for each writer, which leaves plenty of room for the
    // two to overlap.
    constexpr std::size_t line_length = 100'000;
    const auto append_lines = [&](char letter) {
        return in_child_process([&] {
            const std::vector<std::uint8_t> line = [&] {
                std::vector<std::uint8_t> bytes(line_length, static_cast<std::uint8_t>(letter));
                bytes.back() = '\n';
                return bytes;
            }();
            for (int i = 0; i < lines_each; i++)
                if (!write_file(scope, record, line, WriteMode::append))
                    return 1;
            return 0;
        });
    };
    // Both writers start together and run side by side.
    std::thread first([&] { EXPECT_EQ(append_lines('a'), 0); });
    std::thread second([&] { EXPECT_EQ(append_lines('b'), 0); });
    first.join();
    second.join();

    std::istringstream text(read_text_file(scope, record).value());
    std::map<char, int> whole;
    for (std::string line; std::getline(text, line);) {
        // getline drops the newline, so a whole line has 99,999 characters. A different length
        // means that a line was cut or joined.
        ASSERT_EQ(line.size(), line_length - 1);
        ASSERT_EQ(line.find_first_not_of(line.front()), std::string::npos)
            << "a line holds two writers' bytes";
        whole[line.front()]++;
    }
    EXPECT_EQ(whole, (std::map<char, int>{{'a', lines_each}, {'b', lines_each}}));
}

TEST_F(FileAccess, AnAppendThatRunsOutOfRoomReportsItAndLeavesTheLinesBeforeIt) {
    const std::string record = home / ".ulo/timelapse/full.rec";
    ASSERT_TRUE(make_directory(scope, home / ".ulo/timelapse", true));
    // Two lines of 8 bytes, 16 together, which leaves 24 bytes below the child's limit of 40 for a
    // line of 101.
    const std::string before = "{\"v\":1}\n{\"t\":1}\n";
    ASSERT_TRUE(write_file(scope, record, bytes_of(before), WriteMode::append));
    // The child may not grow any file past 40 bytes: the disk is full for it.
    const int status = in_child_process([&] {
        // The default action of SIGXFSZ ends the process; with it ignored, the write fails with
        // error 27 instead and can be reported.
        std::signal(SIGXFSZ, SIG_IGN);
        // Set in the child, because the limit holds for the whole process and would hamper later
        // tests.
        const rlimit limit{40, 40};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const auto written =
            write_file(scope, record, bytes_of(std::string(100, 'x') + "\n"), WriteMode::append);
        return !written && written.error() == "File too large (os error 27)" ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
    const std::string after = read_text_file(scope, record).value();
    EXPECT_EQ(after.substr(0, before.size()), before);
    // Part of the failed line may remain after the old ones, so the length is bounded by the limit
    // and not compared with 16.
    EXPECT_LE(after.size(), 40u);
}

} // namespace
} // namespace ulo::shell
