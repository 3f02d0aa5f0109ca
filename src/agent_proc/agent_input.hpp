#pragma once

#include "agent_proc/agent_proc_state.hpp"

#include <expected>
#include <string>

namespace ulo::agent_proc {

// Each queues one line for a running agent's standard input and returns at once; success means the
// line is queued, not that the program has read it. Failures: "conversation is not running",
// "agent stdin closed".

// A Claude Code user message with `text` as its content.
std::expected<void, std::string> agent_send(AgentProcState& processes, const std::string& conversation_id,
                                            const std::string& text);

// `line` as it stands (the writer adds the line end).
std::expected<void, std::string> agent_send_raw(AgentProcState& processes, const std::string& conversation_id,
                                                const std::string& line);

// A Claude Code request to interrupt the current turn.
std::expected<void, std::string> agent_stop(AgentProcState& processes, const std::string& conversation_id);

} // namespace ulo::agent_proc
