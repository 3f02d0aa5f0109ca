#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ulo::agent_proc {

// Cuts a byte stream into lines as it arrives. A line ends at "\n", a "\r" just before it is
// dropped, and a last line without a line end still counts. Lines are text: invalid UTF-8 is
// replaced rather than ending the stream, so a child never blocks on a pipe nobody reads.
// A line keeps at most `max_line_bytes`: the rest of a longer one is read and dropped, so a
// child that writes without line ends costs bounded memory.
class LineSplitter {
  public:
    static constexpr std::size_t default_max_line_bytes = std::size_t{8} << 20;

    explicit LineSplitter(std::size_t max_line_bytes = default_max_line_bytes)
        : max_line_bytes_(max_line_bytes) {}

    // The lines that `bytes` completes, in order.
    std::vector<std::string> feed(std::string_view bytes);

    // At the end of the stream: the last line when it had no line end.
    std::optional<std::string> finish();

  private:
    void keep(std::string_view bytes);

    std::size_t max_line_bytes_;
    std::string pending_;
};

} // namespace ulo::agent_proc
