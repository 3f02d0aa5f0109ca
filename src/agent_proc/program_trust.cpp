#include "program_trust.hpp"

#include "base/file_system.hpp"
#include "base/path_components.hpp"

#include <sys/stat.h>
#include <unistd.h>

namespace ulo::agent_proc {
namespace {

// A regular file the user may run (links followed). Anything else (a folder, a relative name the
// host's own folder would complete, a device) is not run.
bool runnable_program(const std::string& path) {
    struct stat info {};
    return is_absolute_path(path) && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

bool owned_by_us_or_the_system(const struct stat& info) {
    return info.st_uid == ::geteuid() || info.st_uid == 0;
}

// Someone other than the user and the system could change the entry itself, or replace what
// lies in it when it is a folder.
bool others_can_write(const struct stat& info) {
    if (!owned_by_us_or_the_system(info))
        return true;
    const bool shared = (info.st_mode & (S_IWGRP | S_IWOTH)) != 0;
    return shared && !(S_ISDIR(info.st_mode) && (info.st_mode & S_ISVTX) != 0);
}

// Every entry from the root down to the canonical path `path`, the last one included.
bool others_can_write_along(const std::string& path) {
    std::string prefix;
    for (const std::string& component : path_components(path)) {
        prefix = component == "/" ? "/" : prefix + (prefix == "/" ? "" : "/") + component;
        struct stat info {};
        if (::lstat(prefix.c_str(), &info) != 0 || others_can_write(info))
            return true;
    }
    return false;
}

std::string folder_of(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

// Judged along the path as given (the folder it names and a link standing there) and along the
// file it leads to.
bool changeable_by_others(const std::string& path) {
    const auto real = canonical_path(path);
    const auto folder = canonical_path(folder_of(path));
    struct stat entry {};
    if (!real || !folder || ::lstat(path.c_str(), &entry) != 0)
        return true;
    // A link another user owns can be pointed elsewhere.
    if (!owned_by_us_or_the_system(entry))
        return true;
    return others_can_write_along(*folder) || others_can_write_along(*real);
}

} // namespace

std::optional<ProgramDistrust> distrust_of_program(const std::string& path,
                                                   const PageWritable& page_writable) {
    if (!runnable_program(path))
        return ProgramDistrust::not_runnable;
    const auto real = canonical_path(path);
    if (page_writable(real ? *real : path) || page_writable(path))
        return ProgramDistrust::in_page_writable_place;
    if (changeable_by_others(path))
        return ProgramDistrust::changeable_by_others;
    return std::nullopt;
}

} // namespace ulo::agent_proc
