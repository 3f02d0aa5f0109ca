/*
 * Opens a loopback listener by trying the preferred ports in order and then port 0; a preferred
 * port's error is dropped, so the caller only ever sees the last attempt's.
 */
#include "port_choice.hpp"

namespace ulo::mcp_http {
namespace {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

std::expected<tcp::acceptor, boost::system::error_code> bind_at(const asio::any_io_executor& executor,
                                                                std::uint16_t port) {
    tcp::acceptor acceptor(executor);
    const tcp::endpoint endpoint(asio::ip::address_v4::loopback(), port);
    // Each step runs only while `error` is clear, so the first failure is the one returned, and
    // the acceptor closes on leaving scope.
    boost::system::error_code error;
    acceptor.open(endpoint.protocol(), error);
    if (!error)
        acceptor.set_option(tcp::acceptor::reuse_address(true), error);
    if (!error)
        acceptor.bind(endpoint, error);
    if (!error)
        acceptor.listen(asio::socket_base::max_listen_connections, error);
    if (error)
        return std::unexpected(error);
    return acceptor;
}

} // namespace

std::expected<tcp::acceptor, std::string> bind_loopback_listener(const asio::any_io_executor& executor,
                                                                 std::span<const std::uint16_t> preferred) {
    for (const std::uint16_t port : preferred) {
        if (auto bound = bind_at(executor, port))
            return std::move(*bound);
    }
    // Port 0 lets the system pick, so the real number must be read from the listener's local
    // endpoint.
    auto chosen = bind_at(executor, 0);
    if (!chosen)
        return std::unexpected(chosen.error().message());
    return std::move(*chosen);
}

} // namespace ulo::mcp_http
