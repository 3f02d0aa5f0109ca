#pragma once

#include "agent_proc/agent_context.hpp"

#include <boost/asio/awaitable.hpp>
#include <expected>
#include <optional>
#include <string>

namespace ulo::agent_proc {

struct AgentStartRequest {
    std::string conversation_id;
    std::optional<std::string> document_id;
    std::optional<std::string> engine; // "claude" when absent
    std::optional<std::string> model;
    std::optional<std::string> cli_path_override;
};

// Starts the conversation's agent program with its standard streams piped, registers it in the
// process table and starts the three tasks that serve it. The failure is the message the user
// reads; no process is left behind by a failed start.
boost::asio::awaitable<std::expected<void, std::string>> agent_start(AgentContext context,
                                                                     AgentStartRequest request);

} // namespace ulo::agent_proc
