#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ulo::shell {

// The host events the page listens to, as the page reports them through the event service. The
// host delivers every event to the page's one entry point; this record tells it whether anybody
// there is waiting for one (a close request is left to the page only when it listens). A new page
// starts with no listeners. Safe to use from any thread.
class EventListeners {
  public:
    // Registers one listener and returns its id (ids start at 1 and are never reused).
    std::uint64_t listen(const std::string& event);
    // Removes a listener; an unknown id is ignored.
    void unlisten(const std::string& event, std::uint64_t id);
    bool listening(std::string_view event) const;
    // The page was loaded afresh: its listeners are gone.
    void clear();

    // Calls `on_change` whenever the event gains its first listener (true) or loses its last one
    // (false), outside the lock. One watcher per event; set it before the page loads.
    void watch(const std::string& event, std::function<void(bool listening)> on_change);

  private:
    void notify(const std::vector<std::pair<std::string, bool>>& changes) const;

    mutable std::mutex mutex_;
    std::map<std::string, std::set<std::uint64_t>, std::less<>> listeners_;
    std::map<std::string, std::function<void(bool)>, std::less<>> watchers_;
    std::uint64_t next_id_ = 1;
};

} // namespace ulo::shell
