#pragma once

#include "base/asio_prelude.hpp"
#include "bridge/request_forwarding.hpp"

#include <array>
#include <boost/asio/awaitable.hpp>
#include <expected>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace ulo::mcp_http {

// The tool server answers the protocol's housekeeping itself and carries the tool list and every
// tool call into the page. Envelopes list their keys in sorted order.

inline constexpr std::string_view server_name = "uloeditor";
inline constexpr std::array<std::string_view, 3> supported_protocol_versions = {"2024-11-05", "2025-03-26",
                                                                                "2025-06-18"};
inline constexpr std::string_view default_protocol_version = "2025-06-18";
inline constexpr std::string_view server_instructions =
    "Drives the pixel-art document open in the running Ulo Editor app. Call ulo_describe first to aim; "
    "every change lands live in the user's editor and is undoable (Cmd+Z).";

nlohmann::json rpc_result(nlohmann::json id, nlohmann::json result);
nlohmann::json rpc_error(nlohmann::json id, int code, std::string message);

// The version a client asked for when it is one this server speaks, else the default.
std::string_view negotiate_protocol_version(const nlohmann::json& params);

// The page's answer {"ok": true, "result"} as a result, or its error text.
std::expected<nlohmann::json, std::string> unwrap_envelope(const nlohmann::json& answer);

// Handles one POST body. Nothing means a notification or a response from the client, which is
// answered 202 without a body; otherwise the JSON-RPC envelope to send with status 200. Never fails.
boost::asio::awaitable<std::optional<nlohmann::json>> answer_post(std::string body, bridge::Forward forward,
                                                                  std::string server_version);

} // namespace ulo::mcp_http
