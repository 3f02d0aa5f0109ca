#include "request_forwarding.hpp"

#include "bridge/answer_wait.hpp"
#include "bridge/one_shot_reply.hpp"

#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <vector>

namespace ulo::bridge {
namespace {

nlohmann::json failure(std::string text) {
    return {{"error", std::move(text)}, {"ok", false}};
}

// Takes request `id` out of the waiting table and the unsent list; true when it was still waiting.
bool withdraw(BridgeState& state, std::uint64_t id) {
    const std::lock_guard lock(state.mutex);
    state.unsent.erase(id);
    state.started.erase(id);
    return state.pending.erase(id) > 0;
}

// The document bytes of request `id`'s work when the page has begun it.
std::optional<std::uint64_t> started_work(BridgeState& state, std::uint64_t id) {
    const std::lock_guard lock(state.mutex);
    const auto it = state.started.find(id);
    return it == state.started.end() ? std::nullopt : std::optional(it->second);
}

std::int64_t milliseconds_since_epoch(std::chrono::system_clock::time_point when) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(when.time_since_epoch()).count();
}

std::string dump(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The payload {id, method, params, startBy} as the page reads it, written once: large arguments
// go in as the text they came in.
std::string payload_text(std::uint64_t id, const std::string& method, const RequestParams& params,
                         std::int64_t start_by) {
    std::string text = "{\"id\":" + std::to_string(id) + ",\"method\":" + dump(method) + ",\"params\":";
    params.append_text(text);
    text.append(",\"startBy\":").append(std::to_string(start_by)).append("}");
    return text;
}

// Sends a request that left the unsent list; a send that fails answers the request at once.
void send(BridgeState& state, const RequestEmitter& emit, std::uint64_t id, std::string payload) {
    auto sent = emit(std::move(payload));
    if (sent)
        return;
    BridgeState::ReplySlot slot;
    {
        const std::lock_guard lock(state.mutex);
        if (auto it = state.pending.find(id); it != state.pending.end()) {
            slot = std::move(it->second);
            state.pending.erase(it);
        }
    }
    if (slot)
        slot(failure("emit failed: " + sent.error()));
}

} // namespace

boost::asio::awaitable<nlohmann::json> forward(BridgeState& state, RequestEmitter emit, std::string method,
                                               RequestParams params,
                                               std::chrono::steady_clock::duration wait) {
    const std::uint64_t id = state.next_id.fetch_add(1);
    auto reply = OneShotReply::create(co_await boost::asio::this_coro::executor);
    const auto start_by = std::chrono::system_clock::now() +
                          std::chrono::duration_cast<std::chrono::system_clock::duration>(wait - wait / 6);
    // Written before the first suspension, while the text of large arguments is certainly alive.
    std::string request = payload_text(id, method, params, milliseconds_since_epoch(start_by));
    params = {};

    bool send_now = false;
    {
        // The slot exists before the request can reach the page, so no answer arrives without one.
        const std::lock_guard lock(state.mutex);
        state.pending.insert_or_assign(
            id, [reply](nlohmann::json response) { reply->deliver(std::move(response)); });
        send_now = state.page_listening;
        if (!send_now)
            state.unsent.emplace(id, std::move(request));
    }
    if (send_now)
        send(state, emit, id, std::move(request));

    auto answer = co_await reply->wait(wait);
    if (!answer) {
        // The page can no longer start it; whether it did decides what the caller is told. A
        // started request also gets the time its work asks for, and an answer that came in the
        // meantime is taken either way.
        const auto work = started_work(state, id);
        answer = co_await reply->wait(work ? time_for_document_bytes(*work) : std::chrono::seconds(0));
        if (!answer && work) {
            withdraw(state, id);
            co_return failure(std::string(still_running_text));
        }
    }
    withdraw(state, id);
    if (!answer)
        co_return failure(std::string(no_answer_text));
    co_return std::move(*answer);
}

void note_started(BridgeState& state, std::uint64_t id, std::uint64_t work_bytes) {
    const std::lock_guard lock(state.mutex);
    if (state.pending.contains(id))
        state.started.insert_or_assign(id, work_bytes);
}

void respond(BridgeState& state, std::uint64_t id, nlohmann::json response) {
    BridgeState::ReplySlot slot;
    {
        const std::lock_guard lock(state.mutex);
        const auto it = state.pending.find(id);
        if (it == state.pending.end())
            return;
        slot = std::move(it->second);
        state.pending.erase(it);
        state.unsent.erase(id);
        state.started.erase(id);
    }
    slot(std::move(response));
}

void set_page_listening(BridgeState& state, const RequestEmitter& emit, bool listening) {
    std::map<std::uint64_t, std::string> held;
    {
        const std::lock_guard lock(state.mutex);
        state.page_listening = listening;
        if (listening)
            held.swap(state.unsent);
    }
    for (auto& [id, request] : held)
        send(state, emit, id, std::move(request));
}

} // namespace ulo::bridge
