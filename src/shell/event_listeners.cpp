#include "event_listeners.hpp"

namespace ulo::shell {

std::uint64_t EventListeners::listen(const std::string& event) {
    std::lock_guard lock(mutex_);
    const std::uint64_t id = next_id_++;
    listeners_[event].insert(id);
    return id;
}

void EventListeners::unlisten(const std::string& event, std::uint64_t id) {
    std::lock_guard lock(mutex_);
    const auto it = listeners_.find(event);
    if (it == listeners_.end())
        return;
    it->second.erase(id);
    if (it->second.empty())
        listeners_.erase(it);
}

bool EventListeners::listening(std::string_view event) const {
    std::lock_guard lock(mutex_);
    return listeners_.contains(event);
}

void EventListeners::clear() {
    std::lock_guard lock(mutex_);
    listeners_.clear();
}

} // namespace ulo::shell
