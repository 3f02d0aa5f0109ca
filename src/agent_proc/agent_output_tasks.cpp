#include "agent_output_tasks.hpp"

#include "agent_proc/line_splitter.hpp"
#include "agent_proc/owned_fd.hpp"

#include <array>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <poll.h>

namespace ulo::agent_proc {
namespace {

namespace asio = boost::asio;

// Reads the stream through an 8 KiB buffer until it ends or a read fails, handing on each line.
template <class OnLine>
asio::awaitable<void> read_lines(asio::posix::stream_descriptor& stream, OnLine on_line) {
    LineSplitter splitter;
    std::array<char, 8192> buffer;
    for (;;) {
        boost::system::error_code error;
        const std::size_t read = co_await stream.async_read_some(
            asio::buffer(buffer), asio::redirect_error(asio::use_awaitable, error));
        for (std::string& line : splitter.feed(std::string_view(buffer.data(), read)))
            on_line(std::move(line));
        if (error)
            break;
    }
    if (auto last = splitter.finish())
        on_line(std::move(*last));
}

asio::awaitable<void> stderr_task(asio::posix::stream_descriptor stream, std::shared_ptr<StderrTail> tail) {
    co_await read_lines(stream, [&tail](std::string line) { tail->append(std::move(line)); });
    tail->end();
}

// Whether nothing can write to the pipe any more, so that its reader is bound to reach the end.
bool writers_gone(const OwnedFd& pipe) {
    pollfd entry{.fd = pipe.get(), .events = POLLIN, .revents = 0};
    return ::poll(&entry, 1, 0) == 1 && (entry.revents & POLLHUP) != 0;
}

asio::awaitable<void> stdout_task(AgentContext context, std::string conversation_id, std::uint64_t serial,
                                  asio::posix::stream_descriptor stream, std::shared_ptr<StderrTail> tail,
                                  OwnedFd stderr_watch) {
    co_await read_lines(stream, [&](std::string line) {
        context.emit(agent_line_event, agent_line_payload(conversation_id, line));
    });
    const std::optional<ProcHandle> taken = take_entry(context.processes, conversation_id, serial);
    if (!taken)
        co_return; // killed: the kill reports the end
    const std::optional<int> code = co_await reap_taken(context.processes, *taken);
    // The child has written its last error lines; unless something it started still holds the
    // stream, let the stderr task take them in before the tail is told.
    if (code && *code != 0 && writers_gone(stderr_watch))
        co_await tail->ended();
    if (code && *code != 0)
        context.emit(agent_error_event, agent_error_payload(conversation_id, tail->joined()));
    context.emit(agent_exit_event, agent_exit_payload(code, conversation_id));
}

void ignore_outcome(std::exception_ptr) {}

} // namespace

void start_stderr_task(const AgentContext& context, asio::posix::stream_descriptor stream,
                       std::shared_ptr<StderrTail> tail) {
    asio::co_spawn(context.executor, stderr_task(std::move(stream), std::move(tail)), &ignore_outcome);
}

void start_stdout_task(const AgentContext& context, std::string conversation_id, std::uint64_t serial,
                       asio::posix::stream_descriptor stream, std::shared_ptr<StderrTail> tail,
                       OwnedFd stderr_watch) {
    asio::co_spawn(context.executor,
                   stdout_task(context, std::move(conversation_id), serial, std::move(stream),
                               std::move(tail), std::move(stderr_watch)),
                   &ignore_outcome);
}

} // namespace ulo::agent_proc
