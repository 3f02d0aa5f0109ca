#pragma once

#include "file_descriptor.hpp"

#include <cstdint>
#include <expected>
#include <span>
#include <string>

namespace ulo {

// Who may read a file that is written: whoever the umask lets (a replaced file keeps its
// permissions), or only its owner (a replaced file is narrowed to that as well).
enum class FileAccess { usual, owner_only };

// A file being replaced piece by piece. The pieces go to a new temporary file beside it, in the
// same folder; `commit` makes them reach the disk and then renames the temporary file over the old
// one in one step, so a failure at any point (a full disk, a crash, a writer that gives up) leaves
// the old file whole. What stands in the file's place must be a regular file or nothing: a symbolic
// link is neither followed nor replaced. A replaced file keeps its permissions. A staged file
// dropped before it is committed removes its temporary file.
class StagedFile {
  public:
    // Starts replacing `name` inside the open folder `dir`, which the staged file keeps.
    static std::expected<StagedFile, std::string> begin_in(FileDescriptor dir, std::string name,
                                                           FileAccess access = FileAccess::usual);
    // Starts replacing the file at `path` (its folder taken as written).
    static std::expected<StagedFile, std::string> begin(const std::string& path,
                                                        FileAccess access = FileAccess::usual);

    StagedFile(StagedFile&& other) noexcept;
    StagedFile& operator=(StagedFile&& other) noexcept;
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;
    ~StagedFile();

    std::expected<void, std::string> append(std::span<const std::uint8_t> bytes);
    // Puts the file in place; the staged file is done afterwards, whether it succeeded or not.
    std::expected<void, std::string> commit();
    // Bytes appended so far.
    std::uint64_t size() const { return size_; }

  private:
    StagedFile(FileDescriptor dir, FileDescriptor file, std::string name, std::string temporary);
    void discard();

    FileDescriptor dir_;
    FileDescriptor file_;
    std::string name_;
    std::string temporary_;
    std::uint64_t size_ = 0;
};

// A file on its way to where it will stand, and the path text that writing it answers.
struct StagedOutput {
    StagedFile file;
    std::string path;
};

// Writes the whole file at once through a staged file.
std::expected<void, std::string> replace_whole(StagedFile file, std::span<const std::uint8_t> bytes);

} // namespace ulo
