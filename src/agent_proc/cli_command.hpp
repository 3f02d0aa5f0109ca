#pragma once

#include "agent_proc/child_process.hpp"

#include <string>

namespace ulo::agent_proc {

// How an agent program at `path` is run: with the host's environment, except that the program's
// own folder goes first on the search path, so that a program installed beside its interpreter
// (a script that starts with "#!/usr/bin/env node") finds it. No arguments, the host's working
// folder.
ProcessDescription cli_command(const std::string& path);

} // namespace ulo::agent_proc
