#pragma once

#include "base/asio_prelude.hpp"

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/awaitable.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>

namespace ulo::bridge {

// One answer, awaited by one task for a limited time. The answer may come from any thread; the
// first one wins and later ones are dropped.
class OneShotReply : public std::enable_shared_from_this<OneShotReply> {
  public:
    static std::shared_ptr<OneShotReply> create(boost::asio::any_io_executor executor);

    void deliver(nlohmann::json value);

    // The answer, or nothing when `limit` passes first; after that, another wait may still get it.
    // One wait at a time.
    boost::asio::awaitable<std::optional<nlohmann::json>> wait(std::chrono::steady_clock::duration limit);

  private:
    using Completion = std::move_only_function<void(std::optional<nlohmann::json>)>;

    explicit OneShotReply(boost::asio::any_io_executor executor) : timer_(std::move(executor)) {}
    void time_out();

    std::mutex mutex_;
    boost::asio::steady_timer timer_; // touched only under `mutex_`
    std::optional<nlohmann::json> value_;
    Completion waiting_;
    bool settled_ = false;
};

} // namespace ulo::bridge
