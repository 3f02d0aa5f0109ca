/*
 * Joins two coroutines through one shared state guarded by a mutex. Each completion stores its
 * result and then checks for the other's; the one that finds both takes the resume function and
 * calls it. Both completions hold the state by shared pointer, so it lasts until the later one is
 * done.
 */
#pragma once

#include "base/asio_prelude.hpp"

#include <boost/asio/async_result.hpp>
#include <boost/asio/awaitable.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace ulo::agent_proc {

// Runs two tasks at the same time on the caller's executor and resumes the caller with both
// results once both have ended. A task that throws yields its type's default value.
template <class First, class Second>
boost::asio::awaitable<std::pair<First, Second>> run_both(boost::asio::awaitable<First> first,
                                                          boost::asio::awaitable<Second> second) {
    namespace asio = boost::asio;
    using Both = std::pair<First, Second>;
    struct Join {
        std::mutex mutex;
        std::optional<First> first;
        std::optional<Second> second;
        std::move_only_function<void(Both)> resume;

        // Called with the lock held; releases it before resuming the caller.
        void resume_when_both_ended(std::unique_lock<std::mutex>& lock) {
            // The first task to end returns here, and its caller's lock object releases the mutex.
            if (!first || !second || !resume)
                return;
            auto waiting = std::move(resume);
            Both both{std::move(*first), std::move(*second)};
            // Results and resume function are already moved to locals, so the shared state is not
            // used after this.
            lock.unlock();
            waiting(std::move(both));
        }
    };
    auto executor = co_await asio::this_coro::executor;
    auto join = std::make_shared<Join>();
    co_return co_await asio::async_initiate<const asio::use_awaitable_t<>&, void(Both)>(
        [&](auto handler) {
            // Set before either task is spawned, because on an executor with several threads a
            // task may end before this lambda returns.
            join->resume = [executor, handler = std::move(handler)](Both both) mutable {
                asio::post(executor, [handler = std::move(handler), both = std::move(both)]() mutable {
                    handler(std::move(both));
                });
            };
            // The exception is dropped, but the default value is still stored; otherwise the other
            // task would wait for a partner that never reports. Both result types must therefore
            // be default constructible.
            asio::co_spawn(executor, std::move(first), [join](std::exception_ptr, First value) {
                std::unique_lock lock(join->mutex);
                join->first = std::move(value);
                join->resume_when_both_ended(lock);
            });
            asio::co_spawn(executor, std::move(second), [join](std::exception_ptr, Second value) {
                std::unique_lock lock(join->mutex);
                join->second = std::move(value);
                join->resume_when_both_ended(lock);
            });
        },
        asio::use_awaitable);
}

} // namespace ulo::agent_proc
