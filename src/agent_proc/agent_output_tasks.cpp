#include "agent_output_tasks.hpp"

#include "agent_proc/line_splitter.hpp"
#include "agent_proc/owned_fd.hpp"

#include <array>
#include <boost/asio/async_result.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <poll.h>
#include <vector>

namespace ulo::agent_proc {
namespace {

namespace asio = boost::asio;

// How far the page may fall behind the output, in bytes of lines sent: beyond it the output is
// read no further until the page has caught up, and a child that writes faster than the page
// reads waits on its full pipe instead of piling its output up in the host.
constexpr std::size_t page_lag_bytes = std::size_t{1} << 20;

// Error lines are only kept for the last few lines of the message after a failure.
constexpr std::size_t max_error_line_bytes = std::size_t{64} << 10;

// Reads the stream through an 8 KiB buffer until it ends or a read fails, handing on each line.
// After every read that handed on lines, `after_lines` is awaited before reading on.
template <class OnLine, class AfterLines>
asio::awaitable<void> read_lines(asio::posix::stream_descriptor& stream, LineSplitter splitter,
                                 OnLine on_line, AfterLines after_lines) {
    std::array<char, 8192> buffer;
    for (;;) {
        boost::system::error_code error;
        const std::size_t read = co_await stream.async_read_some(
            asio::buffer(buffer), asio::redirect_error(asio::use_awaitable, error));
        std::vector<std::string> lines = splitter.feed(std::string_view(buffer.data(), read));
        for (std::string& line : lines)
            on_line(std::move(line));
        if (error)
            break;
        if (!lines.empty())
            co_await after_lines();
    }
    if (auto last = splitter.finish())
        on_line(std::move(*last));
}

asio::awaitable<void> nothing_to_wait_for() {
    co_return;
}

asio::awaitable<void> stderr_task(asio::posix::stream_descriptor stream, std::shared_ptr<StderrTail> tail) {
    co_await read_lines(
        stream, LineSplitter(max_error_line_bytes),
        [&tail](std::string line) { tail->append(std::move(line)); }, &nothing_to_wait_for);
    tail->end();
}

// Resumes once the page has taken in every event emitted so far.
asio::awaitable<void> page_caught_up(const AgentContext& context) {
    if (!context.page_caught_up)
        co_return;
    const auto executor = co_await asio::this_coro::executor;
    co_await asio::async_initiate<const asio::use_awaitable_t<>&, void()>(
        [&context, executor](auto handler) {
            auto waiting = std::make_shared<decltype(handler)>(std::move(handler));
            context.page_caught_up([executor, waiting] { asio::post(executor, std::move(*waiting)); });
        },
        asio::use_awaitable);
}

// Whether nothing can write to the pipe any more, so that its reader is bound to reach the end.
bool writers_gone(const OwnedFd& pipe) {
    pollfd entry{.fd = pipe.get(), .events = POLLIN, .revents = 0};
    return ::poll(&entry, 1, 0) == 1 && (entry.revents & POLLHUP) != 0;
}

asio::awaitable<void> stdout_task(AgentContext context, std::string conversation_id, std::uint64_t serial,
                                  asio::posix::stream_descriptor stream, std::shared_ptr<StderrTail> tail,
                                  OwnedFd stderr_watch) {
    std::size_t unconfirmed = 0;
    co_await read_lines(
        stream, LineSplitter(),
        [&](std::string line) {
            unconfirmed += line.size() + 1;
            context.emit(agent_line_event, agent_line_payload(conversation_id, line));
        },
        [&]() -> asio::awaitable<void> {
            if (unconfirmed < page_lag_bytes)
                co_return;
            co_await page_caught_up(context);
            unconfirmed = 0;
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
