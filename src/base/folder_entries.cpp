#include "folder_entries.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <string_view>
#include <unistd.h>

namespace ulo {

std::vector<std::string> folder_entry_names(int dir) {
    // A listing of its own, so that reading does not move the caller's descriptor.
    const int listing = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0)
        return {};
    DIR* entries = ::fdopendir(listing);
    if (entries == nullptr) {
        ::close(listing);
        return {};
    }
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(entries)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            names.emplace_back(name);
    }
    ::closedir(entries);
    return names;
}

} // namespace ulo
