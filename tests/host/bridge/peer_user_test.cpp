/*
 * Checks how the owner of the far end of a loopback connection is found and how that answer
 * decides who may connect. Some cases open real sockets and compare the direct look-up with the
 * one that reads the tables in /proc; others feed fixed table text to the row parser, so they need
 * neither a second user nor a live connection. The last step replaces the look-up with a fixed
 * answer to test the filter alone. Throughout, the peer's address comes first and ours second.
 */
#include "../support/loopback_connection.hpp"
#include "../support/other_user_client.hpp"
#include "bridge/peer_user.hpp"

#include <bit>
#include <future>
#include <gtest/gtest.h>

namespace ulo::bridge {
namespace {

namespace ip = boost::asio::ip;
using tcp = ip::tcp;

tcp::endpoint loopback(std::uint16_t port) {
    return {ip::address_v4::loopback(), port};
}

// A listener on 127.0.0.1 that the test accepts from by hand.
struct Listener {
    boost::asio::io_context io;
    // Port 0 lets the kernel choose a free port, which port() reads back. The acceptor is built
    // from io, so io has to be declared before it.
    tcp::acceptor acceptor{io, loopback(0)};
    std::uint16_t port() const { return acceptor.local_endpoint().port(); }
};

// The accepted socket's remote end is the client's own local end, so passing it first selects the
// client's row in the table, not the server's.
std::optional<uid_t> peer_of(const tcp::socket& accepted) {
    return loopback_peer_user(accepted.remote_endpoint(), accepted.local_endpoint());
}

TEST(PeerUser, IsTheOwnerOfTheOtherEndFromTheKernelsTable) {
    Listener listener;
    auto client = testing::LoopbackConnection::open(listener.port());
    ASSERT_TRUE(client);
    // No second thread is needed: the kernel completes the connection in the listen queue before
    // accept() is called.
    const tcp::socket accepted = listener.acceptor.accept();
    EXPECT_EQ(peer_of(accepted), ::geteuid());
    // The whole tables in /proc, read where the direct look-up is not offered, say the same.
    EXPECT_EQ(peer_user_in_proc_tables(accepted.remote_endpoint(), accepted.local_endpoint()), ::geteuid());
    // A connection that does not exist names nobody.
    EXPECT_EQ(loopback_peer_user(loopback(1), loopback(listener.port())), std::nullopt);
    // Nothing is connected from port 1 to the listener, so a match on our port alone would be
    // wrong.
    EXPECT_EQ(peer_user_in_proc_tables(loopback(1), loopback(listener.port())), std::nullopt);
}

TEST(PeerUser, AClientOnAnIpv6SocketIsFoundInTheIpv6Table) {
    Listener listener;
    const int fd = ::socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in6 address{};
    address.sin6_family = AF_INET6;
    address.sin6_port = htons(listener.port());
    // The IPv4-mapped form lets an IPv6 socket reach the IPv4 listener. The client is then listed
    // in the IPv6 table although the accepted socket reports plain IPv4 addresses, so the look-up
    // has to cover both forms.
    ASSERT_EQ(::inet_pton(AF_INET6, "::ffff:127.0.0.1", &address.sin6_addr), 1);
    ASSERT_EQ(::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    const tcp::socket accepted = listener.acceptor.accept();
    EXPECT_EQ(peer_of(accepted), ::geteuid());
    EXPECT_EQ(peer_user_in_proc_tables(accepted.remote_endpoint(), accepted.local_endpoint()), ::geteuid());
    ::close(fd);
}

TEST(PeerUser, IsTheOtherUserWhenAnotherUsersProgramConnects) {
    if (!testing::can_become_other_user())
        GTEST_SKIP() << "only root can run a client as another user; the table tests cover the lookup";
    Listener listener;
    // The client runs on its own thread because accept() below blocks this one. The port is
    // copied, so that thread does not touch the listener.
    auto client = std::async(std::launch::async, [port = listener.port()] {
        return testing::exchange_as_user(testing::other_user, port, "hi");
    });
    tcp::socket accepted = listener.acceptor.accept();
    EXPECT_EQ(peer_of(accepted), testing::other_user);
    EXPECT_EQ(peer_user_in_proc_tables(accepted.remote_endpoint(), accepted.local_endpoint()),
              testing::other_user);
    EXPECT_FALSE(own_user_only()(accepted.remote_endpoint(), accepted.local_endpoint()));
    // Closed before the result is collected, so that a client reading until the connection ends is
    // not left waiting.
    accepted.close();
    EXPECT_TRUE(client.get());
}

// Rows as a little-endian machine prints them: addresses word by word in memory order, ports as
// numbers. Columns: sl local rem st tx:rx tr:when retrnsmt uid timeout inode …
constexpr std::string_view ipv4_table =
    "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode\n"
    "   0: 0100007F:4E22 00000000:0000 0A 00000000:00000000 00:00000000 00000000     0        0 91 1 0 100 0 "
    "0 10 0\n"
    "   1: 0100007F:D431 0100007F:4E22 01 00000000:00000000 00:00000000 00000000  1000        0 123456 1 0 "
    "20 4 30 10 -1\n"
    "   2: 0100007F:D432 0100007F:4E22 06 00000000:00000000 03:00000DA1 00000000     0        0 0 3 0\n";
constexpr std::string_view ipv6_table =
    "  sl  local_address                         remote_address                        st tx_queue rx_queue "
    "tr "
    "tm->when retrnsmt   uid  timeout inode\n"
    "   0: 0000000000000000FFFF00000100007F:D433 0000000000000000FFFF00000100007F:4E22 01 00000000:00000000 "
    "00:00000000 00000000  1001        0 654321 1 0 20 4 30 10 -1\n";

TEST(PeerUser, TableRowsNameTheOwnerOfALiveSocketOnly) {
    if constexpr (std::endian::native != std::endian::little)
        GTEST_SKIP() << "the rows are written as a little-endian machine prints them";
    // In the IPv4 rows D431 is 54321 and D432 is 54322. The second has uid 0 with inode 0, so
    // taking its uid at face value would name root as the owner. Port 54323 appears in the IPv6
    // text alone, and reading that text as the IPv4 kind must find nothing.
    const std::vector<std::tuple<std::string_view, SocketTable, std::uint16_t, std::optional<uid_t>>> cases =
        {
            {ipv4_table, SocketTable::tcp, 54321, 1000},
            // A connection that ended lingers without an owner (inode 0).
            {ipv4_table, SocketTable::tcp, 54322, std::nullopt},
            {ipv4_table, SocketTable::tcp, 54323, std::nullopt},
            {ipv6_table, SocketTable::tcp6, 54323, 1001},
            {ipv6_table, SocketTable::tcp, 54323, std::nullopt},
        };
    for (const auto& [table, kind, port, owner] : cases)
        EXPECT_EQ(socket_owner_in_table(table, kind, loopback(port), loopback(20002)), owner) << port;
    // Only the row of the socket connected to us counts, not the listener on the same address.
    EXPECT_EQ(socket_owner_in_table(ipv4_table, SocketTable::tcp, loopback(20002), loopback(0)),
              std::nullopt);
}

TEST(PeerUser, TheFilterLetsThroughThisUsersProgramsOnly) {
    const auto asked = [](std::optional<uid_t> answer) {
        // The stub ignores both endpoints, so the ports 1 and 2 carry no meaning and the outcome
        // rests on the given answer.
        return own_user_only([answer](const tcp::endpoint&, const tcp::endpoint&) { return answer; })(
            loopback(1), loopback(2));
    };
    EXPECT_TRUE(asked(::geteuid()));
    EXPECT_FALSE(asked(::geteuid() + 1));
    EXPECT_FALSE(asked(std::nullopt)) << "a peer that cannot be found is refused";
}

} // namespace
} // namespace ulo::bridge
