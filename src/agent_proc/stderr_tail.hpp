#pragma once

#include "base/asio_prelude.hpp"

#include <boost/asio/awaitable.hpp>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>

namespace ulo::agent_proc {

// The last lines an agent wrote to its standard error, told to the user when it fails.
class StderrTail {
  public:
    static constexpr std::size_t kept_lines = 10;

    // Keeps the line and drops the oldest beyond `kept_lines`.
    void append(std::string line);

    // The lines held now, joined with "\n" (no final line end).
    std::string joined() const;

    // The stream has ended: no line follows.
    void end();
    // Resumes the caller once the stream has ended. One waiter at a time.
    boost::asio::awaitable<void> ended();

  private:
    mutable std::mutex mutex_;
    std::deque<std::string> lines_;
    bool ended_ = false;
    std::move_only_function<void()> resume_;
};

} // namespace ulo::agent_proc
