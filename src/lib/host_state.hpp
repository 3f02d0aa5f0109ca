#pragma once

#include "agent_proc/agent_proc_state.hpp"
#include "batch/batch_state.hpp"
#include "bridge/bridge_state.hpp"
#include "lib/file_read_urls.hpp"
#include "lib/file_streams.hpp"
#include "lib/pending_open.hpp"
#include "mcp_http/mcp_http_state.hpp"

namespace ulo {

// The host's shared state, created before any command, task or event can reach it and living
// until the process ends. Members are built in this order.
struct HostState {
    HostState(std::optional<batch::BatchArgs> batch_args, std::vector<std::string> documents)
        : batch(std::move(batch_args)), pending_open(std::move(documents)) {}

    bridge::BridgeState bridge;
    mcp_http::McpHttpState mcp_http;
    agent_proc::AgentProcState agents;
    batch::BatchState batch;
    PendingOpen pending_open;
    FileReadUrls file_read_urls;
    FileStreams file_streams;
};

} // namespace ulo
