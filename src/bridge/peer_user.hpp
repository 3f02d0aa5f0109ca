#pragma once

#include "base/asio_prelude.hpp"

#include <boost/asio/ip/tcp.hpp>
#include <functional>
#include <optional>
#include <string_view>
#include <sys/types.h>

namespace ulo::bridge {

// Who is on the other end of a loopback TCP connection. A TCP socket carries no credentials, but on
// Linux the kernel's socket table lists every socket with its addresses, its owner's user id and
// its inode: the peer's socket is the one whose local address is the connection's remote end and
// whose remote address is the connection's local end. It is asked for that one socket through the
// socket-diagnostics netlink interface, and read whole from /proc/net/tcp and /proc/net/tcp6 where
// that interface does not answer.

// The user owning the peer's socket of the connection from `remote` to `local` (as the server sees
// them), or nothing when the table has no such row (the peer went away, or the table cannot be
// read). Always nothing on a platform that offers no such table.
std::optional<uid_t> loopback_peer_user(const boost::asio::ip::tcp::endpoint& remote,
                                        const boost::asio::ip::tcp::endpoint& local);

// The same, from the whole tables in /proc/net/tcp and /proc/net/tcp6.
std::optional<uid_t> peer_user_in_proc_tables(const boost::asio::ip::tcp::endpoint& remote,
                                              const boost::asio::ip::tcp::endpoint& local);

enum class SocketTable { tcp, tcp6 };

// The owner in the text of one table (the form of /proc/net/tcp or /proc/net/tcp6) of the socket
// bound to `socket_end` and connected to `connected_to`. A row of a socket that no process holds any
// more (inode 0) names nobody.
std::optional<uid_t> socket_owner_in_table(std::string_view table, SocketTable kind,
                                           const boost::asio::ip::tcp::endpoint& socket_end,
                                           const boost::asio::ip::tcp::endpoint& connected_to);

// Decides whether a connection may be served, from its remote and local ends.
using PeerFilter = std::function<bool(const boost::asio::ip::tcp::endpoint& remote,
                                      const boost::asio::ip::tcp::endpoint& local)>;

using PeerUserLookup = std::function<std::optional<uid_t>(const boost::asio::ip::tcp::endpoint& remote,
                                                          const boost::asio::ip::tcp::endpoint& local)>;

// Lets through only connections whose peer runs as this process's user; `lookup` finds the peer's
// user (the kernel's table unless a test gives another), and a peer it cannot find is refused.
// Where the platform keeps no such table (`platform_names_peer_user` false), every peer is let
// through.
PeerFilter own_user_only(PeerUserLookup lookup = loopback_peer_user);

#if defined(__linux__)
inline constexpr bool platform_names_peer_user = true;
#else
inline constexpr bool platform_names_peer_user = false;
#endif

// What a refused peer reads.
inline constexpr std::string_view other_user_refusal = "forbidden: the editor answers its own user only";

} // namespace ulo::bridge
