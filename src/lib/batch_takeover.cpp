/*
 * Arms a one-shot timer that tells the batch state when the limit has passed.
 */
#include "batch_takeover.hpp"

#include <boost/asio/steady_timer.hpp>
#include <memory>

namespace ulo {

void watch_batch_takeover(AsyncRuntime& runtime, batch::BatchState& batch) {
    auto timer = std::make_shared<boost::asio::steady_timer>(runtime.context(), batch::takeover_limit);
    // The handler owns the timer, because destroying it would cancel the wait.
    timer->async_wait([timer, &batch](const boost::system::error_code& error) {
        if (!error)
            batch.finish_unless_taken_over();
    });
}

} // namespace ulo
