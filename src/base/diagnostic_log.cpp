/*
 * Passes log lines from any thread to one process-wide sink that can be swapped at any time. A
 * writer takes a shared reference under the mutex and calls the sink after releasing it, so a sink
 * may log or install another sink without deadlock.
 */
#include "diagnostic_log.hpp"

#include <memory>
#include <mutex>
#include <utility>

namespace ulo {
namespace {

std::mutex sink_mutex;
std::shared_ptr<const LogSink> installed_sink; // guarded by `sink_mutex`

std::shared_ptr<const LogSink> current_sink() {
    const std::lock_guard lock(sink_mutex);
    return installed_sink;
}

} // namespace

void write_log(LogTarget target, LogLevel level, std::string message) {
    // Held by this call, so a sink replaced meanwhile still finishes the line it was given.
    const auto sink = current_sink();
    if (sink)
        (*sink)(LogRecord{target, level, std::move(message)});
}

std::string failure_text(const std::exception_ptr& failure) {
    // `failure` must hold an exception; rethrowing a null pointer is undefined.
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& caught) {
        return caught.what();
    } catch (...) {
        return "unknown failure";
    }
}

LogSink install_log_sink(LogSink sink) {
    // An empty function becomes a null pointer, so write_log needs only a null test.
    auto replacement = sink ? std::make_shared<const LogSink>(std::move(sink)) : nullptr;
    std::shared_ptr<const LogSink> previous;
    {
        const std::lock_guard lock(sink_mutex);
        previous = std::exchange(installed_sink, std::move(replacement));
    }
    return previous ? *previous : LogSink{};
}

} // namespace ulo
