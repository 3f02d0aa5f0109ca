/*
 * Reads, writes and creates files and folders through POSIX calls, returning system failures as
 * values. Reads share one opening step that checks the file's kind on the open descriptor, so the
 * check and the reading concern the same file. Confined writes resolve the root, walk the folders
 * below it one at a time and pass the open last folder to a staged file. Plain writes either stage
 * a replacement or append in place.
 */
#include "file_system.hpp"

#include "file_descriptor.hpp"
#include "interrupted_saves.hpp"
#include "os_error.hpp"
#include "path_components.hpp"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace ulo {
namespace {

// Reads errno, so call it straight after the failing call, before another call can change it.
std::unexpected<std::string> os_failure() {
    return std::unexpected(os_error_text(errno));
}

} // namespace

std::expected<void, std::string> create_dir_all(const std::string& path) {
    if (path.empty())
        return std::unexpected(os_error_text(ENOENT));
    // Try the folder itself first; only a missing parent sends us one level up.
    if (::mkdir(path.c_str(), 0777) == 0)
        return {};
    int error = errno;
    if (error == ENOENT) {
        // Trailing slashes are skipped to find the true parent: for "a/b//" the last name ends at
        // index 2, the slash before it is at 1, and the parent is "a". A path with no slash before
        // its name, or only the leading one, has no parent to make, which ends the recursion.
        const auto last = path.find_last_not_of('/');
        const auto slash = last == std::string::npos ? std::string::npos : path.find_last_of('/', last);
        if (slash != std::string::npos && slash > 0) {
            if (auto parent = create_dir_all(path.substr(0, slash)); !parent)
                return parent;
            if (::mkdir(path.c_str(), 0777) == 0)
                return {};
            error = errno;
        }
    }
    struct stat info {};
    // What stands there now decides, not the mkdir error: an existing folder, one made meanwhile
    // by another process, or a link to a folder is a success. Otherwise the mkdir error is
    // reported, such as EEXIST for a file in the way.
    if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        return {};
    return std::unexpected(os_error_text(error));
}

std::expected<std::string, std::string> canonical_path(const std::string& path) {
    if (path.empty())
        return std::unexpected(os_error_text(ENOENT));
    // Given a null buffer, realpath allocates the result itself, and it must be released with
    // free.
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr)
        return os_failure();
    std::string out(resolved);
    std::free(resolved);
    return out;
}

std::expected<StagedFile, ConfinedWriteError> begin_file_within(const std::string& root, std::string_view rel,
                                                                RootFolder root_folder) {
    const auto fail = [](int error) {
        return std::unexpected(ConfinedWriteError{WriteRefusal::none, os_error_text(error)});
    };
    const auto leaves = [] { return std::unexpected(ConfinedWriteError{WriteRefusal::leaves_root, {}}); };

    // The root is made before it is resolved, because realpath fails on a path that does not
    // exist.
    if (root_folder == RootFolder::create)
        if (auto made = create_dir_all(root); !made)
            return std::unexpected(ConfinedWriteError{WriteRefusal::none, made.error()});
    auto real_root = canonical_path(root);
    if (!real_root)
        return std::unexpected(ConfinedWriteError{WriteRefusal::none, real_root.error()});

    std::vector<std::string> parts = path_components(rel);
    // Without any component there is no file name to write to.
    if (parts.empty())
        return fail(EINVAL);
    // The names below the root are the writer's own choice.
    if (std::ranges::any_of(parts, [](const std::string& part) { return has_control_character(part); }))
        return std::unexpected(
            ConfinedWriteError{WriteRefusal::none, std::string(control_character_name_text)});
    const std::string name = parts.back();
    parts.pop_back();

    // Walk down folder by folder so that a link is judged before anything is made behind it.
    std::string folder = *real_root;
    for (const std::string& part : parts) {
        // The root "/" already ends in a slash, so none is added: "/" and "a" give "/a", while
        // "/srv" and "a" give "/srv/a".
        const std::string next = folder + (folder == "/" ? "" : "/") + part;
        struct stat info {};
        // lstat reports a link itself; stat would follow it and hide that the path turns off here.
        if (::lstat(next.c_str(), &info) != 0) {
            if (errno != ENOENT)
                return fail(errno);
            // EEXIST means another process made the name first. The second lstat then judges
            // whatever stands there, which may be a link or a file.
            if (::mkdir(next.c_str(), 0777) != 0 && errno != EEXIST)
                return fail(errno);
            if (::lstat(next.c_str(), &info) != 0)
                return fail(errno);
        }
        if (S_ISLNK(info.st_mode)) {
            // A link whose target is missing fails here, so nothing is created behind it.
            auto target = canonical_path(next);
            if (!target)
                return std::unexpected(ConfinedWriteError{WriteRefusal::none, target.error()});
            if (!is_within(*real_root, *target))
                return leaves();
            // Going on from the resolved target keeps `folder` canonical. With the root /srv/doc,
            // a link to /srv/doc/pics continues in that folder, while a link to /tmp has already
            // been refused.
            folder = *target;
        } else if (S_ISDIR(info.st_mode)) {
            folder = next;
        } else {
            return fail(ENOTDIR);
        }
    }

    // The walk checks where a link leads but not what it leads to; if the last one resolved to a
    // plain file, O_DIRECTORY makes this open fail.
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.is_open())
        return fail(errno);
    auto file = StagedFile::begin_in(std::move(dir), name);
    if (!file)
        return std::unexpected(ConfinedWriteError{WriteRefusal::none, file.error()});
    return std::move(*file);
}

std::expected<void, ConfinedWriteError> write_file_within(const std::string& root, std::string_view rel,
                                                          std::span<const std::uint8_t> bytes,
                                                          RootFolder root_folder) {
    auto file = begin_file_within(root, rel, root_folder);
    if (!file)
        return std::unexpected(file.error());
    if (auto written = replace_whole(std::move(*file), bytes); !written)
        return std::unexpected(ConfinedWriteError{WriteRefusal::none, written.error()});
    return {};
}

std::expected<OpenedFile, FileReadError> open_regular_file(const std::string& path, FinalLink final_link) {
    const auto fail = [](int error) {
        return std::unexpected(FileReadError{ReadRefusal::none, os_error_text(error)});
    };
    // Without O_NONBLOCK, opening a pipe would wait for a writer.
    int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC;
    // This covers only the last component: a link there fails the open, while links in earlier
    // folders are still followed.
    if (final_link == FinalLink::refuse)
        flags |= O_NOFOLLOW;
    FileDescriptor file(::open(path.c_str(), flags));
    if (!file.is_open())
        return fail(errno);
    struct stat info {};
    if (::fstat(file.get(), &info) != 0)
        return fail(errno);
    // Opening a folder for reading succeeds, so its error has to be made here.
    if (S_ISDIR(info.st_mode))
        return fail(EISDIR);
    if (!S_ISREG(info.st_mode))
        return std::unexpected(FileReadError{ReadRefusal::not_a_file, {}});
    // The size is a snapshot from the opening; the file may grow or shrink before it is read.
    return OpenedFile{std::move(file), static_cast<std::uint64_t>(info.st_size)};
}

std::expected<std::vector<std::uint8_t>, FileReadError>
read_regular_file(const std::string& path, FinalLink final_link, std::optional<std::uint64_t> max_size) {
    const auto fail = [](int error) {
        return std::unexpected(FileReadError{ReadRefusal::none, os_error_text(error)});
    };
    const auto refuse = [](ReadRefusal refusal, std::uint64_t size) {
        return std::unexpected(FileReadError{refusal, {}, size});
    };
    auto opened = open_regular_file(path, final_link);
    if (!opened)
        return std::unexpected(opened.error());
    const FileDescriptor file = std::move(opened->file);
    // Refusing on the measured size comes before the reservation, so an oversized file costs no
    // buffer.
    if (max_size && opened->size > *max_size)
        return refuse(ReadRefusal::too_large, opened->size);

    std::vector<std::uint8_t> bytes;
    bytes.reserve(opened->size);
    std::uint8_t chunk[65536];
    for (;;) {
        // Reading goes on to the end of the file, not to the measured size, so bytes added
        // meanwhile are included as long as `max_size` allows.
        const ssize_t n = ::read(file.get(), chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail(errno);
        }
        if (n == 0)
            break;
        // The file may have grown since it was measured.
        if (max_size && bytes.size() + static_cast<std::size_t>(n) > *max_size)
            return refuse(ReadRefusal::too_large, bytes.size() + static_cast<std::size_t>(n));
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    return bytes;
}

std::expected<std::vector<std::uint8_t>, FileReadError>
read_file_range(const std::string& path, FinalLink final_link, std::uint64_t offset, std::uint64_t length) {
    auto opened = open_regular_file(path, final_link);
    if (!opened)
        return std::unexpected(opened.error());
    // What the file holds past `offset` now, and never more than asked for.
    const std::uint64_t available = opened->size > offset ? opened->size - offset : 0;
    // For a file of 100 bytes, offset 80 and length 50 give a buffer of 20. An offset of 100 or
    // more gives an empty one, and the loop below does not run.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::min(length, available)));
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        // One pread may return fewer bytes than asked for, so each round moves both the buffer
        // position and the file offset by what has arrived.
        const ssize_t n = ::pread(opened->file.get(), bytes.data() + filled, bytes.size() - filled,
                                  static_cast<off_t>(offset + filled));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return std::unexpected(FileReadError{ReadRefusal::none, os_error_text(errno)});
        }
        if (n == 0)
            break; // the file shrank meanwhile
        filled += static_cast<std::size_t>(n);
    }
    // Cuts off the zeros that were never filled when the file ended early.
    bytes.resize(filled);
    return bytes;
}

std::expected<void, std::string> write_file_no_follow(const std::string& path,
                                                      std::span<const std::uint8_t> bytes, WriteMode mode,
                                                      FileAccess access) {
    if (mode == WriteMode::replace) {
        auto file = StagedFile::begin(path, access);
        if (!file)
            return std::unexpected(file.error());
        return replace_whole(std::move(*file), bytes);
    }
    // Appending adds to the file in place. O_NONBLOCK keeps a pipe without a reader from stalling
    // the open; the kind is checked next.
    if (makes_name_with_control_character(path))
        return std::unexpected(std::string(control_character_name_text));
    // The mode applies only to a file created here, and the umask still reduces it; an existing
    // file keeps its permissions.
    const FileDescriptor file(::open(path.c_str(),
                                     O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_APPEND,
                                     access == FileAccess::owner_only ? 0600 : 0666));
    if (file.get() < 0)
        return os_failure();
    struct stat info {};
    if (::fstat(file.get(), &info) != 0)
        return os_failure();
    // A pipe that has a reader, or a device, can still open, so the kind is checked before any
    // byte is written.
    if (!S_ISREG(info.st_mode))
        return std::unexpected(os_error_text(S_ISDIR(info.st_mode) ? EISDIR : EINVAL));
    if (auto refusal = refusal_to_write(info))
        return std::unexpected(std::move(*refusal));
    // Masking with 07700 drops the group and other bits of an existing file and keeps the owner's:
    // 0644 becomes 0600. This comes before the write, ahead of the new bytes.
    if (access == FileAccess::owner_only && (info.st_mode & 077) != 0)
        ::fchmod(file.get(), info.st_mode & 07700);
    // Unlike a replacement, an append that fails midway leaves the bytes already written in the
    // file.
    if (const int error = write_all(file.get(), bytes); error != 0)
        return std::unexpected(os_error_text(error));
    return {};
}

bool makes_name_with_control_character(const std::string& path) {
    struct stat info {};
    // Without a slash, npos + 1 wraps to 0 and the whole path is taken as the name. A file that
    // already stands there gives false, so it can still be written under its old name.
    return has_control_character(path.substr(path.find_last_of('/') + 1)) &&
           ::lstat(path.c_str(), &info) != 0 && errno == ENOENT;
}

void remove_interrupted_saves(const std::string& path) {
    const auto slash = path.find_last_of('/');
    // A bare name without a folder part is left alone.
    if (slash == std::string::npos)
        return;
    // For "/a" the text before the slash is empty, so the root folder is named outright.
    const std::string folder = slash == 0 ? "/" : path.substr(0, slash);
    const FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0)
        remove_interrupted_saves_at(dir.get(), path.substr(slash + 1));
}

} // namespace ulo
