#include "write_permission.hpp"

#include <algorithm>
#include <unistd.h>
#include <vector>

namespace ulo {
namespace {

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

} // namespace

std::optional<std::string> refusal_to_write(const struct stat& info) {
    if (read_only_for_us(info))
        return std::string(read_only_file_text);
    if ((info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0)
        return std::string(executable_file_text);
    return std::nullopt;
}

} // namespace ulo
