#include "peer_user.hpp"

#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#if defined(__linux__)
#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#endif

namespace ulo::bridge {
namespace {

namespace ip = boost::asio::ip;

// One end as the kernel prints it: each 32-bit word of the address in the machine's own byte order
// as 8 hex digits, a colon and the port as 4 hex digits. IPv4 ends are looked for in the IPv6 table
// in their mapped form (::ffff:a.b.c.d), which is how a dual-stack client's socket is listed.
template <std::size_t Size> std::string address_words(const std::array<unsigned char, Size>& bytes) {
    std::string text;
    for (std::size_t offset = 0; offset < Size; offset += 4) {
        std::uint32_t word = 0;
        std::memcpy(&word, bytes.data() + offset, 4);
        char hex[9];
        std::snprintf(hex, sizeof hex, "%08X", word);
        text += hex;
    }
    return text;
}

std::string table_end(const ip::tcp::endpoint& end, SocketTable kind) {
    ip::address address = end.address();
    std::string words;
    if (kind == SocketTable::tcp6) {
        const ip::address_v6 v6 =
            address.is_v4() ? ip::make_address_v6(ip::v4_mapped, address.to_v4()) : address.to_v6();
        words = address_words(v6.to_bytes());
    } else {
        if (!address.is_v4())
            return {};
        words = address_words(address.to_v4().to_bytes());
    }
    char port[6];
    std::snprintf(port, sizeof port, "%04X", static_cast<unsigned>(end.port()));
    return words + ":" + port;
}

template <class Number> std::optional<Number> number_in(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<std::string> read_table(const char* path) {
    std::ifstream file(path);
    if (!file)
        return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

#if defined(__linux__)

enum class Asked { found, no_such_socket, cannot_ask };

struct DiagAnswer {
    Asked asked = Asked::cannot_ask;
    uid_t owner = 0;
};

// Asks the kernel's socket table for the one TCP socket bound to `socket_end` and connected to
// `connected_to`, through the socket-diagnostics netlink interface: a direct look-up of that
// socket, where reading /proc/net/tcp walks the whole table.
DiagAnswer ask_socket_table(const ip::tcp::endpoint& socket_end, const ip::tcp::endpoint& connected_to,
                            int family) {
    const int fd = ::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG);
    if (fd < 0)
        return {};
    struct Request {
        nlmsghdr header;
        inet_diag_req_v2 body;
    } request{};
    request.header.nlmsg_len = sizeof request;
    request.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
    request.header.nlmsg_flags = NLM_F_REQUEST;
    request.body.sdiag_family = static_cast<__u8>(family);
    request.body.sdiag_protocol = IPPROTO_TCP;
    request.body.idiag_states = ~0u;
    request.body.id.idiag_sport = htons(socket_end.port());
    request.body.id.idiag_dport = htons(connected_to.port());
    request.body.id.idiag_cookie[0] = INET_DIAG_NOCOOKIE;
    request.body.id.idiag_cookie[1] = INET_DIAG_NOCOOKIE;
    const auto put_address = [family](const ip::address& address, __be32(&words)[4]) {
        if (family == AF_INET) {
            const auto bytes = address.to_v4().to_bytes();
            std::memcpy(words, bytes.data(), bytes.size());
        } else {
            const auto v6 =
                address.is_v4() ? ip::make_address_v6(ip::v4_mapped, address.to_v4()) : address.to_v6();
            const auto bytes = v6.to_bytes();
            std::memcpy(words, bytes.data(), bytes.size());
        }
    };
    put_address(socket_end.address(), request.body.id.idiag_src);
    put_address(connected_to.address(), request.body.id.idiag_dst);

    // The kernel answers at once; the limit only keeps a broken answer from holding the server.
    const timeval limit{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    sockaddr_nl kernel{};
    kernel.nl_family = AF_NETLINK;
    DiagAnswer answer;
    if (::sendto(fd, &request, sizeof request, 0, reinterpret_cast<const sockaddr*>(&kernel),
                 sizeof kernel) == static_cast<ssize_t>(sizeof request)) {
        alignas(nlmsghdr) char buffer[8192];
        const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
        const auto* message = reinterpret_cast<const nlmsghdr*>(buffer);
        if (got > 0 && NLMSG_OK(message, static_cast<unsigned>(got))) {
            if (message->nlmsg_type == NLMSG_ERROR && message->nlmsg_len >= NLMSG_LENGTH(sizeof(nlmsgerr))) {
                const auto* error = static_cast<const nlmsgerr*>(NLMSG_DATA(message));
                answer.asked = error->error == -ENOENT ? Asked::no_such_socket : Asked::cannot_ask;
            } else if (message->nlmsg_type == SOCK_DIAG_BY_FAMILY &&
                       message->nlmsg_len >= NLMSG_LENGTH(sizeof(inet_diag_msg))) {
                const auto* found = static_cast<const inet_diag_msg*>(NLMSG_DATA(message));
                // A socket that no process holds any more (inode 0) names nobody.
                answer = found->idiag_inode != 0 ? DiagAnswer{Asked::found, found->idiag_uid}
                                                 : DiagAnswer{Asked::no_such_socket, 0};
            }
        }
    }
    ::close(fd);
    return answer;
}

#endif

} // namespace

std::optional<uid_t> socket_owner_in_table(std::string_view table, SocketTable kind,
                                           const ip::tcp::endpoint& socket_end,
                                           const ip::tcp::endpoint& connected_to) {
    const std::string local = table_end(socket_end, kind);
    const std::string remote = table_end(connected_to, kind);
    if (local.empty() || remote.empty())
        return std::nullopt;
    std::istringstream lines{std::string(table)};
    std::string line;
    std::getline(lines, line); // the column names
    while (std::getline(lines, line)) {
        // sl local_address rem_address st tx_queue:rx_queue tr:tm->when retrnsmt uid timeout inode …
        std::istringstream fields(line);
        std::vector<std::string> field;
        for (std::string word; field.size() < 10 && fields >> word;)
            field.push_back(std::move(word));
        if (field.size() < 10 || field[1] != local || field[2] != remote)
            continue;
        const auto uid = number_in<uid_t>(field[7]);
        const auto inode = number_in<unsigned long>(field[9]);
        if (!uid || !inode || *inode == 0)
            return std::nullopt;
        return uid;
    }
    return std::nullopt;
}

std::optional<uid_t> loopback_peer_user(const ip::tcp::endpoint& remote, const ip::tcp::endpoint& local) {
    if constexpr (!platform_names_peer_user)
        return std::nullopt;
#if defined(__linux__)
    // The peer's socket is bound to our remote end and connected to our local one; a client socket
    // of either family is looked for. Once the socket-diagnostics interface has found a socket, its
    // "no such socket" is believed; until then (a kernel without it answers the same) the tables
    // in /proc are read too.
    static std::atomic<bool> diagnostics_answer{false};
    bool none_anywhere = true;
    for (const int family : {AF_INET, AF_INET6}) {
        const DiagAnswer answer = ask_socket_table(remote, local, family);
        if (answer.asked == Asked::found) {
            diagnostics_answer = true;
            return answer.owner;
        }
        none_anywhere = none_anywhere && answer.asked == Asked::no_such_socket;
    }
    if (none_anywhere && diagnostics_answer)
        return std::nullopt;
#endif
    return peer_user_in_proc_tables(remote, local);
}

std::optional<uid_t> peer_user_in_proc_tables(const ip::tcp::endpoint& remote,
                                              const ip::tcp::endpoint& local) {
    for (const auto& [path, kind] :
         {std::pair{"/proc/net/tcp", SocketTable::tcp}, std::pair{"/proc/net/tcp6", SocketTable::tcp6}}) {
        if (const auto table = read_table(path))
            if (auto owner = socket_owner_in_table(*table, kind, remote, local))
                return owner;
    }
    return std::nullopt;
}

PeerFilter own_user_only(PeerUserLookup lookup) {
    if constexpr (!platform_names_peer_user)
        return [](const ip::tcp::endpoint&, const ip::tcp::endpoint&) { return true; };
    return [lookup = std::move(lookup), us = ::geteuid()](const ip::tcp::endpoint& remote,
                                                          const ip::tcp::endpoint& local) {
        const std::optional<uid_t> peer = lookup(remote, local);
        return peer && *peer == us;
    };
}

} // namespace ulo::bridge
