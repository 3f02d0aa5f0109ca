#pragma once

#include "agent_proc/agent_context.hpp"

#include <boost/asio/awaitable.hpp>
#include <string>

namespace ulo::agent_proc {

// Ends the conversation's agent with SIGKILL, waits for it and reports its end with "agent:exit".
// A conversation that is not running is left alone and nothing is sent.
boost::asio::awaitable<void> agent_kill(AgentContext context, std::string conversation_id);

// At application exit: kills every agent child and empties the table, without waiting and without
// events.
void cleanup(AgentProcState& processes);

} // namespace ulo::agent_proc
