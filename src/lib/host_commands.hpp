#pragma once

#include "lib/app_handle.hpp"
#include "lib/dispatcher.hpp"
#include "lib/host_state.hpp"
#include "shell/shell_services.hpp"

namespace ulo {

// Registers every host command that is built, each routed to the subsystem that owns it.
void register_host_commands(Dispatcher& dispatcher, HostState& state, AppHandle& app,
                            shell::ShellServices& shell);

} // namespace ulo
