/*
 * Keeps recent lines under a mutex and lets a coroutine wait for the end of the stream. `end` and
 * `ended` may come in either order: the later one finds the flag or the stored resume function
 * left by the earlier, and the waiter is posted to its own executor.
 */
#include "stderr_tail.hpp"

#include <boost/asio/async_result.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>

namespace ulo::agent_proc {

void StderrTail::append(std::string line) {
    const std::lock_guard lock(mutex_);
    lines_.push_back(std::move(line));
    while (lines_.size() > kept_lines)
        lines_.pop_front();
}

std::string StderrTail::joined() const {
    const std::lock_guard lock(mutex_);
    std::string text;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (i > 0)
            text += '\n';
        text += lines_[i];
    }
    return text;
}

void StderrTail::end() {
    std::unique_lock lock(mutex_);
    ended_ = true;
    auto resume = std::move(resume_);
    // Released first so that the resume function runs without the mutex held.
    lock.unlock();
    if (resume)
        resume();
}

boost::asio::awaitable<void> StderrTail::ended() {
    namespace asio = boost::asio;
    const auto executor = co_await asio::this_coro::executor;
    co_await asio::async_initiate<const asio::use_awaitable_t<>&, void()>(
        [this, executor](auto handler) {
            // Testing the flag and storing the handler under one lock keeps an `end` on another
            // thread from slipping between them and leaving the waiter suspended.
            std::unique_lock lock(mutex_);
            if (!ended_) {
                resume_ = [executor, handler = std::move(handler)]() mutable {
                    asio::post(executor, std::move(handler));
                };
                return;
            }
            lock.unlock();
            asio::post(executor, std::move(handler));
        },
        asio::use_awaitable);
}

} // namespace ulo::agent_proc
