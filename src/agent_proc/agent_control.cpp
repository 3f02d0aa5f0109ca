/*
 * Kills agent children listed in the shared process table: one conversation's, which is then
 * awaited and reported, or all at once with no waiting.
 */
#include "agent_control.hpp"

#include "agent_proc/agent_proc_state.hpp"

namespace ulo::agent_proc {

boost::asio::awaitable<void> agent_kill(AgentContext context, std::string conversation_id) {
    // Taking the entry before the kill keeps the output task from finding it at end of stream and
    // sending a second exit event.
    const std::optional<ProcHandle> taken = take_entry(context.processes, conversation_id);
    if (!taken)
        co_return;
    taken->child->kill();
    const std::optional<int> code = co_await reap_taken(context.processes, *taken);
    context.emit(agent_exit_event, agent_exit_payload(code, conversation_id));
}

void cleanup(AgentProcState& processes) {
    const std::lock_guard lock(processes.mutex);
    for (auto& [conversation_id, handle] : processes.procs)
        handle.child->kill();
    // Children that closed their output may still run while their end is awaited.
    for (auto& [serial, child] : processes.ending)
        child->kill();
    processes.procs.clear();
}

} // namespace ulo::agent_proc
