#include "file_system.hpp"

#include "os_error.hpp"
#include "path_components.hpp"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace ulo {
namespace {

std::unexpected<std::string> os_failure() {
    return std::unexpected(os_error_text(errno));
}

class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }

  private:
    int fd_;
};

// 0 when every byte went out, else the error number.
int write_all(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        written += static_cast<std::size_t>(n);
    }
    return 0;
}

constexpr std::string_view temporary_mark = ".uloeditor-";
constexpr std::string_view temporary_suffix = ".tmp";
constexpr std::size_t name_max = 255;

// What every temporary file for `name` begins with: hidden, named after the file it replaces (cut
// short where the whole name would be too long) and marked as ours.
std::string temporary_prefix(std::string_view name) {
    constexpr std::size_t rest = 1 + temporary_mark.size() + 10 + 1 + 16 + temporary_suffix.size();
    return "." + std::string(name.substr(0, name_max - rest)) + std::string(temporary_mark);
}

// A temporary file beside the one being replaced: its prefix, the writing process's id (so that one
// left behind by a process that ended can be told from a save under way) and a random part.
std::string temporary_name(std::string_view name) {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    char rest[40];
    std::snprintf(rest, sizeof rest, "%d-%016llx", static_cast<int>(::getpid()),
                  static_cast<unsigned long long>(random()));
    return temporary_prefix(name) + rest + std::string(temporary_suffix);
}

// The process that wrote a temporary file of ours, from its name.
std::optional<pid_t> writer_of(std::string_view entry, std::string_view prefix) {
    if (!entry.starts_with(prefix) || !entry.ends_with(temporary_suffix))
        return std::nullopt;
    entry.remove_prefix(prefix.size());
    const auto dash = entry.find('-');
    if (dash == 0 || dash == std::string_view::npos)
        return std::nullopt;
    pid_t pid = 0;
    for (const char c : entry.substr(0, dash)) {
        if (c < '0' || c > '9' || pid > 100'000'000)
            return std::nullopt;
        pid = pid * 10 + (c - '0');
    }
    return pid;
}

bool process_ended(pid_t pid) {
    return pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH;
}

// Removes the temporary files for `name` in `dir` that a save left behind when its process was
// killed midway. Those of processes that still run (a save under way) stay.
void remove_interrupted_saves_at(int dir, std::string_view name) {
    const int listing = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0)
        return;
    DIR* entries = ::fdopendir(listing);
    if (entries == nullptr) {
        ::close(listing);
        return;
    }
    const std::string prefix = temporary_prefix(name);
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(entries)) {
        const auto writer = writer_of(entry->d_name, prefix);
        if (writer && *writer != ::getpid() && process_ended(*writer))
            stale.emplace_back(entry->d_name);
    }
    for (const std::string& entry : stale) {
        struct stat info {};
        if (::fstatat(dir, entry.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode))
            ::unlinkat(dir, entry.c_str(), 0);
    }
    ::closedir(entries);
}

bool in_our_groups(gid_t group) {
    if (group == ::getegid())
        return true;
    const int count = ::getgroups(0, nullptr);
    if (count <= 0)
        return false;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    const int got = ::getgroups(count, groups.data());
    return got > 0 && std::find(groups.begin(), groups.begin() + got, group) != groups.begin() + got;
}

// The file's permissions give us no write access: the write bit of the class we fall in (owner,
// group, others) is off. Judged from the bits alone, so that the user's read-only mark also holds
// for a process that could write anyway (such as one running as root).
bool read_only_for_us(const struct stat& info) {
    if (info.st_uid == ::geteuid())
        return (info.st_mode & S_IWUSR) == 0;
    if (in_our_groups(info.st_gid))
        return (info.st_mode & S_IWGRP) == 0;
    return (info.st_mode & S_IWOTH) == 0;
}

// Why an existing regular file may not be written to: the user made it read-only, or it is a
// program (a page may write data, never code).
std::optional<std::string> refusal_to_write(const struct stat& info) {
    if (read_only_for_us(info))
        return std::string(read_only_file_text);
    if ((info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0)
        return std::string(executable_file_text);
    return std::nullopt;
}

// Nothing when `name` inside `dir` was replaced by `bytes`, else why not. The bytes go to a new
// temporary file in the same folder, reach the disk, and only then take the old file's place in
// one rename: a full disk or a crash midway leaves the old file as it was (and a temporary file that
// the next save or opening of the file removes). What stands in the file's place must be a regular
// file or nothing: a symbolic link is neither followed nor replaced. A replaced file keeps its
// permissions.
std::optional<std::string> replace_file_at(int dir, const std::string& name,
                                           std::span<const std::uint8_t> bytes) {
    const auto os_failure_text = [](int error) { return std::optional(os_error_text(error)); };
    struct stat old {};
    std::optional<mode_t> kept_mode;
    if (::fstatat(dir, name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISLNK(old.st_mode))
            return os_failure_text(ELOOP);
        if (S_ISDIR(old.st_mode))
            return os_failure_text(EISDIR);
        if (!S_ISREG(old.st_mode))
            return os_failure_text(EINVAL);
        if (auto refusal = refusal_to_write(old))
            return refusal;
        kept_mode = old.st_mode & 07777;
    } else if (errno != ENOENT) {
        return os_failure_text(errno);
    }
    remove_interrupted_saves_at(dir, name);

    std::string temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 16; ++attempt) {
        temporary = temporary_name(name);
        fd = ::openat(dir, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return os_failure_text(errno);
    }
    if (fd < 0)
        return os_failure_text(EEXIST);
    const FileDescriptor file(fd);
    int error = 0;
    if (kept_mode)
        ::fchmod(file.get(), *kept_mode); // best effort: the content matters more than its mode
    if (error = write_all(file.get(), bytes); error == 0 && ::fsync(file.get()) != 0)
        error = errno;
    if (error == 0 && ::renameat(dir, temporary.c_str(), dir, name.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlinkat(dir, temporary.c_str(), 0);
        return os_failure_text(error);
    }
    // The new name itself must survive a crash too.
    ::fsync(dir);
    return std::nullopt;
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
    if (::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        return {};
    return std::unexpected(os_error_text(error));
}

std::expected<std::string, std::string> canonical_path(const std::string& path) {
    if (path.empty())
        return std::unexpected(os_error_text(ENOENT));
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (resolved == nullptr)
        return os_failure();
    std::string out(resolved);
    std::free(resolved);
    return out;
}

std::expected<void, ConfinedWriteError> write_file_within(const std::string& root, std::string_view rel,
                                                          std::span<const std::uint8_t> bytes,
                                                          RootFolder root_folder) {
    const auto fail = [](int error) {
        return std::unexpected(ConfinedWriteError{WriteRefusal::none, os_error_text(error)});
    };
    const auto leaves = [] { return std::unexpected(ConfinedWriteError{WriteRefusal::leaves_root, {}}); };

    if (root_folder == RootFolder::create)
        if (auto made = create_dir_all(root); !made)
            return std::unexpected(ConfinedWriteError{WriteRefusal::none, made.error()});
    auto real_root = canonical_path(root);
    if (!real_root)
        return std::unexpected(ConfinedWriteError{WriteRefusal::none, real_root.error()});

    std::vector<std::string> parts = path_components(rel);
    if (parts.empty())
        return fail(EINVAL);
    const std::string name = parts.back();
    parts.pop_back();

    // Walk down folder by folder so that a link is judged before anything is made behind it.
    std::string folder = *real_root;
    for (const std::string& part : parts) {
        const std::string next = folder + (folder == "/" ? "" : "/") + part;
        struct stat info {};
        if (::lstat(next.c_str(), &info) != 0) {
            if (errno != ENOENT)
                return fail(errno);
            if (::mkdir(next.c_str(), 0777) != 0 && errno != EEXIST)
                return fail(errno);
            if (::lstat(next.c_str(), &info) != 0)
                return fail(errno);
        }
        if (S_ISLNK(info.st_mode)) {
            auto target = canonical_path(next);
            if (!target)
                return std::unexpected(ConfinedWriteError{WriteRefusal::none, target.error()});
            if (!is_within(*real_root, *target))
                return leaves();
            folder = *target;
        } else if (S_ISDIR(info.st_mode)) {
            folder = next;
        } else {
            return fail(ENOTDIR);
        }
    }

    const FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0)
        return fail(errno);
    if (auto failure = replace_file_at(dir.get(), name, bytes))
        return std::unexpected(ConfinedWriteError{WriteRefusal::none, std::move(*failure)});
    return {};
}

std::expected<std::vector<std::uint8_t>, FileReadError>
read_regular_file(const std::string& path, FinalLink final_link, std::optional<std::uint64_t> max_size) {
    const auto fail = [](int error) {
        return std::unexpected(FileReadError{ReadRefusal::none, os_error_text(error)});
    };
    const auto refuse = [](ReadRefusal refusal, std::uint64_t size = 0) {
        return std::unexpected(FileReadError{refusal, {}, size});
    };
    // Without O_NONBLOCK, opening a pipe would wait for a writer.
    int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC;
    if (final_link == FinalLink::refuse)
        flags |= O_NOFOLLOW;
    const FileDescriptor file(::open(path.c_str(), flags));
    if (file.get() < 0)
        return fail(errno);
    struct stat info {};
    if (::fstat(file.get(), &info) != 0)
        return fail(errno);
    if (S_ISDIR(info.st_mode))
        return fail(EISDIR);
    if (!S_ISREG(info.st_mode))
        return refuse(ReadRefusal::not_a_file);
    const auto size = static_cast<std::uint64_t>(info.st_size);
    if (max_size && size > *max_size)
        return refuse(ReadRefusal::too_large, size);

    std::vector<std::uint8_t> bytes;
    bytes.reserve(size);
    std::uint8_t chunk[65536];
    for (;;) {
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

std::expected<void, std::string> write_file_no_follow(const std::string& path,
                                                      std::span<const std::uint8_t> bytes, WriteMode mode) {
    if (mode == WriteMode::replace) {
        const auto slash = path.find_last_of('/');
        const std::string folder = slash == std::string::npos ? "."
                                   : slash == 0               ? "/"
                                                              : path.substr(0, slash);
        const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        if (name.empty() || name == "." || name == "..")
            return std::unexpected(os_error_text(EISDIR));
        const FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (dir.get() < 0)
            return os_failure();
        if (auto failure = replace_file_at(dir.get(), name, bytes))
            return std::unexpected(std::move(*failure));
        return {};
    }
    // Appending adds to the file in place. O_NONBLOCK keeps a pipe without a reader from stalling
    // the open; the kind is checked next.
    const FileDescriptor file(
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_APPEND, 0666));
    if (file.get() < 0)
        return os_failure();
    struct stat info {};
    if (::fstat(file.get(), &info) != 0)
        return os_failure();
    if (!S_ISREG(info.st_mode))
        return std::unexpected(os_error_text(S_ISDIR(info.st_mode) ? EISDIR : EINVAL));
    if (auto refusal = refusal_to_write(info))
        return std::unexpected(std::move(*refusal));
    if (const int error = write_all(file.get(), bytes); error != 0)
        return std::unexpected(os_error_text(error));
    return {};
}

void remove_interrupted_saves(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return;
    const std::string folder = slash == 0 ? "/" : path.substr(0, slash);
    const FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0)
        remove_interrupted_saves_at(dir.get(), path.substr(slash + 1));
}

} // namespace ulo
