#pragma once

#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <string_view>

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

// Writes `bytes` to `root`/`rel`, creating the missing folders between them. Every folder on the
// way must resolve inside the canonical `root` (a symbolic link that leads out is refused before
// anything is created beyond it), and the file itself is opened without following a symbolic link.
// `rel` must already be plain relative segments.
std::expected<void, ConfinedWriteError> write_file_within(const std::string& root, std::string_view rel,
                                                          std::span<const std::uint8_t> bytes);

} // namespace ulo
