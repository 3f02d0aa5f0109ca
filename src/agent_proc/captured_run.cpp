/*
 * Runs a program under a time limit and collects what it writes. Two readers drain the output
 * streams side by side, then the child's exit is awaited. A timer shares the run's state with
 * them: when it fires first, it sets a flag, kills the child and closes the streams, which ends
 * the readers, and the result is discarded.
 */
#include "captured_run.hpp"

#include "agent_proc/run_both.hpp"

#include <array>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>

namespace ulo::agent_proc {
namespace {

namespace asio = boost::asio;

// Both streams and the child, shared with the deadline.
struct ProbeRun {
    std::shared_ptr<ChildProcess> child;
    asio::posix::stream_descriptor output;
    asio::posix::stream_descriptor errors;
    bool timed_out = false;
};

asio::awaitable<std::string> read_to_end(asio::posix::stream_descriptor& stream) {
    std::string text;
    std::array<char, 8192> buffer;
    for (;;) {
        boost::system::error_code error;
        const std::size_t read = co_await stream.async_read_some(
            asio::buffer(buffer), asio::redirect_error(asio::use_awaitable, error));
        // Reading goes on past the limit so that the child does not block on a full pipe. With
        // 1,048,000 bytes kept and 8,192 read, min(8192, 576) appends 576; later reads append 0.
        text.append(buffer.data(), std::min(read, captured_output_limit - text.size()));
        if (error)
            co_return text;
    }
}

// Runs on a strand: the deadline's handler and the readers never touch the streams at once.
asio::awaitable<std::optional<CapturedRun>> capture(ProcessDescription description,
                                                    std::chrono::milliseconds limit) {
    const auto executor = co_await asio::this_coro::executor;
    auto spawned = spawn_child(executor, description, StandardInput::null_device);
    if (!spawned)
        co_return std::nullopt;
    // Shared ownership, because cancelling the timer only queues its handler, which may still hold
    // the run after this coroutine has returned.
    auto run = std::make_shared<ProbeRun>(ProbeRun{std::move(spawned->child), std::move(spawned->stdout_pipe),
                                                   std::move(spawned->stderr_pipe)});
    asio::steady_timer deadline(executor, limit);
    deadline.async_wait([run](boost::system::error_code error) {
        if (error)
            return; // the run ended in time
        run->timed_out = true;
        run->child->kill();
        // Something outside the process group may still hold the streams open.
        boost::system::error_code ignored;
        // Closing completes the pending reads with an error, so both readers return and the
        // coroutine can go on to the exit wait.
        run->output.close(ignored);
        run->errors.close(ignored);
    });
    auto [output, errors] = co_await run_both(read_to_end(run->output), read_to_end(run->errors));
    const std::optional<int> exit_code = co_await run->child->wait_for_exit();
    deadline.cancel();
    // Checked after the wait, so a run that timed out yields nothing even if some output was
    // collected.
    if (run->timed_out)
        co_return std::nullopt;
    co_return CapturedRun{exit_code, std::move(output), std::move(errors)};
}

} // namespace

asio::awaitable<std::optional<CapturedRun>> run_captured(ProcessDescription description,
                                                         std::chrono::milliseconds limit) {
    // The coroutine is spawned on the strand, so the executor it reads, and gives to its streams
    // and timer, is the strand itself.
    auto strand = asio::make_strand(co_await asio::this_coro::executor);
    co_return co_await asio::co_spawn(strand, capture(std::move(description), limit), asio::use_awaitable);
}

} // namespace ulo::agent_proc
