#pragma once

#include <cstddef>
#include <deque>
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

  private:
    mutable std::mutex mutex_;
    std::deque<std::string> lines_;
};

} // namespace ulo::agent_proc
