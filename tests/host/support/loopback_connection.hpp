#pragma once

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <netinet/in.h>
#include <optional>
#include <poll.h>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace ulo::testing {

// An HTTP answer as it came over the wire.
struct HttpAnswer {
    int status = 0;
    std::string head; // status line and header fields
    std::string body;
};

// A plain TCP client of a server on 127.0.0.1 whose every read has a time limit, so that a server
// that does not answer fails the test instead of hanging it.
class LoopbackConnection {
  public:
    using Duration = std::chrono::steady_clock::duration;

    // Nothing when the connection cannot be made (the process may be out of descriptors).
    static std::optional<LoopbackConnection> open(std::uint16_t port) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return std::nullopt;
        LoopbackConnection connection(fd);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
            return std::nullopt;
        return connection;
    }

    LoopbackConnection(LoopbackConnection&& other) noexcept
        : fd_(std::exchange(other.fd_, -1)), pending_(std::move(other.pending_)) {}
    LoopbackConnection& operator=(LoopbackConnection&& other) noexcept {
        std::swap(fd_, other.fd_);
        std::swap(pending_, other.pending_);
        return *this;
    }
    ~LoopbackConnection() {
        if (fd_ >= 0)
            ::close(fd_);
    }

    // False when the server has closed the connection.
    bool send(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent < 0 && errno == EINTR)
                continue;
            if (sent <= 0)
                return false;
            bytes.remove_prefix(static_cast<std::size_t>(sent));
        }
        return true;
    }

    // Reads until `wanted` bytes are at hand and takes them; nothing when the connection ends or
    // `limit` passes first.
    std::optional<std::string> receive_exactly(std::size_t wanted, Duration limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (pending_.size() < wanted)
            if (!receive_more(deadline))
                return std::nullopt;
        std::string taken = pending_.substr(0, wanted);
        pending_.erase(0, wanted);
        return taken;
    }

    // Reads until `end` has arrived and takes everything up to and including it.
    std::optional<std::string> receive_through(std::string_view end, Duration limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        std::size_t found = 0;
        while ((found = pending_.find(end)) == std::string::npos)
            if (!receive_more(deadline))
                return std::nullopt;
        std::string taken = pending_.substr(0, found + end.size());
        pending_.erase(0, found + end.size());
        return taken;
    }

    // One HTTP answer with a Content-Length body (or none).
    std::optional<HttpAnswer> receive_http_answer(Duration limit) {
        auto head = receive_through("\r\n\r\n", limit);
        if (!head || !head->starts_with("HTTP/1."))
            return std::nullopt;
        HttpAnswer answer{std::stoi(head->substr(9, 3)), std::move(*head), {}};
        const auto length_at = answer.head.find("Content-Length: ");
        const std::size_t length =
            length_at == std::string::npos ? 0 : std::stoul(answer.head.substr(length_at + 16));
        auto body = receive_exactly(length, limit);
        if (!body)
            return std::nullopt;
        answer.body = std::move(*body);
        return answer;
    }

    // Whether the server ends the connection within `limit`; whatever it still sends is dropped.
    bool closed_by_server_within(Duration limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        for (;;) {
            pending_.clear();
            if (!receive_more(deadline))
                return !timed_out_;
        }
    }

    int descriptor() const { return fd_; }

  private:
    explicit LoopbackConnection(int fd) : fd_(fd) {}

    // Appends what arrives before `deadline`; false when the connection ended or time ran out.
    bool receive_more(std::chrono::steady_clock::time_point deadline) {
        timed_out_ = false;
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                timed_out_ = true;
                return false;
            }
            pollfd ready{fd_, POLLIN, 0};
            const int polled = ::poll(&ready, 1, static_cast<int>(left.count()));
            if (polled < 0 && errno == EINTR)
                continue;
            if (polled == 0)
                continue;
            char chunk[16384];
            const ssize_t got = ::recv(fd_, chunk, sizeof chunk, 0);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                return false; // closed by the server, or reset
            pending_.append(chunk, static_cast<std::size_t>(got));
            return true;
        }
    }

    int fd_ = -1;
    std::string pending_;
    bool timed_out_ = false;
};

} // namespace ulo::testing
