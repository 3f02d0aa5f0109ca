/*
 * Hands the process over to a new run of its own executable, building the argument list that
 * `execv` expects from the caller's strings.
 */
#include "process_restart.hpp"

#include "base/os_error.hpp"

#include <cerrno>
#include <unistd.h>

namespace ulo::shell {

std::string restart_process(const std::vector<std::string>& args) {
    constexpr const char* self = "/proc/self/exe";
    std::vector<char*> argv;
    std::string program = "uloeditor";
    argv.push_back(program.data());
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    // `execv` finds the end of the list by this null pointer.
    argv.push_back(nullptr);
    ::execv(self, argv.data());
    return os_error_text(errno);
}

} // namespace ulo::shell
