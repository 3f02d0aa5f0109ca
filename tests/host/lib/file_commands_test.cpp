/*
 * Exercises the file functions that read dropped files, write exports beside a picked file, and
 * read, open or write around .ulo documents. Each test builds a file scope, grants some paths in
 * it, and then compares the exact error text or the resulting file with what is expected. Reading
 * or opening a document adds it to the scope, while writing needs a grant that is already there.
 * Temporary folders outside the granted one show that links and odd paths do not reach further.
 * Many refusals are followed by a look at the disk, to show that nothing was created before the
 * check.
 */
#include "../support/interrupted_save.hpp"
#include "../support/recording_reply.hpp"
#include "../support/temp_dir.hpp"
#include "lib/file_commands.hpp"

#include <filesystem>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ulo {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

// Turns text into the byte vector that the write functions take and the dropped file reader
// returns.
std::vector<std::uint8_t> bytes_of(std::string_view text) {
    return {text.begin(), text.end()};
}

// A file of the given size without writing its bytes.
std::string sized_file(const TempDir& dir, const std::string& name, std::uintmax_t size) {
    const std::string path = dir.touch(name);
    fs::resize_file(path, size);
    return path;
}

// A path with a NUL byte: the system would read it only up to the NUL.
std::string cut_at_nul(const std::string& before, const std::string& after) {
    // The NUL is built by count, because a "\0" literal would be taken as an empty C string and
    // add nothing.
    return before + std::string(1, '\0') + after;
}

TEST(ReadDroppedFile, AcceptsDocumentsAndPicturesUpTo64MiB) {
    TempDir dir;
    shell::FileScope scope;
    // The whole folder is in the scope, so the refusals below come from a file's path, type, kind
    // or size and not from a lack of permission.
    scope.allow_directory(dir.str(), true);
    EXPECT_EQ(read_dropped_file(scope, "rel/x.png").error(), "path must be absolute");
    // A name that starts with its only dot has no extension, so ".ulo" is refused with an empty
    // type just as "README" is.
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"notes.txt", "unsupported file type: txt"},
        {"README", "unsupported file type: "},
        {".ulo", "unsupported file type: "},
        {"old.belum", "unsupported file type: belum"},
    };
    for (const auto& [name, message] : refused)
        EXPECT_EQ(read_dropped_file(scope, dir.touch(name)).error(), message) << name;

    // The extension is compared without regard to case, and the content is not checked to be a
    // real picture.
    EXPECT_EQ(read_dropped_file(scope, dir.touch("Photo.JPEG", "jpg")).value(), bytes_of("jpg"));
    EXPECT_EQ(read_dropped_file(scope, dir / "missing.png").error(),
              "No such file or directory (os error 2)");
    // The name passes the type check, so this reaches the separate check that the path is a
    // regular file.
    fs::create_directory(dir.path() / "x.png");
    EXPECT_EQ(read_dropped_file(scope, dir / "x.png").error(), "not a file");

    // The limit itself is allowed: 64 * 1024 * 1024 = 67,108,864 bytes are read, and one byte more
    // is refused.
    EXPECT_EQ(read_dropped_file(scope, sized_file(dir, "exact.png", dropped_file_limit)).value().size(),
              67'108'864u);
    EXPECT_EQ(read_dropped_file(scope, sized_file(dir, "over.png", dropped_file_limit + 1)).error(),
              "file is too large");
}

TEST(ReadDroppedFile, ReadsOnlyWhatWasDroppedAndJudgesTheFileALinkLeadsTo) {
    TempDir dir;
    TempDir elsewhere;
    shell::FileScope scope;
    const std::string dropped = dir.touch("drop.png", "png");
    const std::string secret = elsewhere.touch("secret.txt", "keep out");
    const std::string picture = elsewhere.touch("private.png", "private");
    // Only this one file is granted, so the picture in the other folder is refused although its
    // type is fine.
    scope.allow_file(dropped);

    EXPECT_EQ(read_dropped_file(scope, dropped).value(), bytes_of("png"));
    EXPECT_EQ(read_dropped_file(scope, picture).error(), "forbidden path: " + picture);
    // The text ends in ".png", but the system would stop at the NUL and open secret.txt. Such a
    // path is turned away before its type or the scope is considered.
    EXPECT_EQ(read_dropped_file(scope, cut_at_nul(secret, ".png")).error(), "path must be absolute");

    // A dropped link named like a picture that leads to some other file.
    fs::create_symlink(secret, dir.path() / "link.png");
    // The link itself is granted, so the refusal has to come from the type of its target, which is
    // why the message names txt.
    scope.allow_file(dir / "link.png");
    EXPECT_EQ(read_dropped_file(scope, dir / "link.png").error(), "unsupported file type: txt");
}

TEST(WriteBeside, WritesASiblingOfAnAllowedAnchor) {
    TempDir dir;
    shell::FileScope scope;
    const std::string anchor = dir.touch("sheet.png");
    // The anchor exists on disk, but that alone gives no permission to write next to it.
    EXPECT_EQ(write_beside(scope, anchor, "sheet.json", "{}").error(),
              "anchor is not an allowed path (pick it with a dialog first)");
    scope.allow_file(anchor);
    EXPECT_EQ(write_beside(scope, anchor, "sheet.json", "{}").value(), dir / "sheet.json");
    EXPECT_EQ(testing::read_text(dir / "sheet.json"), "{}");

    // A backslash is refused although Linux allows it in a file name. In the first row the name
    // "x" is no export file either, yet the anchor's message is the one returned, so the anchor's
    // form is checked first.
    const std::vector<std::tuple<std::string, std::string, std::string>> refused = {
        {"sheet.png", "x", "anchor must be an absolute path"},
        {anchor, "", "name must be a plain file name"},
        {anchor, "..", "name must be a plain file name"},
        {anchor, ".", "name must be a plain file name"},
        {anchor, "a/b.json", "name must be a plain file name"},
        {anchor, "a\\b.json", "name must be a plain file name"},
        {"/", "x.json", "anchor has no parent folder"},
        {cut_at_nul(anchor, "x"), "x.json", "anchor must be an absolute path"},
        {anchor, cut_at_nul("sheet.json", "x"), "name must be a plain file name"},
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
    // A link as the last part of the target is not followed, and the system reports that as error
    // 40. The call fails instead of replacing the link, and the file behind it keeps its text.
    EXPECT_EQ(write_beside(scope, anchor, "sheet.json", "x").error(),
              "Too many levels of symbolic links (os error 40)");
    EXPECT_EQ(testing::read_text(secret), "keep");
}

TEST(AgentWriteFile, WritesBelowTheFolderOfADocumentInTheScope) {
    TempDir dir;
    shell::FileScope scope;
    const std::string doc = dir.touch("t/hero.ulo", "{}");
    scope.allow_file(doc);
    // Only the document is granted, yet the folders "sprites" and "run" are made below its folder
    // on the way to the target.
    EXPECT_EQ(agent_write_file(scope, doc, "sprites/run/0.png", bytes_of("png")).value(),
              dir / "t/sprites/run/0.png");
    EXPECT_EQ(testing::read_text(dir / "t/sprites/run/0.png"), "png");
    // An empty segment and a "." in the middle are dropped, giving "a/b.png". A leading "./" is
    // refused in the table below.
    EXPECT_EQ(agent_write_file(scope, doc, "a//./b.png", bytes_of("b")).value(), dir / "t/a/b.png");
    // Beside a document named in capitals too, as open-with takes it.
    const std::string capitals = dir.touch("u/HERO.ULO", "{}");
    scope.allow_file(capitals);
    EXPECT_EQ(agent_write_file(scope, capitals, "hero.png", bytes_of("c")).value(), dir / "u/hero.png");

    const std::string plain = "target path must be plain relative segments (no absolute paths, '.', or '..')";
    const std::string not_a_document = "doc_path must be an absolute path to a .ulo file";
    // The rows cover both arguments. A NUL could hide a different path in either: the last row
    // ends in "/hero.ulo", but the system would see only the "x" before the NUL.
    const std::vector<std::tuple<std::string, std::string, std::string>> refused = {
        {doc, "", "target path must be non-empty"},
        {doc, "a\\b.png", "target path must use '/' separators (no backslashes)"},
        {doc, "../x", plain},
        {doc, "a/../../x", plain},
        {doc, "/etc/x", plain},
        {doc, "./x", plain},
        {doc, cut_at_nul("x.png", "/../../y"), plain},
        {"t/hero.ulo", "x.png", not_a_document},
        {dir / "t/hero.belum", "x.png", not_a_document},
        {cut_at_nul(dir / "x", "/hero.ulo"), "x.png", not_a_document},
    };
    for (const auto& [doc_path, rel, message] : refused)
        EXPECT_EQ(agent_write_file(scope, doc_path, rel, bytes_of("x")).error(), message)
            << doc_path << " " << rel;
    // From the folder "t", both "../x" and "a/../../x" would land here, so one look covers the two
    // attempts to climb out.
    EXPECT_FALSE(fs::exists(dir.path() / "x"));
}

TEST(AgentWriteFile, WritesNowhereButBesideADocumentTheUserHasOpenedOrSaved) {
    TempDir dir;
    shell::FileScope scope;
    const std::string stranger = dir.touch("other/secret.ulo", "{}");
    const std::string refusal = "doc path is not an allowed path (open or save the document first)";
    // The document exists and is well named, but nothing has granted it, so its folder is closed
    // to writing.
    EXPECT_EQ(agent_write_file(scope, stranger, "x.png", bytes_of("x")).error(), refusal);
    EXPECT_EQ(agent_write_file(scope, dir / "new/place/hero.ulo", "x.png", bytes_of("x")).error(), refusal);
    EXPECT_FALSE(fs::exists(dir.path() / "other/x.png"));
    // The refusal comes before any folder is made, so "new" and "new/place" do not appear.
    EXPECT_FALSE(fs::exists(dir.path() / "new"));

    // Even a granted document's own folder is never made.
    scope.allow_file(dir / "gone/hero.ulo");
    // The grant passes the scope check, and the call then fails because the document's folder does
    // not exist. Folders are made only below that folder, as "sprites/run" was above.
    EXPECT_EQ(agent_write_file(scope, dir / "gone/hero.ulo", "x.png", bytes_of("x")).error(),
              "No such file or directory (os error 2)");
    EXPECT_FALSE(fs::exists(dir.path() / "gone"));
}

TEST(AgentWriteFile, ALinkedFolderMayNotLeadOutOfTheDocumentsFolder) {
    TempDir dir;
    TempDir outside;
    shell::FileScope scope;
    const std::string doc = dir.touch("t/hero.ulo", "{}");
    scope.allow_file(doc);
    // The relative path has no ".." in it, so only resolving the folders on disk shows that
    // "sprites" leads elsewhere.
    fs::create_directory_symlink(outside.path(), dir.path() / "t/sprites");
    EXPECT_EQ(agent_write_file(scope, doc, "sprites/run/0.png", bytes_of("x")).error(),
              "target path must stay inside the document's folder (a linked folder leads out of " +
                  (dir / "t") + ")");
    // The link is noticed before "run" is created, so the outside folder stays untouched.
    EXPECT_FALSE(fs::exists(outside.path() / "run"));
}

TEST(AgentReadUlo, ReadsADocumentAndGrantsIt) {
    TempDir dir;
    shell::FileScope scope;
    const std::string message = "path must be an absolute path to a .ulo file";
    // A relative path, a wrong extension and a name with no extension share one message, so the
    // caller cannot tell them apart.
    for (const std::string& path :
         {std::string("rel/x.ulo"), std::string("rel/x.ULO"), dir.touch("x.belum"), dir.touch(".ulo")})
        EXPECT_EQ(agent_read_ulo(scope, path).error(), message) << path;
    EXPECT_EQ(agent_read_ulo(scope, dir / "missing.ulo").error(), "No such file or directory (os error 2)");
    // A read that fails must leave no grant behind, or a later write could use it.
    EXPECT_FALSE(scope.is_allowed(dir / "missing.ulo"));

    // The content is not parsed as JSON here; the text only has to be valid UTF-8.
    const std::string doc = dir.touch("hero.ulo", "not json at all");
    EXPECT_FALSE(scope.is_allowed(doc));
    EXPECT_EQ(agent_read_ulo(scope, doc).value(), "not json at all");
    EXPECT_TRUE(scope.is_allowed(doc)) << "saving back needs no dialog";

    // A document named in capitals is a document too, as open-with takes it.
    const std::string capitals = dir.touch("HERO.ULO", "{}");
    EXPECT_EQ(agent_read_ulo(scope, capitals).value(), "{}");
    EXPECT_TRUE(scope.is_allowed(capitals));

    // The byte 0xFF cannot occur anywhere in UTF-8, so the text is refused even though the file
    // itself can be read.
    std::ofstream(dir / "bad.ulo") << "a\xff";
    EXPECT_EQ(agent_read_ulo(scope, dir / "bad.ulo").error(), "stream did not contain valid UTF-8");
    fs::create_directory(dir.path() / "folder.ulo");
    // The name check passes for a folder, and the error of the system comes through with its
    // number.
    EXPECT_EQ(agent_read_ulo(scope, dir / "folder.ulo").error(), "Is a directory (os error 21)");
    EXPECT_EQ(agent_read_ulo(scope, cut_at_nul(dir / "notes.txt", ".ulo")).error(),
              "path must be an absolute path to a .ulo file");
}

TEST(AgentReadUlo, ALinkNamedLikeADocumentMustLeadToOne) {
    TempDir dir;
    TempDir elsewhere;
    shell::FileScope scope;
    const std::string secret = elsewhere.touch("secret.txt", "keep out");
    fs::create_symlink(secret, dir.path() / "evil.ulo");
    // The path is judged again after the link is resolved: "evil.ulo" leads to "secret.txt", so
    // the .ulo rule refuses it.
    EXPECT_EQ(agent_read_ulo(scope, dir / "evil.ulo").error(),
              "path must be an absolute path to a .ulo file");
    EXPECT_FALSE(scope.is_allowed(secret));

    // A link to a real document grants that document, and nothing beside it.
    const std::string doc = elsewhere.touch("hero.ulo", "{}");
    fs::create_symlink(doc, dir.path() / "hero.ulo");
    EXPECT_EQ(agent_read_ulo(scope, dir / "hero.ulo").value(), "{}");
    // The grant reaches the file the link leads to. The other file in that same folder remains
    // refused.
    EXPECT_TRUE(scope.is_allowed(doc));
    EXPECT_FALSE(scope.is_allowed(secret));
}

TEST(AgentOpenUlo, ChecksAndGrantsAsReadingDoesAndAnswersTheSize) {
    TempDir dir;
    shell::FileScope scope;
    EXPECT_EQ(agent_open_ulo(scope, "rel/x.ulo").error(), "path must be an absolute path to a .ulo file");
    EXPECT_EQ(agent_open_ulo(scope, dir / "missing.ulo").error(), "No such file or directory (os error 2)");

    // A character cut by the piece boundary of the check is whole text; a bad byte far in is not.
    std::string text(4 * 1024 * 1024 - 1, 'a');
    text += "\xC3\xA9 and more";
    const std::string doc = dir.touch("big.ulo", text);
    EXPECT_EQ(agent_open_ulo(scope, doc).value(), text.size());
    EXPECT_TRUE(scope.is_allowed(doc));

    // The last byte lies in the second piece, so a check that stopped after the first 4 MiB would
    // miss it.
    text.back() = '\xff';
    const std::string bad = dir.touch("bad.ulo", text);
    EXPECT_EQ(agent_open_ulo(scope, bad).error(), "stream did not contain valid UTF-8");
    // 0xE6 opens a character of three bytes, and the file ends after two. The check must therefore
    // also refuse a character left unfinished at the end.
    std::ofstream(dir / "cut.ulo") << "{}\xE6\x97";
    EXPECT_EQ(agent_open_ulo(scope, dir / "cut.ulo").error(), "stream did not contain valid UTF-8");
    EXPECT_FALSE(scope.is_allowed(bad));
    EXPECT_FALSE(scope.is_allowed(dir / "cut.ulo"));

    // The pipe has the right name but no writer, so opening it in the plain way would wait. The
    // answer has to come from looking at the kind of file.
    ASSERT_EQ(::mkfifo((dir / "pipe.ulo").c_str(), 0600), 0);
    EXPECT_EQ(agent_open_ulo(scope, dir / "pipe.ulo").error(), "not a file");
}

TEST(AgentReadUlo, WithAPieceSizeALargerDocumentIsGrantedButNotSent) {
    TempDir dir;
    shell::FileScope scope;
    Dispatcher dispatcher;
    register_file_commands(dispatcher, scope);
    // The piece size is an argument of the command, so these reads go through the dispatcher
    // instead of calling the function directly.
    const auto read = [&](const std::string& path, std::uint64_t piece_bytes) {
        auto reply = std::make_shared<testing::RecordingReply>();
        dispatcher.handle(
            platform::CommandCall{"agent_read_ulo", {{"path", path}, {"pieceBytes", piece_bytes}}, reply});
        return reply;
    };
    const std::string small = dir.touch("small.ulo", "{}");
    // Two bytes with a piece size of two: a document that just fits is still sent as text.
    EXPECT_EQ(read(small, 2)->result, nlohmann::ordered_json("{}"));
    const std::string large = dir.touch("large.ulo", "{\"version\": 4}");
    // The text is 14 bytes long, more than the piece size, so the answer is an object with the
    // size in place of the text. The caller can tell the two cases apart by the JSON type.
    EXPECT_EQ(read(large, 2)->result, nlohmann::ordered_json({{"size", 14}}));
    // The grant matters although no text was sent: a file must be in the scope before an address
    // for reading it in pieces is given out.
    EXPECT_TRUE(scope.is_allowed(large));
    EXPECT_EQ(read(dir / "gone.ulo", 2)->error, "No such file or directory (os error 2)");
}

TEST(AgentReadUlo, APipeNamedLikeADocumentDoesNotStallTheCall) {
    TempDir dir;
    shell::FileScope scope;
    ASSERT_EQ(::mkfifo((dir / "x.ulo").c_str(), 0600), 0);
    // Opening a pipe for reading normally waits for a writer, and none comes here. The call runs
    // on another thread so that the test can put a bound on its wait.
    auto read = std::async(std::launch::async, [&] { return agent_read_ulo(scope, dir / "x.ulo"); });
    ASSERT_EQ(read.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(read.get().error(), "not a file");
}

TEST(AgentReadUlo, ADocumentLargerThanAnyDocumentIsRefusedUnread) {
    TempDir dir;
    shell::FileScope scope;
    // A sparse file: large on paper, nothing to read.
    const std::string huge = sized_file(dir, "huge.ulo", std::uintmax_t(1) << 30);
    EXPECT_EQ(agent_read_ulo(scope, huge).error(), "file is too large: 1073741824 bytes (at most 67108864)");
    EXPECT_FALSE(scope.is_allowed(huge));
    // A document of exactly the limit is accepted. The sparse file reads as zero bytes, which are
    // valid UTF-8, so the text check passes too.
    const std::string exact = sized_file(dir, "exact.ulo", dropped_file_limit);
    EXPECT_EQ(agent_read_ulo(scope, exact).value().size(), dropped_file_limit);
}

TEST(AgentReadUlo, OpeningADocumentClearsWhatAnInterruptedSaveLeft) {
    TempDir dir;
    shell::FileScope scope;
    const std::string doc = dir.touch("hero.ulo", "{}");
    // The helper returns the path of a file left in the document's folder. Reading the document
    // removes it and still gives the document's own text.
    const std::string leftover = testing::left_by_interrupted_save(dir, "hero.ulo");
    EXPECT_EQ(agent_read_ulo(scope, doc).value(), "{}");
    EXPECT_FALSE(fs::exists(leftover));
}

TEST(WriteBeside, TheAnchorIsAFileTheUserPickedNeverAFolderOfTheScope) {
    TempDir home;
    shell::FileScope scope;
    // The settings folder is in the scope, and so is everything in it.
    scope.allow_directory(home / ".uloeditor", true);
    fs::create_directories(home.path() / ".uloeditor");
    const std::string settings = home.touch(".uloeditor/settings.json", "{}");
    const std::string picked = home.touch("art/sheet.png");
    scope.allow_file(picked);
    // The link lies among the user's files and is granted by name, but it leads to a folder, so it
    // cannot serve as an anchor.
    fs::create_symlink(home / ".uloeditor", home.path() / "art/settings-link.png");
    scope.allow_file(home / "art/settings-link.png");

    // The folder is given plainly, with a trailing slash and through a link. Taken as an anchor,
    // the plain form would place the file in its parent, outside the granted folder; the check
    // after the loop looks there.
    for (const std::string& anchor :
         {home / ".uloeditor", home / ".uloeditor/", home / "art/settings-link.png"})
        EXPECT_EQ(write_beside(scope, anchor, "profile.json", "x").error(),
                  "anchor must be a file the user picked")
            << anchor;
    EXPECT_FALSE(fs::exists(home.path() / "profile.json"));

    // Only export files are written, whatever the anchor.
    const std::string refusal =
        "only export files are written (.png, .gif, .json, .tres, .tsx, .psd, .aseprite or .ase)";
    // Names that start with their only dot and names without a dot have no extension, so they fail
    // the list of export types as "run.sh" does.
    for (const char* name : {".profile", ".bashrc", "run.sh", "x.desktop", "sheet"})
        EXPECT_EQ(write_beside(scope, picked, name, "x").error(), refusal) << name;
    // This anchor is in the scope only through its folder, which is enough because it is a regular
    // file.
    EXPECT_EQ(write_beside(scope, settings, "theme.json", "{}").value(), home / ".uloeditor/theme.json");
    EXPECT_EQ(write_beside(scope, picked, "sheet.tres", "[gd]").value(), home / "art/sheet.tres");
    // The extension matches in capitals, and the file keeps the spelling it was given.
    EXPECT_EQ(write_beside(scope, picked, "Sheet.TSX", "<x/>").value(), home / "art/Sheet.TSX");
}

TEST(AgentWriteFile, WritesOnlyTheKindsOfFileExportsMake) {
    TempDir dir;
    shell::FileScope scope;
    const std::string doc = dir.touch("hero.ulo", "{}");
    scope.allow_file(doc);
    const std::string refusal =
        "only export files are written (.png, .gif, .json, .tres, .tsx, .psd, .aseprite or .ase)";
    // "x.png.sh" is judged by its last extension. "hero.ulo" is refused as well, so this call
    // cannot overwrite the document it was given.
    for (const char* rel : {"sub/evil.sh", "evil", ".bashrc", "hero.ulo", "x.png.sh", "a.desktop", "b.py"})
        EXPECT_EQ(agent_write_file(scope, doc, rel, bytes_of("x")).error(), refusal) << rel;
    // "sub/evil.sh" was refused before its folder was made.
    EXPECT_FALSE(fs::exists(dir.path() / "sub"));
    for (const char* rel :
         {"a.png", "a.GIF", "s/sheet.json", "t.tres", "t.tsx", "l.psd", "l.aseprite", "l.ase"})
        EXPECT_TRUE(agent_write_file(scope, doc, rel, bytes_of("x"))) << rel;
}

} // namespace
} // namespace ulo
