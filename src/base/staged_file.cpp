/*
 * Replaces a file by writing a new one beside it and renaming that over the old name. `begin`
 * splits a path into an open folder and a name for `begin_in`, which checks what stands there and
 * creates the temporary file; `append` may then run any number of times before `commit`. A
 * non-empty `temporary_` marks a file this object must still remove, and an open `file_` one that
 * still takes bytes. A failed write or commit gives up both, so the save has to start again.
 */
#include "staged_file.hpp"

#include "interrupted_saves.hpp"
#include "os_error.hpp"
#include "path_components.hpp"
#include "write_permission.hpp"

#include <fcntl.h>
#include <optional>
#include <sys/stat.h>

namespace ulo {
namespace {

std::unexpected<std::string> failure(int error) {
    return std::unexpected(os_error_text(error));
}

} // namespace

StagedFile::StagedFile(FileDescriptor dir, FileDescriptor file, std::string name, std::string temporary)
    : dir_(std::move(dir)), file_(std::move(file)), name_(std::move(name)), temporary_(std::move(temporary)) {
}

StagedFile::StagedFile(StagedFile&& other) noexcept
    : dir_(std::move(other.dir_)), file_(std::move(other.file_)), name_(std::move(other.name_)),
      temporary_(std::move(other.temporary_)), size_(other.size_) {
    // The empty name tells the moved-from object's destructor to remove nothing; a moved-from
    // std::string is not guaranteed to be empty.
    other.temporary_.clear();
}

StagedFile& StagedFile::operator=(StagedFile&& other) noexcept {
    if (this != &other) {
        discard();
        dir_ = std::move(other.dir_);
        file_ = std::move(other.file_);
        name_ = std::move(other.name_);
        temporary_ = std::exchange(other.temporary_, {});
        size_ = other.size_;
    }
    return *this;
}

StagedFile::~StagedFile() {
    discard();
}

void StagedFile::discard() {
    file_.reset();
    if (!temporary_.empty() && dir_.is_open())
        ::unlinkat(dir_.get(), temporary_.c_str(), 0);
    temporary_.clear();
}

std::expected<StagedFile, std::string> StagedFile::begin_in(FileDescriptor dir, std::string name,
                                                            FileAccess access) {
    struct stat old {};
    std::optional<mode_t> kept_mode;
    // Looks at the entry itself, not at a link's target. ENOENT is the only error that lets the
    // save go on, and only then is the name checked for control characters, so an existing file
    // with such a name can still be replaced.
    if (::fstatat(dir.get(), name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISLNK(old.st_mode))
            return failure(ELOOP);
        if (S_ISDIR(old.st_mode))
            return failure(EISDIR);
        if (!S_ISREG(old.st_mode))
            return failure(EINVAL);
        if (auto refusal = refusal_to_write(old))
            return std::unexpected(std::move(*refusal));
        kept_mode = old.st_mode & 07777;
    } else if (errno != ENOENT) {
        return failure(errno);
    } else if (has_control_character(name)) {
        return std::unexpected(std::string(control_character_name_text));
    }
    remove_interrupted_saves_at(dir.get(), name);

    std::string temporary;
    int fd = -1;
    // O_EXCL makes a taken name fail with EEXIST instead of opening that file; only this error
    // leads to another try, up to 16 in all.
    for (int attempt = 0; fd < 0 && attempt < 16; ++attempt) {
        temporary = temporary_name(name);
        fd = ::openat(dir.get(), temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                      access == FileAccess::owner_only ? 0600 : 0666);
        if (fd < 0 && errno != EEXIST)
            return failure(errno);
    }
    if (fd < 0)
        return failure(EEXIST);
    FileDescriptor file(fd);
    if (access == FileAccess::owner_only)
        kept_mode = 0600;
    // The umask cuts the mode given to openat, so kept bits are set explicitly. A new file with
    // usual access has none and stays as the umask left it.
    if (kept_mode)
        ::fchmod(file.get(), *kept_mode); // best effort: the content matters more than its mode
    return StagedFile(std::move(dir), std::move(file), std::move(name), std::move(temporary));
}

std::expected<StagedFile, std::string> StagedFile::begin(const std::string& path, FileAccess access) {
    const auto slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty() || name == "." || name == "..")
        return failure(EISDIR);
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.is_open())
        return failure(errno);
    return begin_in(std::move(dir), std::move(name), access);
}

std::expected<void, std::string> StagedFile::append(std::span<const std::uint8_t> bytes) {
    if (!file_.is_open())
        return failure(EBADF);
    if (const int error = write_all(file_.get(), bytes); error != 0) {
        discard();
        return failure(error);
    }
    size_ += bytes.size();
    return {};
}

std::expected<void, std::string> StagedFile::commit() {
    if (!file_.is_open())
        return failure(EBADF);
    int error = 0;
    // The content must reach the disk before the rename; the other way round, a crash could leave
    // the final name on a file with missing data.
    if (::fsync(file_.get()) != 0)
        error = errno;
    if (error == 0 && ::renameat(dir_.get(), temporary_.c_str(), dir_.get(), name_.c_str()) != 0)
        error = errno;
    if (error != 0) {
        discard();
        return failure(error);
    }
    temporary_.clear();
    file_.reset();
    // The new name itself must survive a crash too.
    ::fsync(dir_.get());
    return {};
}

std::expected<void, std::string> replace_whole(StagedFile file, std::span<const std::uint8_t> bytes) {
    // A failed append has already discarded the temporary file, so the error can go straight back.
    if (auto appended = file.append(bytes); !appended)
        return appended;
    return file.commit();
}

} // namespace ulo
