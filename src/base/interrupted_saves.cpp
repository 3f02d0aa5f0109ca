/*
 * Names temporary files and removes those whose writer has ended. Both halves rely on one name
 * format: the naming side puts its process id and 16 hex digits after a mark, and the removing
 * side reads the id back and asks the system whether that process still runs. A change to the
 * format must be made on both sides.
 */
#include "interrupted_saves.hpp"

#include "folder_entries.hpp"

#include <cerrno>
#include <csignal>
#include <cstdio>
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
    // The longest possible rest is 1 + 11 + 10 + 1 + 16 + 4 = 43 bytes, which leaves 212 for the
    // name. Longer names that agree in their first 212 bytes share a prefix.
    constexpr std::size_t rest = 1 + temporary_mark.size() + 10 + 1 + 16 + temporary_suffix.size();
    return "." + std::string(name.substr(0, name_max - rest)) + std::string(temporary_mark);
}

// The process that wrote a temporary file of ours ("{prefix}{pid}-{16 hex digits}.tmp"), from its
// name.
std::optional<pid_t> writer_of(std::string_view entry) {
    if (!entry.starts_with('.') || !entry.ends_with(temporary_suffix))
        return std::nullopt;
    entry.remove_suffix(temporary_suffix.size());
    // The last mark counts, since the replaced file's own name may contain one.
    const auto mark = entry.rfind(temporary_mark);
    if (mark == std::string_view::npos || mark == 0)
        return std::nullopt;
    entry.remove_prefix(mark + temporary_mark.size());
    const auto dash = entry.find('-');
    const std::string_view random = dash == std::string_view::npos ? "" : entry.substr(dash + 1);
    if (dash == 0 || random.size() != 16 ||
        random.find_first_not_of("0123456789abcdef") != std::string_view::npos)
        return std::nullopt;
    pid_t pid = 0;
    for (const char c : entry.substr(0, dash)) {
        // The limit is tested before each digit is added, so the result is at most 1,000,000,009
        // and fits a 32-bit pid_t.
        if (c < '0' || c > '9' || pid > 100'000'000)
            return std::nullopt;
        pid = pid * 10 + (c - '0');
    }
    return pid;
}

bool process_ended(pid_t pid) {
    // Signal 0 only tests for existence. Ids of 0 or below would address process groups, and any
    // error but ESRCH, such as EPERM for another user's process, counts as still running.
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

namespace {

// Removes the temporary files in `dir` that `ours` picks out and whose writer has ended.
template <class Ours> void remove_interrupted(int dir, Ours ours) {
    for (const std::string& entry : folder_entry_names(dir)) {
        const auto writer = ours(entry) ? writer_of(entry) : std::nullopt;
        if (!writer || *writer == ::getpid() || !process_ended(*writer))
            continue;
        // A link or folder that happens to bear such a name stays.
        struct stat info {};
        if (::fstatat(dir, entry.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode))
            ::unlinkat(dir, entry.c_str(), 0);
    }
}

} // namespace

void remove_interrupted_saves_at(int dir, std::string_view name) {
    const std::string prefix = temporary_prefix(name);
    remove_interrupted(dir, [&](std::string_view entry) { return entry.starts_with(prefix); });
}

void remove_interrupted_saves_in(int dir) {
    remove_interrupted(dir, [](std::string_view) { return true; });
}

} // namespace ulo
