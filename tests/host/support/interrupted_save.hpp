#pragma once

#include "temp_dir.hpp"

#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ulo::testing {

// The temporary file that a save of `name` in `dir` leaves behind when its process is killed
// midway: that of a process that has ended.
inline std::string left_by_interrupted_save(const TempDir& dir, const std::string& name) {
    const pid_t ended = ::fork();
    if (ended == 0)
        ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    return dir.touch("." + name + ".uloeditor-" + std::to_string(ended) + "-0123456789abcdef.tmp");
}

} // namespace ulo::testing
