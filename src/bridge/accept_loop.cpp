/*
 * Runs the server's accept loop as one coroutine on the listener's executor. Each accepted socket
 * passes two gates in turn: the connection table, which hands out a lease or turns it down, and
 * the peer filter. What gets through is handed with its lease to `serve`, and the loop goes
 * straight back to accepting. The table lives in the coroutine, so its cap covers the connections
 * of this one listener.
 */
#include "accept_loop.hpp"

#include "bridge/http_refusal.hpp"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>

namespace ulo::bridge {
namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

// Whether the connection's peer may be served; a connection whose ends cannot be read any more
// (its peer is already gone) may not.
bool admitted_peer(const tcp::socket& socket, const PeerFilter& peers) {
    // The overloads with an error code are used because a peer that has already hung up is
    // ordinary here; the throwing ones would end the whole accept loop.
    boost::system::error_code error;
    const tcp::endpoint remote = socket.remote_endpoint(error);
    if (error)
        return false;
    const tcp::endpoint local = socket.local_endpoint(error);
    return !error && peers(remote, local);
}

// The parameters are taken by value so that they live in the coroutine's frame; references could
// dangle once `spawn_accept_loop` has returned.
asio::awaitable<void> accept_connections(tcp::acceptor listener, ServerLimits limits, LogTarget log_target,
                                         std::string log_prefix, ServeConnection serve, PeerFilter peers) {
    auto executor = co_await asio::this_coro::executor;
    ConnectionTable table(limits.connection_cap);
    asio::steady_timer pause(executor);
    while (listener.is_open()) {
        boost::system::error_code error;
        // Each connection runs in its own strand: the stream's timers and operations never overlap.
        auto strand = asio::make_strand(executor);
        tcp::socket socket =
            co_await listener.async_accept(strand, asio::redirect_error(asio::use_awaitable, error));
        if (error) {
            // Closing the listener makes the pending accept fail too. That is the normal end of
            // the loop and is not logged.
            if (!listener.is_open())
                break;
            write_log(log_target, LogLevel::warning, log_prefix + ": accept failed: " + error.message());
            // Without the pause, a lasting failure such as running out of descriptors would make
            // the loop spin and flood the log.
            pause.expires_after(limits.accept_retry_delay);
            co_await pause.async_wait(asio::redirect_error(asio::use_awaitable, error));
            continue;
        }
        // The socket's executor is its strand, which the table keeps in order to close the
        // connection there later. The lease comes before the peer check, so a refused peer also
        // counts towards the cap while it is being answered.
        auto lease = table.admit(socket.get_executor());
        if (!lease) {
            // Every open connection is busy with a request: this one is not taken on.
            socket.close(error);
            continue;
        }
        if (!admitted_peer(socket, peers)) {
            write_log(log_target, LogLevel::warning, log_prefix + ": refused a program of another user");
            refuse_other_user(std::move(socket), std::move(*lease));
            continue;
        }
        serve(std::move(socket), std::move(*lease));
    }
}

} // namespace

void spawn_accept_loop(tcp::acceptor listener, ServerLimits limits, LogTarget log_target,
                       std::string log_prefix, ServeConnection serve, PeerFilter peers) {
    // The executor and the text for the final log line are taken first, because the call below
    // moves the listener and the prefix away.
    auto executor = listener.get_executor();
    std::string stopped = log_prefix + ": accepting stopped: ";
    asio::co_spawn(executor,
                   accept_connections(std::move(listener), limits, log_target, std::move(log_prefix),
                                      std::move(serve), std::move(peers)),
                   [log_target, stopped = std::move(stopped)](const std::exception_ptr& failure) {
                       // The handler also runs when the loop ends normally, with a null pointer,
                       // and then logs nothing.
                       if (failure)
                           write_log(log_target, LogLevel::error, stopped + failure_text(failure));
                   });
}

} // namespace ulo::bridge
