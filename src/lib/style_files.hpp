#pragma once

#include "lib/dispatcher.hpp"

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <vector>

namespace ulo {

// A project describes its art style for agents in files named ZURAREZO.md in a document's folder
// and the folders above it. The page parses them; the host only finds and reads them.

inline constexpr std::string_view style_file_name = "ZURAREZO.md";
inline constexpr std::uint64_t style_file_limit = 262'144;

struct StyleFile {
    std::string path;
    std::string text;
};

// The style files that apply to the document at `anchor`, nearest folder first: its own folder and
// every folder above it, up to and including `home` when the document lies inside it, else up to
// the root. Only the user's own regular files are read, and a link only when the file it leads to
// lies in the same folder; files that cannot be read, are larger than the limit or are not UTF-8 are
// left out too, without a word.
std::expected<std::vector<StyleFile>, std::string> find_style_files(const std::string& anchor,
                                                                    const std::optional<std::string>& home);

// `find_style_files` {anchor}, with the home folder from $HOME.
void register_style_file_command(Dispatcher& dispatcher);

} // namespace ulo
