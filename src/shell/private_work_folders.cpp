/*
 * Goes through the fixed list of folders below the home folder and narrows each one, then the
 * files directly in it, and finally clears leftovers from the recovery folder. All changes go
 * through the opened folder, so what was checked is what gets changed.
 */
#include "private_work_folders.hpp"

#include "base/file_descriptor.hpp"
#include "base/folder_entries.hpp"
#include "base/interrupted_saves.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ulo::shell {
namespace {

// The user's own regular files in the open folder, narrowed to 0600. Links are left as they are.
void narrow_files_in(int dir) {
    for (const std::string& name : folder_entry_names(dir)) {
        struct stat info {};
        // A file at 0644 becomes 0600, and one already at 0600 is skipped.
        if (::fstatat(dir, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode) &&
            info.st_uid == ::geteuid() && (info.st_mode & 077) != 0)
            ::fchmodat(dir, name.c_str(), info.st_mode & 07700, 0);
    }
}

} // namespace

void keep_work_folders_private(const std::string& home) {
    if (!home.starts_with('/'))
        return;
    for (const std::string_view folder : private_work_folders) {
        const std::string path = home + "/" + std::string(folder);
        // `O_NOFOLLOW` makes the open fail when the folder's own name is a link, and a missing
        // folder fails here too; both are passed over.
        const FileDescriptor dir(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        struct stat info {};
        if (!dir.is_open() || ::fstat(dir.get(), &info) != 0 || info.st_uid != ::geteuid())
            continue;
        if ((info.st_mode & 07777) != 0700)
            ::fchmod(dir.get(), 0700);
        narrow_files_in(dir.get());
        if (folder.ends_with("/recovery"))
            remove_interrupted_saves_in(dir.get());
    }
}

} // namespace ulo::shell
