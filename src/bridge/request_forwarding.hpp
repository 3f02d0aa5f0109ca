#pragma once

#include "base/asio_prelude.hpp"
#include "bridge/bridge_state.hpp"
#include "bridge/request_params.hpp"

#include <boost/asio/awaitable.hpp>
#include <chrono>
#include <cstdint>
#include <expected>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace ulo::bridge {

// The documents live in the interface, so every tool call and bridge request is carried into the
// page as the event "mcp:request" {id, method, params, startBy} and answered there with
// `mcp_respond`. A request the host answers as not answered must not take effect later, so the page
// starts it only before `startBy` (milliseconds since the epoch, the first five sixths of its
// wait: the rest leaves time for the page's word that it started) and says so with `mcp_started`;
// otherwise it drops it. A request that started and is not done when its wait ends is answered as
// still running.

inline constexpr std::string_view request_event = "mcp:request";
inline constexpr std::chrono::seconds answer_wait{30};
inline constexpr std::string_view no_answer_text = "the Ulo Editor window did not answer (is it open?)";
inline constexpr std::string_view still_running_text = "still running: its result shows in ulo_describe";

// Hands one request payload, as its JSON text, to the page; the failure text when it cannot be sent.
using RequestEmitter = std::function<std::expected<void, std::string>(std::string payload_json)>;

// What the network front doors call: a method and its params in, the page's answer out.
using Forward =
    std::function<boost::asio::awaitable<nlohmann::json>(std::string method, RequestParams params)>;

// Carries one request into the page and waits for its answer at most `wait`. Never fails: the
// result is the page's answer as it came, or {"error": text, "ok": false} built here when the page
// cannot be reached or does not answer in time.
boost::asio::awaitable<nlohmann::json> forward(BridgeState& state, RequestEmitter emit, std::string method,
                                               RequestParams params,
                                               std::chrono::steady_clock::duration wait = answer_wait);

// The page has begun request `id`, whose work goes through `work_bytes` of document: its wait grows
// by the time that takes (`time_for_document_bytes`). An id that is not waiting is ignored.
void note_started(BridgeState& state, std::uint64_t id, std::uint64_t work_bytes);

// The page's answer to request `id`. An id that is not waiting (answered, timed out or never issued)
// is ignored.
void respond(BridgeState& state, std::uint64_t id, nlohmann::json response);

// The page reports whether its request listener is in place. Requests held while it was not go out
// now, in the order they came.
void set_page_listening(BridgeState& state, const RequestEmitter& emit, bool listening);

} // namespace ulo::bridge
