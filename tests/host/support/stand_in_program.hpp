#pragma once

#include "temp_dir.hpp"

#include <filesystem>
#include <string>

namespace ulo::testing {

// Writes an executable shell script standing in for an outside program and returns its path.
inline std::string write_stand_in(const TempDir& dir, const std::string& name, const std::string& body) {
    const std::string path = dir.touch(name, "#!/bin/sh\n" + body);
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path;
}

} // namespace ulo::testing
