#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace ulo::agent_proc {

struct AgentProcess;

// Running agent processes by conversation id.
struct AgentProcState {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<AgentProcess>> processes;
};

} // namespace ulo::agent_proc
