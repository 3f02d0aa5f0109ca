/*
 * Carries out the page's file calls. Each one first passes its path through target_of, which
 * refuses what the scope does not allow, and from then on works with the resulting target instead
 * of the given path. Failures come back as text in a std::expected. Calls that create files or
 * folders also ask the scope whether the result must be private to its owner.
 */
#include "file_access.hpp"

#include "base/os_error.hpp"
#include "base/path_components.hpp"
#include "base/utf8_lossy.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace ulo::shell {
namespace {

std::expected<std::string, std::string> target_of(const FileScope& scope, const std::string& path) {
    auto target = scope.allowed_target(path);
    if (!target)
        return std::unexpected(forbidden_path(path));
    return *target;
}

std::string read_failure(const FileReadError& error) {
    if (error.refusal == ReadRefusal::not_a_file)
        return "not a file";
    return error.message;
}

FileAccess access_for(const FileScope& scope, const std::string& target) {
    return scope.keeps_private(target) ? FileAccess::owner_only : FileAccess::usual;
}

// Needs an absolute path: "/a/b" gives "/a", and "/a" gives "/", where the walk in make_directory
// stops.
std::string parent_of(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

std::expected<void, std::string> make_directory(const FileScope& scope, const std::string& path,
                                                bool recursive) {
    auto target = target_of(scope, path);
    if (!target)
        return std::unexpected(target.error());
    std::vector<std::string> missing{*target};
    if (recursive) {
        // Every folder that would be made must be one the page may touch.
        struct stat info {};
        // Climbs from the target to the nearest existing entry. With only /a present, /a/b/c/d
        // collects /a/b/c/d, /a/b/c and /a/b, deepest first.
        for (std::string folder = parent_of(*target); folder != "/" && ::lstat(folder.c_str(), &info) != 0;
             folder = parent_of(folder)) {
            // Only ENOENT means that the folder is absent; any other error leaves its state
            // unknown and ends the call.
            if (errno != ENOENT)
                return std::unexpected(os_error_text(errno));
            if (!scope.is_allowed(folder))
                return std::unexpected(forbidden_path(path));
            missing.push_back(folder);
        }
    }
    // All names are checked before the first mkdir, so a refusal here leaves no half-made chain
    // behind.
    if (std::ranges::any_of(missing, makes_name_with_control_character))
        return std::unexpected(std::string(control_character_name_text));
    // Runs backwards because a parent must exist before its child can be made.
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        // The process's umask narrows 0777 further, while 0700 shuts out everyone but the owner
        // from the start.
        if (::mkdir(it->c_str(), scope.keeps_private(*it) ? 0700 : 0777) == 0)
            continue;
        // Saved at once, because the lstat below may overwrite errno.
        const int error = errno;
        struct stat info {};
        // With recursive set, a folder that already exists counts as success. A link or a file in
        // its place does not, since lstat looks at the entry itself.
        const bool made_meanwhile =
            error == EEXIST && ::lstat(it->c_str(), &info) == 0 && S_ISDIR(info.st_mode);
        if (!(recursive && made_meanwhile))
            return std::unexpected(os_error_text(error));
    }
    return {};
}

std::expected<std::vector<std::uint8_t>, std::string> read_file(const FileScope& scope,
                                                                const std::string& path) {
    auto target = target_of(scope, path);
    if (!target)
        return std::unexpected(target.error());
    // Opening a document clears away what an interrupted save of it left behind.
    if (has_extension(*target, "ulo"))
        remove_interrupted_saves(*target);
    auto bytes = read_regular_file(*target, FinalLink::refuse);
    if (!bytes)
        return std::unexpected(read_failure(bytes.error()));
    return std::move(*bytes);
}

std::expected<std::vector<std::uint8_t>, std::string>
read_file_piece(const FileScope& scope, const std::string& path, std::uint64_t offset, std::uint64_t length) {
    auto target = target_of(scope, path);
    if (!target)
        return std::unexpected(target.error());
    // A longer request is cut to max_read_piece without an error, so a caller must advance by the
    // number of bytes it received, not by the number it asked for.
    auto bytes = read_file_range(*target, FinalLink::refuse, offset, std::min(length, max_read_piece));
    if (!bytes)
        return std::unexpected(read_failure(bytes.error()));
    return std::move(*bytes);
}

std::expected<std::string, std::string> read_text_file(const FileScope& scope, const std::string& path) {
    // Going through read_file gives text the same checks as bytes, including the clearing of
    // interrupted saves.
    auto bytes = read_file(scope, path);
    if (!bytes)
        return std::unexpected(bytes.error());
    return utf8_lossy(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

std::expected<void, std::string> write_file(const FileScope& scope, const std::string& path,
                                            std::span<const std::uint8_t> bytes, WriteMode mode) {
    auto target = target_of(scope, path);
    if (!target)
        return std::unexpected(target.error());
    return write_file_no_follow(*target, bytes, mode, access_for(scope, *target));
}

std::expected<StagedFile, std::string> begin_file(const FileScope& scope, const std::string& path) {
    auto target = target_of(scope, path);
    if (!target)
        return std::unexpected(target.error());
    return StagedFile::begin(*target, access_for(scope, *target));
}

std::expected<bool, std::string> path_exists(const FileScope& scope, const std::string& path) {
    auto target = target_of(scope, path);
    if (!target)
        return std::unexpected(target.error());
    struct stat info {};
    // lstat does not follow a link, so a link whose target is gone still exists here.
    if (::lstat(target->c_str(), &info) == 0)
        return true;
    // ENOTDIR arises when a file stands where a folder is needed, as in /a/file.txt/b; nothing can
    // exist there, so the answer is false.
    if (errno == ENOENT || errno == ENOTDIR)
        return false;
    return std::unexpected(os_error_text(errno));
}

std::expected<std::vector<DirectoryEntry>, std::string> read_directory(const FileScope& scope,
                                                                       const std::string& path) {
    auto target = target_of(scope, path);
    if (!target)
        return std::unexpected(target.error());
    // The folder is opened without following a link in its place, like every other call.
    const int fd = ::open(target->c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return std::unexpected(os_error_text(errno));
    DIR* folder = ::fdopendir(fd);
    // On success the stream owns the descriptor and closedir releases both. Only on failure must
    // it be closed here, after saving errno, which close may change.
    if (folder == nullptr) {
        const int error = errno;
        ::close(fd);
        return std::unexpected(os_error_text(error));
    }
    std::vector<DirectoryEntry> entries;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        struct stat info {};
        // A link is described as a link, not as what it points to, so a link to a folder is not
        // marked as a directory.
        if (::fstatat(::dirfd(folder), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue; // gone meanwhile
        entries.push_back(
            {std::string(name), S_ISDIR(info.st_mode), S_ISREG(info.st_mode), S_ISLNK(info.st_mode)});
    }
    ::closedir(folder);
    // readdir promises no order. Names are compared by bytes, so "B" comes before "a".
    std::ranges::sort(entries, {}, &DirectoryEntry::name);
    return entries;
}

std::expected<void, std::string> remove_path(const FileScope& scope, const std::string& path,
                                             bool recursive) {
    auto target = target_of(scope, path);
    if (!target)
        return std::unexpected(target.error());
    if (!recursive) {
        // Removes a file, a link itself or an empty folder; a folder with contents fails with the
        // system's error.
        if (std::remove(target->c_str()) != 0)
            return std::unexpected(os_error_text(errno));
        return {};
    }
    std::error_code error;
    // remove_all treats a missing path as success, so absence is tested first to fail as the plain
    // removal does. symlink_status lets a dangling link count as present, so it can still be
    // removed.
    if (!std::filesystem::exists(std::filesystem::symlink_status(*target, error)))
        return std::unexpected(os_error_text(ENOENT));
    std::filesystem::remove_all(*target, error);
    if (error)
        return std::unexpected(os_error_text(error));
    return {};
}

} // namespace ulo::shell
