#pragma once

#include "file_descriptor.hpp"
#include "staged_file.hpp"
#include "write_permission.hpp"

#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ulo {

// Failures carry the operating system's error text (see os_error.hpp).

// Creates a folder and its missing parents with permissions 0777 (before the umask);
// an existing folder is fine.
std::expected<void, std::string> create_dir_all(const std::string& path);

// The canonical absolute path: symbolic links, "." and ".." resolved; the path must exist.
std::expected<std::string, std::string> canonical_path(const std::string& path);

enum class WriteRefusal { none, leaves_root };

struct ConfinedWriteError {
    WriteRefusal refusal;
    std::string message; // the system error text when refusal is none
};

// Whether a confined write may make its root folder (an export folder named on the command line)
// or must find it in place (a document's own folder).
enum class RootFolder { create, must_exist };

// Writes `bytes` to `root`/`rel`, creating the missing folders between them. Every folder on the
// way must resolve inside the canonical `root` (a symbolic link that leads out is refused before
// anything is created beyond it). The file is replaced as `write_file_no_follow` does it: whole or
// not at all, never through a symbolic link. `rel` must already be plain relative segments.
std::expected<void, ConfinedWriteError> write_file_within(const std::string& root, std::string_view rel,
                                                          std::span<const std::uint8_t> bytes,
                                                          RootFolder root_folder = RootFolder::create);

// Starts replacing `root`/`rel` piece by piece, with the folders and checks of `write_file_within`;
// the file takes its place when the staged file is committed.
std::expected<StagedFile, ConfinedWriteError> begin_file_within(const std::string& root, std::string_view rel,
                                                                RootFolder root_folder = RootFolder::create);

enum class FinalLink { follow, refuse };

enum class ReadRefusal { none, not_a_file, too_large };

struct FileReadError {
    ReadRefusal refusal;
    std::string message;    // the system error text when refusal is none
    std::uint64_t size = 0; // the file's size when it is too large
};

struct OpenedFile {
    FileDescriptor file;
    std::uint64_t size;
};

// Opens a regular file for reading. A folder fails with the system's "Is a directory" text; any
// other kind of file (a pipe, a device) is refused without waiting on it.
std::expected<OpenedFile, FileReadError> open_regular_file(const std::string& path, FinalLink final_link);

// Reads a whole regular file. A folder fails with the system's "Is a directory" text; any other
// kind of file (a pipe, a device) is refused without waiting on it; with `max_size`, a larger file
// is refused before it is read.
std::expected<std::vector<std::uint8_t>, FileReadError>
read_regular_file(const std::string& path, FinalLink final_link, std::optional<std::uint64_t> max_size = {});

// Reads at most `length` bytes of a regular file from `offset`: fewer where the file ends, none past
// its end. Kinds of file are treated as `read_regular_file` treats them.
std::expected<std::vector<std::uint8_t>, FileReadError>
read_file_range(const std::string& path, FinalLink final_link, std::uint64_t offset, std::uint64_t length);

enum class WriteMode { replace, append };

// Writes `bytes` to the file at `path`, creating it when missing; a symbolic link in the last place
// is never followed and only a regular file is written to, never one that is read-only or a
// program. Replacing goes through a temporary file in the same folder that is flushed and renamed
// over the old one, so a failure at any point (a full disk, a crash) leaves the old file whole;
// appending adds to the file in place. `access` says who may read it.
std::expected<void, std::string> write_file_no_follow(const std::string& path,
                                                      std::span<const std::uint8_t> bytes,
                                                      WriteMode mode = WriteMode::replace,
                                                      FileAccess access = FileAccess::usual);

// Whether making an entry at `path` would give a new name with a control character: nothing
// stands there yet and its last component holds one (`has_control_character`).
bool makes_name_with_control_character(const std::string& path);

// Removes the temporary files that replacing the file at `path` left beside it when the process
// saving it ended midway (killed, crashed, out of power). Temporary files of a process that still
// runs stay. Replacing a file does this first by itself; opening a document does it too.
void remove_interrupted_saves(const std::string& path);

} // namespace ulo
