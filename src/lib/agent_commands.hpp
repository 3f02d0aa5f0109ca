#pragma once

#include "lib/app_handle.hpp"
#include "lib/dispatcher.hpp"
#include "lib/host_state.hpp"
#include "shell/file_scope.hpp"

#include <boost/asio/any_io_executor.hpp>

namespace ulo {

// The agent-process commands: `agent_status`, `agent_start` and `agent_kill` complete on `runtime`;
// `agent_send`, `agent_send_raw` and `agent_stop` complete inside the dispatch. Their events reach
// the page through the application. A program the page chooses is not run from where page commands
// can write (`scope`).
void register_agent_process_commands(Dispatcher& dispatcher, HostState& state, AppHandle& app,
                                     const shell::FileScope& scope,
                                     const boost::asio::any_io_executor& runtime);

} // namespace ulo
