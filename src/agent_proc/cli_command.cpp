/*
 * Copies the host's environment for the child but holds PATH back, then appends at most one
 * rebuilt PATH entry.
 */
#include "cli_command.hpp"

#include "base/utf8_lossy.hpp"

#include <optional>
#include <unistd.h>

namespace ulo::agent_proc {

ProcessDescription cli_command(const std::string& path) {
    ProcessDescription description{.program = path};
    std::optional<std::string_view> host_path;
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        const std::string_view variable(*entry);
        if (variable.starts_with("PATH="))
            host_path = variable.substr(5);
        else
            description.environment.emplace_back(variable);
    }
    const auto slash = path.find_last_of('/');
    if (slash != std::string::npos) {
        // "/opt/x/tool" with a host PATH of "/usr/bin" gives "PATH=/opt/x:/usr/bin". For "/tool"
        // the text before the slash is empty, so the root is named outright.
        const std::string folder = slash == 0 ? "/" : path.substr(0, slash);
        // A PATH that lossy decoding would alter counts as unusable, like a missing one.
        const bool usable = host_path && utf8_lossy(*host_path) == *host_path;
        description.environment.push_back("PATH=" + folder + ":" +
                                          (usable ? std::string(*host_path) : std::string("/usr/bin:/bin")));
    } else if (host_path) {
        description.environment.push_back("PATH=" + std::string(*host_path));
    }
    return description;
}

} // namespace ulo::agent_proc
