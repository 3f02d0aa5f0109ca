#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace ulo {

// Documents handed to the application and not yet taken by the interface.
class PendingOpen {
  public:
    explicit PendingOpen(std::vector<std::string> initial = {}) : paths_(std::move(initial)) {}

    void append(const std::vector<std::string>& paths);
    // Returns the list and leaves it empty.
    std::vector<std::string> take();

  private:
    std::mutex mutex_;
    std::vector<std::string> paths_;
};

// The `.ulo` documents among command-line arguments: options and other extensions (compared
// without regard to case) are skipped, and so are paths that do not resolve. The rest come back
// as canonical absolute paths in argument order.
std::vector<std::string> argv_documents(const std::vector<std::string>& args);

} // namespace ulo
