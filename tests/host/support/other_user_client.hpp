#pragma once

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <grp.h>
#include <netinet/in.h>
#include <optional>
#include <poll.h>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ulo::testing {

// A user id that belongs to nobody on the machine, for a process that plays another local user.
inline constexpr uid_t other_user = 4242;

// Whether this process may become another user (it runs as root).
inline bool can_become_other_user() {
    return ::geteuid() == 0;
}

// Sends `request` to 127.0.0.1:`port` from a child process running as `uid` and gives back what
// the server answered until it ended the connection or `limit` passed; nothing when the child could
// not become that user or connect. The child uses only calls that are safe after a fork.
inline std::optional<std::string>
exchange_as_user(uid_t uid, std::uint16_t port, std::string_view request,
                 std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child < 0)
        return std::nullopt;
    if (child == 0) {
        ::close(pipe_ends[0]);
        const int out = pipe_ends[1];
        if (::setgroups(0, nullptr) != 0 || ::setresgid(uid, uid, uid) != 0 ||
            ::setresuid(uid, uid, uid) != 0)
            ::_exit(2);
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (fd < 0 || ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
            ::_exit(3);
        ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
        char chunk[4096];
        for (;;) {
            pollfd ready{fd, POLLIN, 0};
            if (::poll(&ready, 1, static_cast<int>(limit.count())) <= 0)
                break;
            const ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
            if (got <= 0)
                break;
            if (::write(out, chunk, static_cast<std::size_t>(got)) != got)
                break;
        }
        ::_exit(0);
    }
    ::close(pipe_ends[1]);
    std::string answer;
    char chunk[4096];
    for (;;) {
        const ssize_t got = ::read(pipe_ends[0], chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        answer.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(pipe_ends[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return answer;
}

} // namespace ulo::testing
