#pragma once

#include <exception>
#include <functional>
#include <string>

namespace ulo {

// The host's diagnostic lines. Each module writes under its own target; where the lines go is up to
// the installed sink, and without one (the editor installs none) they go nowhere.

enum class LogTarget { tool_server, bridge, agent_processes };
enum class LogLevel { error, warning, info };

struct LogRecord {
    LogTarget target;
    LogLevel level;
    std::string message;
};

using LogSink = std::function<void(const LogRecord& record)>;

// Hands one line to the sink. Any thread; the sink is called outside the facade's lock, so it may
// write lines itself.
void write_log(LogTarget target, LogLevel level, std::string message);

// A caught failure as text for a log line: an exception's message, or "unknown failure".
std::string failure_text(const std::exception_ptr& failure);

// Installs `sink` for all threads and returns the one it replaces; an empty sink removes it.
LogSink install_log_sink(LogSink sink);

} // namespace ulo
