#pragma once

#include <arpa/inet.h>
#include <cstdint>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ulo::testing {

// Lowers this process's limit of open descriptors for the life of the object.
class DescriptorLimit {
  public:
    explicit DescriptorLimit(rlim_t soft_limit) {
        if (::getrlimit(RLIMIT_NOFILE, &saved_) != 0)
            throw std::runtime_error("getrlimit failed");
        rlimit lowered = saved_;
        lowered.rlim_cur = soft_limit;
        if (::setrlimit(RLIMIT_NOFILE, &lowered) != 0)
            throw std::runtime_error("setrlimit failed");
    }
    ~DescriptorLimit() { ::setrlimit(RLIMIT_NOFILE, &saved_); }
    DescriptorLimit(const DescriptorLimit&) = delete;
    DescriptorLimit& operator=(const DescriptorLimit&) = delete;

  private:
    rlimit saved_{};
};

// A child process that opens `count` idle connections to a server on 127.0.0.1 and holds them
// until released, so that they use up the server's descriptors and not this process's. The child
// has the descriptor limit this process had when the object was made.
class IdleConnectionsElsewhere {
  public:
    IdleConnectionsElsewhere(std::uint16_t port, int count) {
        int go[2];
        int opened[2];
        if (::pipe(go) != 0 || ::pipe(opened) != 0)
            throw std::runtime_error("pipe failed");
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        child_ = ::fork();
        if (child_ < 0)
            throw std::runtime_error("fork failed");
        if (child_ == 0) {
            // Only calls that are safe after fork in a process with threads.
            ::close(go[1]);
            ::close(opened[0]);
            char signal = 0;
            if (::read(go[0], &signal, 1) != 1)
                ::_exit(1);
            char made = 1;
            for (int i = 0; i < count; ++i) {
                const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
                if (fd < 0 || ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
                    made = 0;
            }
            if (::write(opened[1], &made, 1) != 1)
                ::_exit(1);
            ::read(go[0], &signal, 1); // released, or this process went away
            ::_exit(0);
        }
        ::close(go[0]);
        ::close(opened[1]);
        go_ = go[1];
        opened_ = opened[0];
    }

    ~IdleConnectionsElsewhere() {
        release();
        ::close(opened_);
    }
    IdleConnectionsElsewhere(const IdleConnectionsElsewhere&) = delete;
    IdleConnectionsElsewhere& operator=(const IdleConnectionsElsewhere&) = delete;

    // Opens the connections; true when every one was made.
    bool open() {
        const char signal = 1;
        char made = 0;
        return ::write(go_, &signal, 1) == 1 && ::read(opened_, &made, 1) == 1 && made == 1;
    }

    // Closes every connection: the child ends.
    void release() {
        if (child_ <= 0)
            return;
        ::close(go_);
        ::waitpid(child_, nullptr, 0);
        child_ = 0;
    }

  private:
    pid_t child_ = 0;
    int go_ = -1;
    int opened_ = -1;
};

} // namespace ulo::testing
