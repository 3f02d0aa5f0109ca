/*
 * Holds one descriptor, or -1 for none, and hands it on by move or `release`.
 */
#pragma once

#include <unistd.h>
#include <utility>

namespace ulo::agent_proc {

// A file descriptor owned alone, closed with its owner.
class OwnedFd {
  public:
    OwnedFd() = default;
    explicit OwnedFd(int fd) : fd_(fd) {}
    ~OwnedFd() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    OwnedFd(OwnedFd&& other) noexcept : fd_(other.release()) {}
    OwnedFd& operator=(OwnedFd&& other) noexcept {
        // The descriptor held before passes to `other` and is closed when that is destroyed.
        std::swap(fd_, other.fd_);
        return *this;
    }

    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

  private:
    int fd_ = -1;
};

} // namespace ulo::agent_proc
