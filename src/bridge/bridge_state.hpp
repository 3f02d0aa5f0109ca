#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

namespace ulo::bridge {

// Requests forwarded to the interface and waiting for its answer, by request id.
struct BridgeState {
    using ReplySlot = std::function<void(nlohmann::json response)>;

    std::mutex mutex;
    std::map<std::uint64_t, ReplySlot> pending;
    std::atomic<std::uint64_t> next_id{1};

    // Whether the page has its request listener in place. Until it says so, requests are held
    // here unsent (by id, so they go out in the order they came) and still count against their
    // own answer wait, each as the JSON text of its payload. Guarded by `mutex`.
    bool page_listening = false;
    std::map<std::uint64_t, std::string> unsent;

    // Requests the page has begun to work on, with the bytes of document that work goes through
    // (for a save, the document's size). Guarded by `mutex`.
    std::map<std::uint64_t, std::uint64_t> started;
};

} // namespace ulo::bridge
