#include "discovery_upkeep.hpp"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>

namespace ulo::bridge {

void keep_discovery_files(boost::asio::io_context& context, PublishedDiscovery& published,
                          std::chrono::milliseconds interval) {
    namespace asio = boost::asio;
    asio::co_spawn(
        context,
        [&context, &published, interval]() -> asio::awaitable<void> {
            asio::steady_timer timer(context);
            for (;;) {
                timer.expires_after(interval);
                boost::system::error_code error;
                co_await timer.async_wait(asio::redirect_error(asio::use_awaitable, error));
                if (error)
                    co_return;
                published.restore_lost();
            }
        },
        asio::detached);
}

} // namespace ulo::bridge
