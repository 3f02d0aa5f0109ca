#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace ulo {

// Why an existing file is not written to: the user made it read-only (no write bit for us, whatever
// else would allow the write), or it is a program (any execute bit: what is written is data, never
// code).
inline constexpr std::string_view read_only_file_text = "the file is read-only";
inline constexpr std::string_view executable_file_text = "the file is executable and is never replaced";

// Why the existing regular file described by `info` may not be written to, if it may not.
std::optional<std::string> refusal_to_write(const struct stat& info);

} // namespace ulo
