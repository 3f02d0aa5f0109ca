/*
 * Moves a child from the running table to the ending one and drops it there once its exit has been
 * awaited.
 */
#include "agent_proc_state.hpp"

namespace ulo::agent_proc {

std::optional<ProcHandle> take_entry(AgentProcState& processes, const std::string& conversation_id,
                                     std::optional<std::uint64_t> serial) {
    const std::lock_guard lock(processes.mutex);
    const auto it = processes.procs.find(conversation_id);
    // If serial 3 is asked for but a restarted process 4 holds the entry, process 4 stays
    // registered.
    if (it == processes.procs.end() || (serial && it->second.serial != *serial))
        return std::nullopt;
    ProcHandle taken = std::move(it->second);
    processes.procs.erase(it);
    // Under the same lock as the erase, so the exit clean-up finds the child in one map or the
    // other.
    processes.ending.emplace(taken.serial, taken.child);
    return taken;
}

boost::asio::awaitable<std::optional<int>> reap_taken(AgentProcState& processes, const ProcHandle& taken) {
    const std::optional<int> code = co_await taken.child->wait_for_exit();
    const std::lock_guard lock(processes.mutex);
    processes.ending.erase(taken.serial);
    co_return code;
}

} // namespace ulo::agent_proc
