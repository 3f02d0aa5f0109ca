/*
 * Checks how starts of the editor that share a folder settle who runs. `claim` makes the first one
 * primary, with a socket in the folder; a later one hands its URLs over through that socket, and
 * one that finds the folder or the socket's place unfit stands alone.
 */
#include "../support/temp_dir.hpp"
#include "lib/single_instance.hpp"

#include <filesystem>
#include <future>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace ulo {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

TEST(SingleInstance, ALaterStartHandsItsDocumentsToTheFirst) {
    TempDir dir;
    const std::string folder = dir / "uloeditor";
    AsyncRuntime runtime(1);
    SingleInstance first = SingleInstance::claim(folder, {});
    ASSERT_EQ(first.role(), SingleInstance::Role::primary);
    // Exactly the owner's rights: no one else may enter the folder and reach the socket.
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);

    std::promise<std::vector<std::string>> received;
    // A promise can be set only once, which suits the single hand-over made here.
    first.serve(runtime, [&](std::vector<std::string> urls) { received.set_value(std::move(urls)); });
    const SingleInstance second = SingleInstance::claim(folder, {"file:///a.ulo", "file:///b%20c.ulo"});
    EXPECT_EQ(second.role(), SingleInstance::Role::handed_over);
    auto urls = received.get_future();
    // `claim` may return before the callback has run on the runtime, so the test waits, with a
    // bound that turns a lost message into a failure instead of a hang.
    ASSERT_EQ(urls.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(urls.get(), (std::vector<std::string>{"file:///a.ulo", "file:///b%20c.ulo"}));
}

TEST(SingleInstance, TheSocketGoesWithTheEditorAndAStaleOneIsReplaced) {
    TempDir dir;
    const std::string folder = dir / "uloeditor";
    {
        const SingleInstance first = SingleInstance::claim(folder, {});
        ASSERT_EQ(first.role(), SingleInstance::Role::primary);
        EXPECT_TRUE(fs::is_socket(folder + "/instance.sock"));
    }
    EXPECT_FALSE(fs::exists(folder + "/instance.sock"));

    // An editor that ended abruptly leaves its socket behind; nobody answers there.
    const std::string path = folder + "/instance.sock";
    // `bind` creates the socket file and `close` does not remove it. Without a `listen`, a
    // connection to it is refused, as after a crash.
    const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // `copy` adds no terminator; the zeroed `address` supplies it, provided the path is shorter
    // than `sun_path`.
    path.copy(address.sun_path, path.size());
    ASSERT_EQ(::bind(stale, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(stale);
    ASSERT_TRUE(fs::is_socket(path));
    EXPECT_EQ(SingleInstance::claim(folder, {}).role(), SingleInstance::Role::primary);
}

TEST(SingleInstance, AFolderOthersCouldEnterIsNotUsed) {
    TempDir dir;
    const std::string folder = dir / "uloeditor";
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms::others_all, fs::perm_options::add);
    EXPECT_EQ(SingleInstance::claim(folder, {}).role(), SingleInstance::Role::standalone);

    const std::string linked = dir / "linked";
    fs::create_directory(dir / "real");
    // The real folder has the right permissions, so the link alone is the reason for the refusal.
    fs::permissions(dir / "real", fs::perms::owner_all, fs::perm_options::replace);
    fs::create_directory_symlink(dir / "real", linked);
    EXPECT_EQ(SingleInstance::claim(linked, {}).role(), SingleInstance::Role::standalone);

    const std::string taken = dir / "taken";
    fs::create_directory(taken);
    // Owner-only again, which leaves the plain file as the one thing wrong.
    fs::permissions(taken, fs::perms::owner_all, fs::perm_options::replace);
    dir.touch("taken/instance.sock");
    EXPECT_EQ(SingleInstance::claim(taken, {}).role(), SingleInstance::Role::standalone)
        << "a plain file in the socket's place is left alone";
}

} // namespace
} // namespace ulo
