#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace ulo::agent_proc {

// Delivers one event to the interface; a failure to deliver is not reported.
using EmitEvent = std::function<void(std::string_view event, const nlohmann::ordered_json& payload)>;

inline constexpr std::string_view agent_line_event = "agent:line";
inline constexpr std::string_view agent_error_event = "agent:error";
inline constexpr std::string_view agent_exit_event = "agent:exit";

// The payloads, keys in sorted order.
nlohmann::ordered_json agent_line_payload(const std::string& conversation_id, const std::string& line);
nlohmann::ordered_json agent_error_payload(const std::string& conversation_id, const std::string& message);
nlohmann::ordered_json agent_exit_payload(std::optional<int> code, const std::string& conversation_id);

} // namespace ulo::agent_proc
