/*
 * Checks file writing that must neither lose a document nor leave the folder it is confined to.
 * Writes go to a temporary file beside the target, which takes the target's place only once it is
 * complete; the tests break this off with size limits, by dropping the staged file and by killing
 * the process. Afterwards they compare both the contents and the names in the folder, so that a
 * forgotten temporary file shows up. Others cover links, permissions, file names and reading in
 * pieces.
 */
#include "../support/temp_dir.hpp"
#include "base/file_system.hpp"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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
    // A file stands where a folder is needed, so the folder cannot be made; the error is the
    // system's text with its number.
    const auto under_file = create_dir_all(dir / "file/x");
    ASSERT_FALSE(under_file);
    EXPECT_EQ(under_file.error(), "Not a directory (os error 20)");

    EXPECT_EQ(canonical_path(dir / "a/b/../b/./c").value(), dir / "a/b/c");
    EXPECT_EQ(canonical_path(dir / "missing").error(), "No such file or directory (os error 2)");
}

TEST(FileSystem, WritesWithinTheRootAndMakesFolders) {
    TempDir dir;
    // The doubled slash counts as one, and both folders on the way are made.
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

    // The link must be noticed before the folder "new" is made, or that folder would appear
    // outside the root.
    const auto refused = write_file_within(dir.str(), "escape/new/x.png", bytes_of("x"));
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().refusal, WriteRefusal::leaves_root);
    EXPECT_FALSE(fs::exists(outside.path() / "new")) << "nothing is created behind the link";

    // A link is followed as long as it leads to a folder within the root.
    ASSERT_TRUE(write_file_within(dir.str(), "inside/x.png", bytes_of("x")));
    EXPECT_EQ(testing::read_text(dir / "real/x.png"), "x");
}

TEST(FileSystem, AFinalLinkIsNotFollowed) {
    TempDir outside;
    TempDir dir;
    const auto target = outside.touch("secret", "keep");
    fs::create_symlink(target, dir.path() / "out.png");
    // Only the last part of the path is a link here; the write is refused instead of reaching the
    // file it points to.
    const auto refused = write_file_within(dir.str(), "out.png", bytes_of("x"));
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().message, "Too many levels of symbolic links (os error 40)");
    EXPECT_EQ(testing::read_text(target), "keep");
}

TEST(FileSystem, AnExportFolderIsMadeButADocumentsFolderMustExist) {
    TempDir dir;
    // With must_exist a root that has gone is reported and not made again; only RootFolder::create
    // makes it.
    const auto missing = write_file_within(dir / "gone", "x.png", bytes_of("x"), RootFolder::must_exist);
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().message, "No such file or directory (os error 2)");
    EXPECT_FALSE(fs::exists(dir.path() / "gone"));
    ASSERT_TRUE(write_file_within(dir / "made", "x.png", bytes_of("x"), RootFolder::create));
    EXPECT_EQ(testing::read_text(dir / "made/x.png"), "x");
}

// The files of a folder, so that a test can tell that no temporary file was left behind.
std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::ranges::sort(names);
    return names;
}

// Runs `write` while the process may not make files larger than `limit` bytes, the way a full disk
// stops a write midway.
template <class Write> auto with_file_size_limit(rlim_t limit, Write write) {
    // Going over the limit raises SIGXFSZ, which ends the process by default. When it is ignored,
    // the write fails with an error that the code under test can handle.
    const auto previous_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    ::getrlimit(RLIMIT_FSIZE, &previous);
    rlimit lowered = previous;
    // Only the soft limit is lowered; the hard limit stays, so the old value can be set again
    // without special rights.
    lowered.rlim_cur = limit;
    ::setrlimit(RLIMIT_FSIZE, &lowered);
    // The limit holds for the whole process, so it is lifted before the caller makes its checks or
    // writes anything else.
    auto result = write();
    ::setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previous_handler);
    return result;
}

TEST(FileSystem, AReplacementThatFailsMidwayLeavesTheOldFileWhole) {
    TempDir dir;
    const std::string doc = dir.touch("hero.ulo", "the saved document");
    // 4096 bytes against a limit of 100, so the write fails after it has begun.
    const std::vector<std::uint8_t> large(4096, 'x');
    const auto refused = with_file_size_limit(100, [&] { return write_file_no_follow(doc, large); });
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), "File too large (os error 27)");
    EXPECT_EQ(testing::read_text(doc), "the saved document");
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"hero.ulo"}) << "no temporary file stays";

    // The same failure by way of the confined write, in a subfolder.
    dir.touch("out/sheet.png", "old sheet");
    const auto confined =
        with_file_size_limit(100, [&] { return write_file_within(dir.str(), "out/sheet.png", large); });
    ASSERT_FALSE(confined);
    EXPECT_EQ(testing::read_text(dir / "out/sheet.png"), "old sheet");
    EXPECT_EQ(names_in(dir.path() / "out"), std::vector<std::string>{"sheet.png"});
}

TEST(FileSystem, AReplacedFileKeepsItsPermissionsAndAppendingStaysInPlace) {
    TempDir dir;
    const std::string settings = dir.touch("settings.json", "{}");
    // Others may not read this file. The replacement is a new file, so it must take over these
    // permissions rather than get default ones.
    fs::permissions(settings, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(write_file_no_follow(settings, bytes_of("{\"a\":1}")));
    EXPECT_EQ(testing::read_text(settings), "{\"a\":1}");
    EXPECT_EQ(fs::status(settings).permissions(), fs::perms::owner_read | fs::perms::owner_write);

    ASSERT_TRUE(write_file_no_follow(settings, bytes_of("\n"), WriteMode::append));
    EXPECT_EQ(testing::read_text(settings), "{\"a\":1}\n");
    ASSERT_TRUE(write_file_no_follow(dir / "new.txt", bytes_of("n")));
    EXPECT_EQ(testing::read_text(dir / "new.txt"), "n");

    // A folder under the target's name is reported as an error and not replaced.
    fs::create_directory(dir.path() / "folder.png");
    EXPECT_EQ(write_file_no_follow(dir / "folder.png", bytes_of("x")).error(),
              "Is a directory (os error 21)");
}

TEST(FileSystem, AFileIsReadAPieceAtATime) {
    TempDir dir;
    const std::string file = dir.touch("doc.ulo", "0123456789");
    // The numbers are offset and length: three bytes from offset 2 are "234". A length beyond the
    // end is cut, so offset 8 gives "89".
    EXPECT_EQ(read_file_range(file, FinalLink::refuse, 2, 3).value(), bytes_of("234"));
    EXPECT_EQ(read_file_range(file, FinalLink::refuse, 8, 100).value(), bytes_of("89"));
    // Starting at the end or far past it gives an empty piece, not an error, so a reader can go on
    // until nothing comes.
    EXPECT_TRUE(read_file_range(file, FinalLink::refuse, 10, 4).value().empty());
    EXPECT_TRUE(read_file_range(file, FinalLink::refuse, 1'000'000, 4).value().empty());
    fs::create_symlink(file, dir.path() / "link.ulo");
    EXPECT_EQ(read_file_range(dir / "link.ulo", FinalLink::refuse, 0, 4).error().message,
              "Too many levels of symbolic links (os error 40)");
}

TEST(FileSystem, AStagedFileTakesItsPlaceOnlyWhenCommitted) {
    TempDir dir;
    const std::string doc = dir.touch("hero.ulo", "old");
    {
        auto staged = StagedFile::begin(doc);
        ASSERT_TRUE(staged);
        ASSERT_TRUE(staged->append(bytes_of("ne")));
        ASSERT_TRUE(staged->append(bytes_of("w!")));
        EXPECT_EQ(testing::read_text(doc), "old") << "nothing shows before the commit";
        // The document and the temporary file beside it.
        EXPECT_EQ(names_in(dir.path()).size(), 2u);
        ASSERT_TRUE(staged->commit());
    }
    EXPECT_EQ(testing::read_text(doc), "new!");
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"hero.ulo"});

    {
        // Goes out of scope without a commit, so its destructor has to remove the temporary file.
        // The folder "out" made for it stays.
        auto dropped = begin_file_within(dir.str(), "out/a.png");
        ASSERT_TRUE(dropped);
        ASSERT_TRUE(dropped->append(bytes_of("half")));
    }
    EXPECT_TRUE(names_in(dir.path() / "out").empty()) << "a staged file given up leaves nothing";
}

TEST(FileSystem, AFileTheUserMadeReadOnlyOrAProgramIsNeverWritten) {
    TempDir dir;
    const std::string locked = dir.touch("final.ulo", "kept");
    fs::permissions(locked, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string tool = dir.touch("tool.png", "#!/bin/sh\n");
    // The owner's full rights include execution, which is what marks this file as a program.
    fs::permissions(tool, fs::perms::owner_all);
    const std::vector<std::pair<std::string, std::string_view>> cases = {{locked, read_only_file_text},
                                                                         {tool, executable_file_text}};
    for (const auto& [path, refusal] : cases) {
        const std::string before = testing::read_text(path);
        // Refused even where the process could write anyway (as root, or through the folder).
        EXPECT_EQ(write_file_no_follow(path, bytes_of("x")).error(), refusal) << path;
        EXPECT_EQ(write_file_no_follow(path, bytes_of("x"), WriteMode::append).error(), refusal) << path;
        // The confined write takes a path relative to the root, so only the file name is passed.
        const auto confined = write_file_within(dir.str(), fs::path(path).filename().string(), bytes_of("x"));
        ASSERT_FALSE(confined);
        EXPECT_EQ(confined.error().message, refusal);
        EXPECT_EQ(testing::read_text(path), before);
    }
    EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{"final.ulo", "tool.png"}));
}

// The id of a process that has ended.
pid_t ended_process() {
    // Waiting for the child removes it from the process table; until then its id would still count
    // as in use. The child leaves by _exit so that it does not run the test program's own exit
    // steps.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

TEST(FileSystem, NoNewFileOrFolderGetsAControlCharacterInItsName) {
    TempDir dir;
    const std::string escape = "x\n\x1b[31m.png";
    // The bytes C2 9B are the control character U+009B in UTF-8. The literal is split because the
    // hex escape would otherwise take in the digits 31 that follow.
    const std::string c1 = "x\xc2\x9b"
                           "31m.png";
    for (const std::string& name : {escape, std::string("tab\there.png"), std::string("del\x7f.png"), c1}) {
        EXPECT_EQ(write_file_no_follow(dir / name, bytes_of("x")).error(),
                  "file names may not hold control characters")
            << name;
        EXPECT_EQ(write_file_no_follow(dir / name, bytes_of("x"), WriteMode::append).error(),
                  "file names may not hold control characters");
        EXPECT_EQ(write_file_within(dir.str(), "sub/" + name, bytes_of("x")).error().message,
                  "file names may not hold control characters");
        // Here the bad name is a folder on the way, so every part of the path has to be checked,
        // not just the last.
        EXPECT_EQ(write_file_within(dir.str(), name + "/x.png", bytes_of("x")).error().message,
                  "file names may not hold control characters");
    }
    EXPECT_TRUE(names_in(dir.path()).empty()) << "nothing was made, not even a folder on the way";
    // Other characters beyond ASCII are names like any other.
    ASSERT_TRUE(write_file_within(dir.str(), "sprites/été-\xc2\xa0run.png", bytes_of("x")));
    // A file the user already has is still written in place.
    const std::string theirs = dir.touch(escape, "old");
    ASSERT_TRUE(write_file_no_follow(theirs, bytes_of("new")));
    EXPECT_EQ(testing::read_text(theirs), "new");
}

TEST(FileSystem, WhatAnInterruptedSaveLeftBehindGoesAtTheNextSaveOrOpening) {
    TempDir dir;
    const std::string doc = dir.touch("hero.ulo", "saved");
    // Builds the name a save gives its temporary file. The process id in it tells whether the save
    // that made it can still be running.
    const auto left_by = [&](pid_t pid, const std::string& name = "hero.ulo") {
        return dir.touch("." + name + ".uloeditor-" + std::to_string(pid) + "-00000000deadbeef.tmp", "half");
    };
    // A save under way in a process that still runs keeps its file; another document's stays too.
    left_by(::getppid());
    left_by(ended_process(), "other.ulo");
    // Taken before the file that should go is added: the document, the running process's file and
    // the other document's.
    const std::vector<std::string> kept = names_in(dir.path());
    left_by(ended_process());
    remove_interrupted_saves(doc);
    EXPECT_EQ(names_in(dir.path()), kept);

    left_by(ended_process());
    // Saving clears up as well, so a leftover does not have to wait for the document to be opened
    // again.
    ASSERT_TRUE(write_file_no_follow(doc, bytes_of("saved again")));
    EXPECT_EQ(names_in(dir.path()), kept);
    EXPECT_EQ(testing::read_text(doc), "saved again");
}

TEST(FileSystem, ASaveKilledMidwayLeavesTheDocumentWholeAndItsLeftoverGoesAtTheNextOpening) {
    TempDir dir;
    const std::string doc = dir.touch("hero.ulo", "the saved document");
    // 96 << 20 is 100,663,296 bytes, enough for the write to last until the parent sees the
    // temporary file.
    const std::vector<std::uint8_t> large(96 << 20, 'x');
    // A child saves a large document and is killed as soon as its temporary file is there; a save
    // that finished first is tried again.
    std::optional<std::string> leftover;
    for (int attempt = 0; attempt < 20 && !leftover; ++attempt) {
        const pid_t saver = ::fork();
        if (saver == 0) {
            (void)write_file_no_follow(doc, large);
            ::_exit(0);
        }
        // The child's own id is part of the prefix, so a file from another process is not mistaken
        // for this one's.
        const std::string prefix = ".hero.ulo.uloeditor-" + std::to_string(saver) + "-";
        for (bool seen = false; !seen;) {
            for (const std::string& name : names_in(dir.path()))
                if (name.starts_with(prefix))
                    seen = true;
            int status = 0;
            // waitpid with WNOHANG returns at once, and gives the child's id only when it has
            // ended. The loop therefore stops at the first sight of the file or at the end of a
            // save that was too quick.
            if (seen || ::waitpid(saver, &status, WNOHANG) == saver)
                break;
        }
        ::kill(saver, SIGKILL);
        ::waitpid(saver, nullptr, 0);
        // Looks again after the kill, because the save may have finished between the sighting and
        // the signal, and then no file is left.
        for (const std::string& name : names_in(dir.path()))
            if (name.starts_with(prefix))
                leftover = name;
        // A save that went through has replaced the document, so its old text is put back before
        // the next attempt.
        if (!leftover)
            testing::write_text(doc, "the saved document");
    }
    ASSERT_TRUE(leftover) << "no save was caught midway";
    EXPECT_EQ(testing::read_text(doc), "the saved document");
    // The child has been waited for, so its id no longer belongs to a running process and its file
    // counts as abandoned.
    remove_interrupted_saves(doc);
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"hero.ulo"});
}

} // namespace
} // namespace ulo
