#pragma once

#include "agent_proc/agent_events.hpp"
#include "agent_proc/agent_proc_state.hpp"
#include "agent_proc/cli_lookup.hpp"

#include <boost/asio/any_io_executor.hpp>
#include <cstdint>
#include <functional>
#include <optional>

namespace ulo::agent_proc {

// Calls its argument, on any thread, once the page has taken in every event emitted before.
using PageCaughtUp = std::function<void(std::function<void()>)>;

// What the agent commands and their tasks reach: the process table, the tool server's port (read
// anew at each start: it is absent until the server has bound), the interface's events, the
// host's asynchronous runtime, where the page can write (a program there is not run), and when
// the page has caught up with the events (none: the events need no waiting for).
struct AgentContext {
    AgentProcState& processes;
    std::function<std::optional<std::uint16_t>()> tool_server_port;
    EmitEvent emit;
    boost::asio::any_io_executor executor;
    PageWritable page_writable;
    PageCaughtUp page_caught_up = {};
};

} // namespace ulo::agent_proc
