/*
 * Keeps the ids of the listeners for each event and tells the event's watcher when the first one
 * arrives or the last one goes. Each change is made under the mutex, and notify runs after its
 * release, so a watcher may call back into this object without a deadlock.
 */
#include "event_listeners.hpp"

namespace ulo::shell {

std::uint64_t EventListeners::listen(const std::string& event) {
    std::uint64_t id = 0;
    bool first = false;
    {
        std::lock_guard lock(mutex_);
        id = next_id_++;
        auto& ids = listeners_[event];
        first = ids.empty();
        ids.insert(id);
    }
    if (first)
        notify({{event, true}});
    return id;
}

void EventListeners::unlisten(const std::string& event, std::uint64_t id) {
    bool last = false;
    {
        std::lock_guard lock(mutex_);
        const auto it = listeners_.find(event);
        if (it == listeners_.end())
            return;
        // Empty sets are not kept, so a set found empty after this erase has just lost its last
        // listener.
        it->second.erase(id);
        if (it->second.empty()) {
            listeners_.erase(it);
            last = true;
        }
    }
    if (last)
        notify({{event, false}});
}

bool EventListeners::listening(std::string_view event) const {
    std::lock_guard lock(mutex_);
    return listeners_.contains(event);
}

void EventListeners::clear() {
    std::vector<std::pair<std::string, bool>> changes;
    {
        std::lock_guard lock(mutex_);
        for (const auto& [event, ids] : listeners_)
            changes.emplace_back(event, false);
        listeners_.clear();
    }
    notify(changes);
}

void EventListeners::watch(const std::string& event, std::function<void(bool listening)> on_change) {
    std::lock_guard lock(mutex_);
    watchers_.insert_or_assign(event, std::move(on_change));
}

void EventListeners::notify(const std::vector<std::pair<std::string, bool>>& changes) const {
    for (const auto& [event, listening] : changes) {
        std::function<void(bool)> watcher;
        {
            std::lock_guard lock(mutex_);
            const auto it = watchers_.find(event);
            if (it == watchers_.end())
                continue;
            // The copy lets the watcher run unlocked and keeps it alive if watch replaces it
            // meanwhile.
            watcher = it->second;
        }
        watcher(listening);
    }
}

} // namespace ulo::shell
