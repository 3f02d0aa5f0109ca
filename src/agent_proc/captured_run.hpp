#pragma once

#include "agent_proc/child_process.hpp"

#include <boost/asio/awaitable.hpp>
#include <chrono>
#include <optional>
#include <string>

namespace ulo::agent_proc {

// Every short run of an outside program (the login shell's lookup, a version or login check) ends
// within this time; one that runs over is killed and counts as not run.
inline constexpr std::chrono::milliseconds probe_time_limit{10'000};

// At most this much of each output stream is kept; the rest is read and dropped.
inline constexpr std::size_t captured_output_limit = 1024 * 1024;

struct CapturedRun {
    std::optional<int> exit_code; // none when a signal ended the program
    std::string output;           // standard output, bytes as written
    std::string errors;           // standard error, bytes as written
};

// Runs a program to its end with standard input from /dev/null, capturing both output streams.
// Nothing when it cannot be started or runs over `limit` (its process group is then killed and its
// streams are no longer read).
boost::asio::awaitable<std::optional<CapturedRun>>
run_captured(ProcessDescription description, std::chrono::milliseconds limit = probe_time_limit);

} // namespace ulo::agent_proc
