#pragma once

#include "agent_proc/child_process.hpp"
#include "agent_proc/stdin_writer.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace ulo::agent_proc {

// One running agent. Dropping it kills the child (once nobody else holds it) and closes the
// sending side of its standard input.
struct ProcHandle {
    std::shared_ptr<ChildProcess> child;
    StdinSender stdin_channel;
    // Tells this process from a later one of the same conversation.
    std::uint64_t serial = 0;
};

// Running agent processes by conversation id, at most one per conversation. The mutex is held
// only for single look-ups, insertions and removals, never across a wait.
struct AgentProcState {
    std::mutex mutex;
    std::map<std::string, ProcHandle> procs;
    // Children whose entry has left `procs` and whose end is being awaited (their output ended, or
    // they are being killed); the exit clean-up kills these too.
    std::map<std::uint64_t, std::shared_ptr<ChildProcess>> ending;
    std::uint64_t next_serial = 1;
};

// Takes the conversation's entry out of the table, or, with a serial, only that process's entry;
// its child joins the ending children. Nothing when there is no such entry.
std::optional<ProcHandle> take_entry(AgentProcState& processes, const std::string& conversation_id,
                                     std::optional<std::uint64_t> serial = std::nullopt);

// Waits for a taken child to end and then forgets it among the ending children; its exit status.
boost::asio::awaitable<std::optional<int>> reap_taken(AgentProcState& processes, const ProcHandle& taken);

} // namespace ulo::agent_proc
