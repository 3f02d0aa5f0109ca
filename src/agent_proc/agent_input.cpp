/*
 * Turns user text, raw lines and interrupt requests into single lines for a running agent's input.
 * The public functions differ only in the line they supply. All go through one helper that looks
 * the conversation up in the shared table and queues the line on that entry's channel.
 */
#include "agent_input.hpp"

#include "agent_proc/stream_json_lines.hpp"

namespace ulo::agent_proc {
namespace {

std::expected<void, std::string> queue_line(AgentProcState& processes, const std::string& conversation_id,
                                            std::string line) {
    // The lock spans both look-up and send, so the entry cannot be taken or erased while its
    // channel is in use.
    const std::lock_guard lock(processes.mutex);
    const auto it = processes.procs.find(conversation_id);
    if (it == processes.procs.end())
        return std::unexpected("conversation is not running");
    if (!it->second.stdin_channel.send(std::move(line)))
        return std::unexpected("agent stdin closed");
    return {};
}

} // namespace

std::expected<void, std::string> agent_send(AgentProcState& processes, const std::string& conversation_id,
                                            const std::string& text) {
    return queue_line(processes, conversation_id, stream_json_user_message(text));
}

std::expected<void, std::string> agent_send_raw(AgentProcState& processes, const std::string& conversation_id,
                                                const std::string& line) {
    return queue_line(processes, conversation_id, line);
}

std::expected<void, std::string> agent_stop(AgentProcState& processes, const std::string& conversation_id) {
    return queue_line(processes, conversation_id, stream_json_interrupt_request());
}

} // namespace ulo::agent_proc
