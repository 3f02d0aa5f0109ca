/*
 * Checks that the installer copies the bundled package from a resource folder into a private
 * folder under TMPDIR and hands the copy's path to a file opener. Both tests point TMPDIR at a
 * fresh temporary folder before building the installer, and pass in an opener that records paths
 * instead of starting a program. One test follows a successful install and a repeat of it; the
 * other follows errors from the lookup, the copy and the opener back to the caller.
 */
#include "../support/scoped_env.hpp"
#include "../support/temp_dir.hpp"
#include "lib/desktop_extension.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace ulo {
namespace {

using testing::TempDir;

struct RecordingOpener {
    std::vector<std::string> opened;
    std::optional<std::string> failure;

    // The returned function captures this object by pointer, so the recorder must outlive the
    // installer. It also reads the failure at call time, so a test can set one after the installer
    // is built.
    FileOpener opener() {
        return [this](const std::string& path) -> std::expected<void, std::string> {
            if (failure)
                return std::unexpected(*failure);
            opened.push_back(path);
            return {};
        };
    }
};

TEST(DesktopExtension, CopiesThePackageIntoAPrivateFolderAndOpensTheCopy) {
    TempDir resources;
    TempDir temporary;
    testing::ScopedEnv tmpdir("TMPDIR", temporary.str());
    resources.touch("uloeditor.mcpb", "bundle v1");
    RecordingOpener desktop;
    DesktopExtensionInstaller installer(desktop.opener());

    const std::string copy = installer.install(resources.str()).value();
    EXPECT_EQ(std::filesystem::path(copy).parent_path().parent_path(), temporary.path());
    EXPECT_EQ(std::filesystem::path(copy).filename(), "uloeditor.mcpb");
    EXPECT_EQ(testing::read_text(copy), "bundle v1");
    EXPECT_EQ(desktop.opened, std::vector<std::string>{copy});
    struct stat folder {};
    ASSERT_EQ(::stat(std::filesystem::path(copy).parent_path().c_str(), &folder), 0);
    // The mask drops the file type bits and keeps the permissions: only the owner may list, enter
    // or change the folder.
    EXPECT_EQ(folder.st_mode & 0777, 0700u);

    // A second call replaces the earlier copy and opens it again.
    resources.touch("uloeditor.mcpb", "bundle v2");
    EXPECT_EQ(installer.install(resources.str()).value(), copy);
    EXPECT_EQ(testing::read_text(copy), "bundle v2");
    EXPECT_EQ(desktop.opened.size(), 2u);
}

TEST(DesktopExtension, FailuresPassTheirTextThrough) {
    TempDir resources;
    TempDir temporary;
    testing::ScopedEnv tmpdir("TMPDIR", temporary.str());
    RecordingOpener desktop;
    DesktopExtensionInstaller installer(desktop.opener());
    EXPECT_EQ(installer.install(resources.str()).error(),
              "bundled extension not found at " + resources.str() + "/uloeditor.mcpb");
    // The resource folder is passed as an expected value, so a failed lookup can go straight in
    // and its text comes out as the result.
    EXPECT_EQ(installer.install(std::unexpected(std::string("no resource folder"))).error(),
              "no resource folder");

    resources.touch("uloeditor.mcpb", "bundle");
    // The escapes are the UTF-8 bytes of curly quotes. Each run ends before a character that is no
    // hex digit, so no letter of the message is swallowed.
    desktop.failure =
        "Failed to execute child process \xE2\x80\x9Cxdg-open\xE2\x80\x9D (No such file or directory)";
    EXPECT_EQ(installer.install(resources.str()).error(), *desktop.failure);
    // The recorder returns its failure before it stores a path, and the two earlier calls failed
    // before reaching the opener.
    EXPECT_TRUE(desktop.opened.empty());
}

} // namespace
} // namespace ulo
