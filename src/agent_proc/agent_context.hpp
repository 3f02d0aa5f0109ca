#pragma once

#include "agent_proc/agent_events.hpp"
#include "agent_proc/agent_proc_state.hpp"
#include "agent_proc/cli_lookup.hpp"

#include <boost/asio/any_io_executor.hpp>
#include <cstdint>
#include <functional>
#include <optional>

namespace ulo::agent_proc {

// What the agent commands and their tasks reach: the process table, the tool server's port (read
// anew at each start: it is absent until the server has bound), the interface's events, the
// host's asynchronous runtime and where the page can write (a program there is not run).
struct AgentContext {
    AgentProcState& processes;
    std::function<std::optional<std::uint16_t>()> tool_server_port;
    EmitEvent emit;
    boost::asio::any_io_executor executor;
    PageWritable page_writable;
};

} // namespace ulo::agent_proc
