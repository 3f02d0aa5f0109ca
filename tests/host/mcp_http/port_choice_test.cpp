/*
 * Checks that the listener binds to loopback on the first preferred port that is free, and on one
 * the system picks when the preferred ones are in use.
 */
#include "mcp_http/port_choice.hpp"

#include <boost/asio/io_context.hpp>
#include <gtest/gtest.h>

namespace ulo::mcp_http {
namespace {

using boost::asio::ip::tcp;

// A port that was free a moment ago.
std::uint16_t free_port(boost::asio::io_context& context) {
    // Port 0 lets the system choose. The probe closes on return, which releases the port for the
    // caller.
    tcp::acceptor probe(context, tcp::endpoint(boost::asio::ip::address_v4::loopback(), 0));
    return probe.local_endpoint().port();
}

TEST(PortChoice, TakesTheFirstFreePreferredPortElseOneTheSystemChooses) {
    boost::asio::io_context context;
    // Stays open for the whole test, which is what keeps `busy` occupied.
    tcp::acceptor taken(context, tcp::endpoint(boost::asio::ip::address_v4::loopback(), 0));
    const std::uint16_t busy = taken.local_endpoint().port();
    const std::uint16_t free = free_port(context);

    const std::array<std::uint16_t, 2> preferred{busy, free};
    auto listener = bind_loopback_listener(context.get_executor(), preferred);
    ASSERT_TRUE(listener) << listener.error();
    EXPECT_EQ(listener->local_endpoint().port(), free);
    EXPECT_EQ(listener->local_endpoint().address(), boost::asio::ip::address_v4::loopback());

    // The same two ports as before, but `listener` now holds `free`, so it must stay alive for
    // both to be taken.
    const std::array<std::uint16_t, 2> all_taken{busy, free};
    auto fallback = bind_loopback_listener(context.get_executor(), all_taken);
    ASSERT_TRUE(fallback) << fallback.error();
    EXPECT_NE(fallback->local_endpoint().port(), busy);
    EXPECT_NE(fallback->local_endpoint().port(), free);
}

} // namespace
} // namespace ulo::mcp_http
