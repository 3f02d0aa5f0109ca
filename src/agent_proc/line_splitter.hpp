#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ulo::agent_proc {

// Cuts a byte stream into lines as it arrives. A line ends at "\n", a "\r" just before it is
// dropped, and a last line without a line end still counts. Lines are text: invalid UTF-8 is
// replaced rather than ending the stream, so a child never blocks on a pipe nobody reads.
class LineSplitter {
  public:
    // The lines that `bytes` completes, in order.
    std::vector<std::string> feed(std::string_view bytes);

    // At the end of the stream: the last line when it had no line end.
    std::optional<std::string> finish();

  private:
    std::string pending_;
};

} // namespace ulo::agent_proc
