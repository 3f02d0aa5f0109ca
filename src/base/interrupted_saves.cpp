#include "interrupted_saves.hpp"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace ulo {
namespace {

constexpr std::string_view temporary_mark = ".uloeditor-";
constexpr std::string_view temporary_suffix = ".tmp";
constexpr std::size_t name_max = 255;

// What every temporary file for `name` begins with.
std::string temporary_prefix(std::string_view name) {
    constexpr std::size_t rest = 1 + temporary_mark.size() + 10 + 1 + 16 + temporary_suffix.size();
    return "." + std::string(name.substr(0, name_max - rest)) + std::string(temporary_mark);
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

} // namespace

std::string temporary_name(std::string_view name) {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    char rest[40];
    std::snprintf(rest, sizeof rest, "%d-%016llx", static_cast<int>(::getpid()),
                  static_cast<unsigned long long>(random()));
    return temporary_prefix(name) + rest + std::string(temporary_suffix);
}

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

} // namespace ulo
