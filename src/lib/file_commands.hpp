#pragma once

#include "base/staged_file.hpp"
#include "lib/dispatcher.hpp"
#include "shell/file_scope.hpp"

#include <array>
#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <vector>

namespace ulo {

// What the page cannot do through the file-access service: read a dropped file by its path, write a
// text file beside a file the user picked, write export files beside a document, and read a
// document by path for the agent host and batch mode.

// Documents and pictures are read whole up to this size (64 MiB), whether dropped, handed over or
// read for an agent.
inline constexpr std::uint64_t dropped_file_limit = 67'108'864;

// The kinds of file that exports write beside a document or a picked export: pictures, sprite-sheet
// and tile-set descriptions, layered files. Lower-case extensions.
inline constexpr std::array<std::string_view, 8> export_extensions = {"png", "gif", "json",     "tres",
                                                                      "tsx", "psd", "aseprite", "ase"};

// Reads only what the user dropped, handed over or picked (the file-access scope).
std::expected<std::vector<std::uint8_t>, std::string> read_dropped_file(const shell::FileScope& scope,
                                                                        const std::string& path);

// The checks of `read_dropped_file` without the read: the canonical path the page may then read a
// piece at a time. A picture is refused beyond the size read whole; a document may be of any size.
std::expected<std::string, std::string> dropped_file_to_read(const shell::FileScope& scope,
                                                             const std::string& path);

// Writes an export file next to `anchor`, a file in the file-access scope (judged on the file it
// leads to, which must be a regular file: a folder is no anchor).
std::expected<std::string, std::string> write_beside(const shell::FileScope& scope, const std::string& anchor,
                                                     const std::string& name, const std::string& text);

// Writes only export files, only beside a document in the file-access scope, into its existing folder.
std::expected<std::string, std::string> agent_write_file(const shell::FileScope& scope,
                                                         const std::string& doc_path, const std::string& rel,
                                                         std::span<const std::uint8_t> bytes);

// Starts writing an export file piece by piece, with the checks of `agent_write_file`.
std::expected<StagedOutput, std::string>
begin_agent_file(const shell::FileScope& scope, const std::string& doc_path, const std::string& rel);

// The document's text, up to the limit of any document read; the file then joins the file-access
// scope so it can be saved back.
std::expected<std::string, std::string> agent_read_ulo(shell::FileScope& scope, const std::string& path);

// The checks and the grant of `agent_read_ulo` without the text: the file's size in bytes, after
// which the page may read it through the file-access service a piece at a time.
std::expected<std::uint64_t, std::string> agent_open_ulo(shell::FileScope& scope, const std::string& path);

// A path whose extension, lower-cased, names a picture the editor imports.
bool is_image_file(std::string_view path);

void register_file_commands(Dispatcher& dispatcher, shell::FileScope& scope);

} // namespace ulo
