#include "stderr_tail.hpp"

namespace ulo::agent_proc {

void StderrTail::append(std::string line) {
    const std::lock_guard lock(mutex_);
    lines_.push_back(std::move(line));
    while (lines_.size() > kept_lines)
        lines_.pop_front();
}

std::string StderrTail::joined() const {
    const std::lock_guard lock(mutex_);
    std::string text;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        if (i > 0)
            text += '\n';
        text += lines_[i];
    }
    return text;
}

} // namespace ulo::agent_proc
