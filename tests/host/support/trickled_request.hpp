#pragma once

#include "loopback_connection.hpp"

#include <chrono>
#include <stop_token>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <vector>

namespace ulo::testing {

// Sends the head of a request to every connection one byte at a time, never finishing it, as a
// client does that means to hold a server's connections.
class TrickledRequest {
  public:
    explicit TrickledRequest(const std::vector<LoopbackConnection>& connections) {
        std::vector<int> descriptors;
        for (const auto& connection : connections)
            descriptors.push_back(connection.descriptor());
        sender_ = std::jthread([descriptors](const std::stop_token& stop) {
            const std::string head = "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Trickle: ";
            for (std::size_t at = 0; !stop.stop_requested(); ++at) {
                const char byte = at < head.size() ? head[at] : 'a';
                for (const int fd : descriptors)
                    ::send(fd, &byte, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
    }

  private:
    std::jthread sender_;
};

// How many of `connections` the server has closed by `deadline`.
inline int closed_by_server_by(std::vector<LoopbackConnection>& connections,
                               std::chrono::steady_clock::time_point deadline) {
    int closed = 0;
    for (auto& connection : connections)
        closed += connection.closed_by_server_within(deadline - std::chrono::steady_clock::now()) ? 1 : 0;
    return closed;
}

} // namespace ulo::testing
