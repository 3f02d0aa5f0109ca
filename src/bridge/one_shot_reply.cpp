#include "one_shot_reply.hpp"

#include <boost/asio/associated_executor.hpp>
#include <boost/asio/async_result.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/use_awaitable.hpp>

namespace ulo::bridge {

namespace asio = boost::asio;

std::shared_ptr<OneShotReply> OneShotReply::create(asio::any_io_executor executor) {
    return std::shared_ptr<OneShotReply>(new OneShotReply(std::move(executor)));
}

void OneShotReply::deliver(nlohmann::json value) {
    const std::lock_guard lock(mutex_);
    if (settled_ || value_)
        return;
    if (!waiting_) {
        value_ = std::move(value);
        return;
    }
    settled_ = true;
    // The waiting task is queued before its timer is cancelled, so its executor never runs dry
    // in between.
    std::exchange(waiting_, nullptr)(std::move(value));
    timer_.cancel();
}

void OneShotReply::time_out() {
    const std::lock_guard lock(mutex_);
    if (settled_ || !waiting_)
        return;
    // An answer that comes now is kept for a later wait.
    std::exchange(waiting_, nullptr)(std::nullopt);
}

asio::awaitable<std::optional<nlohmann::json>> OneShotReply::wait(std::chrono::steady_clock::duration limit) {
    auto initiate = [self = shared_from_this(), limit](auto handler) {
        // The waiting task resumes on its own executor, never inside the thread that answered.
        Completion complete = [handler = std::move(handler)](std::optional<nlohmann::json> value) mutable {
            auto executor = asio::get_associated_executor(handler);
            asio::post(executor, [handler = std::move(handler), value = std::move(value)]() mutable {
                std::move(handler)(std::move(value));
            });
        };
        const std::lock_guard lock(self->mutex_);
        if (self->settled_) {
            complete(std::nullopt);
            return;
        }
        if (self->value_) {
            self->settled_ = true;
            complete(std::exchange(self->value_, std::nullopt));
            return;
        }
        self->waiting_ = std::move(complete);
        self->timer_.expires_after(limit);
        self->timer_.async_wait([self](const boost::system::error_code& error) {
            if (!error)
                self->time_out();
        });
    };
    co_return co_await asio::async_initiate<const asio::use_awaitable_t<>&,
                                            void(std::optional<nlohmann::json>)>(std::move(initiate),
                                                                                 asio::use_awaitable);
}

} // namespace ulo::bridge
