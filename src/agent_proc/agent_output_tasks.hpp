#pragma once

#include "agent_proc/agent_context.hpp"
#include "agent_proc/owned_fd.hpp"
#include "agent_proc/stderr_tail.hpp"

#include <boost/asio/posix/stream_descriptor.hpp>
#include <memory>
#include <string>

namespace ulo::agent_proc {

// Keeps the last lines of the child's standard error in `tail` until the stream ends.
void start_stderr_task(const AgentContext& context, boost::asio::posix::stream_descriptor stream,
                       std::shared_ptr<StderrTail> tail);

// Turns every line of the child's standard output into "agent:line". When the output ends and the
// process `serial` still holds the conversation's entry, takes the entry, waits for the child to
// end and reports it: "agent:error" with the stderr tail after a non-zero exit status, then
// "agent:exit". When the entry is gone (the process was killed) nothing more is sent.
// `stderr_watch` is a second descriptor of the standard error pipe, used only to see whether
// anything can still write to it.
void start_stdout_task(const AgentContext& context, std::string conversation_id, std::uint64_t serial,
                       boost::asio::posix::stream_descriptor stream, std::shared_ptr<StderrTail> tail,
                       OwnedFd stderr_watch);

} // namespace ulo::agent_proc
