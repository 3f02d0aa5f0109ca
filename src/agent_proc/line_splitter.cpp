/*
 * Carries an unfinished line from one chunk to the next in a capped buffer.
 */
#include "line_splitter.hpp"

#include "base/utf8_lossy.hpp"

#include <algorithm>

namespace ulo::agent_proc {

std::vector<std::string> LineSplitter::feed(std::string_view bytes) {
    std::vector<std::string> lines;
    for (;;) {
        const auto end = bytes.find('\n');
        if (end == std::string_view::npos)
            break;
        keep(bytes.substr(0, end));
        // Tested on the joined line, so "ab\r" followed by "\n" in the next chunk still gives
        // "ab".
        if (pending_.ends_with('\r'))
            pending_.pop_back();
        lines.push_back(utf8_lossy(pending_));
        pending_.clear();
        bytes.remove_prefix(end + 1);
    }
    keep(bytes);
    return lines;
}

void LineSplitter::keep(std::string_view bytes) {
    // With a limit of 8 and 6 bytes pending, 2 more fit; a full buffer gives 0.
    const std::size_t room = max_line_bytes_ - std::min(max_line_bytes_, pending_.size());
    pending_.append(bytes.substr(0, room));
}

std::optional<std::string> LineSplitter::finish() {
    if (pending_.empty())
        return std::nullopt;
    std::string last = utf8_lossy(pending_);
    pending_.clear();
    return last;
}

} // namespace ulo::agent_proc
