#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ulo {

// The components of a '/'-separated path as the usual normalisation sees them: repeated and
// trailing separators vanish, and "." vanishes everywhere except as the first component.
// A leading root is kept as the component "/".
std::vector<std::string> path_components(std::string_view path);

// True when the two paths have the same components (nothing is resolved on disk).
bool same_path_components(std::string_view a, std::string_view b);

// The text after the last "." of the last component; none when the last component is "..",
// the path has no component, or the name's only "." is its first character.
bool has_extension(std::string_view path, std::string_view extension);
std::string path_extension(std::string_view path, bool* present);

// A path the host may hand to the operating system: it starts at the root and holds no NUL byte
// (the system would stop reading it there, so checks made on the whole text would not hold).
bool is_absolute_path(std::string_view path);

// A name that holds a control character (U+0000–U+001F, U+007F–U+009F): a newline or an escape
// sequence in a file name misleads every listing and terminal that shows it, so no new file or
// folder gets one.
bool has_control_character(std::string_view name);
inline constexpr std::string_view control_character_name_text = "file names may not hold control characters";

// `child` lies at or below `root`; both must be canonical absolute paths.
bool is_within(std::string_view root, std::string_view child);

} // namespace ulo
