/*
 * Checks which paths a FileScope grants. A path is judged after dots and links in it are resolved,
 * even when its last parts do not exist yet, against the granted and refused patterns and the
 * files and folders allowed at run time. allowed_target gives that resolved path, is_allowed the
 * plain yes or no. configure() replaces the patterns but keeps what was allowed at run time.
 */
#include "../support/temp_dir.hpp"
#include "config/granted_services.hpp"
#include "shell/file_scope.hpp"

#include <filesystem>
#include <gtest/gtest.h>

namespace ulo::shell {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

class StartScope : public ::testing::Test {
  protected:
    TempDir home;
    TempDir outside;
    FileScope scope{granted_services("main").file_scope, {}, home.str()};
};

TEST_F(StartScope, GrantsTheThreeHomeFoldersBeforeTheyExist) {
    for (const char* rel : {".uloeditor", ".uloeditor/settings.json", ".ulo/timelapse/a.rec",
                            ".uloeditor-dev/x", ".uloeditor/deep/er/file", ".uloeditor/"})
        EXPECT_TRUE(scope.is_allowed(home / rel)) << rel;
    // A match must end at a folder boundary, so .uloeditorx/a is out; .uloeditor/a/../../x comes
    // down to x in home. The empty name stands for home itself.
    for (const char* rel :
         {"x", ".uloeditorx/a", ".ulo-other", ".uloeditor/../x", ".uloeditor/a/../../x", ""})
        EXPECT_FALSE(scope.is_allowed(home / rel)) << rel;
    EXPECT_FALSE(scope.is_allowed(".uloeditor/settings.json")) << "relative paths are never allowed";
}

TEST_F(StartScope, LinksAreJudgedByWhereTheyLead) {
    fs::create_directories(home.path() / ".uloeditor/real");
    fs::create_directory_symlink(outside.path(), home.path() / ".uloeditor/out");
    // Stays inside the granted folder, unlike the link above, so paths through it are allowed and
    // resolve to real.
    fs::create_directory_symlink(home.path() / ".uloeditor/real", home.path() / ".uloeditor/in");
    EXPECT_FALSE(scope.is_allowed(home / ".uloeditor/out/secret"));
    EXPECT_FALSE(scope.is_allowed(home / ".uloeditor/out"));
    EXPECT_TRUE(scope.is_allowed(home / ".uloeditor/in/settings.json"));
    EXPECT_EQ(scope.allowed_target(home / ".uloeditor/in/settings.json"),
              home / ".uloeditor/real/settings.json");

    // The granted folder itself replaced by a link elsewhere grants where it now leads.
    fs::create_directory_symlink(outside.path(), home.path() / ".ulo");
    EXPECT_EQ(scope.allowed_target(home / ".ulo/a.rec"), outside / "a.rec");
}

TEST_F(StartScope, GrowsByFilesAndFolders) {
    const std::string doc = outside.touch("art/hero.ulo");
    outside.touch("art/sub/deep.png");
    EXPECT_FALSE(scope.is_allowed(doc));
    scope.allow_file(doc);
    EXPECT_TRUE(scope.is_allowed(doc));
    EXPECT_FALSE(scope.is_allowed(outside / "art/villain.ulo")) << "a sibling was never picked";

    // Covers the folder and what lies directly in it: art/new.png, though it does not exist, but
    // not art/sub/deep.png.
    scope.allow_directory(outside / "art", false);
    EXPECT_TRUE(scope.is_allowed(outside / "art"));
    EXPECT_TRUE(scope.is_allowed(outside / "art/new.png"));
    EXPECT_FALSE(scope.is_allowed(outside / "art/sub/deep.png")) << "not recursive";

    scope.allow_directory(outside / "art", true);
    EXPECT_TRUE(scope.is_allowed(outside / "art/sub/deep.png"));
    EXPECT_FALSE(scope.is_allowed(outside.str())) << "the parent of a granted folder is not granted";
}

TEST_F(StartScope, AGrantKeepsThePathItHadWhenItWasMade) {
    const std::string doc = outside.touch("hero.ulo");
    const std::string secret = outside.touch("secret.txt");
    // The grant holds the path as it resolved at this moment. After the swap below the same name
    // resolves to secret.txt, which was not granted.
    scope.allow_file(doc);
    fs::remove(doc);
    fs::create_symlink(secret, doc);
    EXPECT_FALSE(scope.is_allowed(doc)) << "a link put in the granted file's place leads elsewhere";
    EXPECT_FALSE(scope.is_allowed(secret));
}

TEST_F(StartScope, ConfiguringAgainKeepsWhatWasGrantedAtRunTime) {
    const std::string doc = outside.touch("hero.ulo");
    scope.allow_file(doc);
    // Empty patterns take the home folders away; the document allowed above stays.
    scope.configure({}, {}, home.str());
    EXPECT_TRUE(scope.is_allowed(doc));
    EXPECT_FALSE(scope.is_allowed(home / ".uloeditor/settings.json"));
}

TEST(FileScope, RefusedPatternsWinAndAMissingHomeGrantsNothing) {
    TempDir home;
    const FileScope refusing(granted_services("main").file_scope,
                             {{"$HOME/.uloeditor/private", ScopePattern::Reach::everything_below}},
                             home.str());
    EXPECT_TRUE(refusing.is_allowed(home / ".uloeditor/settings.json"));
    EXPECT_FALSE(refusing.is_allowed(home / ".uloeditor/private/key"));

    // With an empty home, $HOME/.uloeditor would turn into /.uloeditor at the root of the file
    // system, so such patterns must grant nothing.
    const FileScope homeless(granted_services("main").file_scope, {}, "");
    EXPECT_FALSE(homeless.is_allowed("/.uloeditor/settings.json"));
}

} // namespace
} // namespace ulo::shell
