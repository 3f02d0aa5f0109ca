#pragma once

#include "temp_dir.hpp"

#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ulo::testing {

// The id of a process that has ended.
inline pid_t ended_process_id() {
    const pid_t ended = ::fork();
    if (ended == 0)
        ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    return ended;
}

// The name of the temporary file that a save of `name` by process `writer` stands in.
inline std::string temporary_of_save(const std::string& name, pid_t writer) {
    return "." + name + ".uloeditor-" + std::to_string(writer) + "-0123456789abcdef.tmp";
}

// The temporary file that a save of `name` in `dir` leaves behind when its process is killed
// midway: that of a process that has ended.
inline std::string left_by_interrupted_save(const TempDir& dir, const std::string& name) {
    return dir.touch(temporary_of_save(name, ended_process_id()));
}

} // namespace ulo::testing
