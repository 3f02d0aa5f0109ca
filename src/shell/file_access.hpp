#pragma once

#include "base/file_system.hpp"
#include "shell/file_scope.hpp"

#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <vector>

namespace ulo::shell {

// The file-access service: every call first asks the scope and then works on the canonical path
// the scope judged, never following a symbolic link in the last place. A path outside the scope
// fails with "forbidden path: {path}" and nothing is touched; other failures carry the system's
// error text.

// With `recursive`, missing parent folders are made too, each of which must lie in the scope.
std::expected<void, std::string> make_directory(const FileScope& scope, const std::string& path,
                                                bool recursive);

std::expected<std::vector<std::uint8_t>, std::string> read_file(const FileScope& scope,
                                                                const std::string& path);

// At most `length` bytes of the file from `offset` (fewer at its end), and never more than
// `max_read_piece` in one call: a large file is read a piece at a time.
inline constexpr std::uint64_t max_read_piece = 64 * 1024 * 1024;
std::expected<std::vector<std::uint8_t>, std::string>
read_file_piece(const FileScope& scope, const std::string& path, std::uint64_t offset, std::uint64_t length);

// The file's text; bytes that are not UTF-8 become U+FFFD.
std::expected<std::string, std::string> read_text_file(const FileScope& scope, const std::string& path);

std::expected<void, std::string> write_file(const FileScope& scope, const std::string& path,
                                            std::span<const std::uint8_t> bytes, WriteMode mode);

// Starts replacing the file piece by piece; it takes its place when the staged file is committed.
std::expected<StagedFile, std::string> begin_file(const FileScope& scope, const std::string& path);

// Whether anything stands at the path (a link counts as itself).
std::expected<bool, std::string> path_exists(const FileScope& scope, const std::string& path);

// One entry of a folder.
struct DirectoryEntry {
    std::string name;
    bool is_directory = false;
    bool is_file = false;
    bool is_symlink = false; // a link is reported as a link, never as what it leads to
};

// The entries of a folder (without "." and ".."), sorted by name.
std::expected<std::vector<DirectoryEntry>, std::string> read_directory(const FileScope& scope,
                                                                       const std::string& path);

// A file, an empty folder, or with `recursive` a folder and everything in it (links inside are
// removed, not followed).
std::expected<void, std::string> remove_path(const FileScope& scope, const std::string& path, bool recursive);

} // namespace ulo::shell
