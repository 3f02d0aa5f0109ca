/*
 * Builds the JSON payloads of the agent events; ordered_json keeps insertion order, so keys are
 * serialized in the order written here.
 */
#include "agent_events.hpp"

namespace ulo::agent_proc {

nlohmann::ordered_json agent_line_payload(const std::string& conversation_id, const std::string& line) {
    return {{"conversationId", conversation_id}, {"line", line}};
}

nlohmann::ordered_json agent_error_payload(const std::string& conversation_id, const std::string& message) {
    return {{"conversationId", conversation_id}, {"message", message}};
}

nlohmann::ordered_json agent_exit_payload(std::optional<int> code, const std::string& conversation_id) {
    // The key goes in as null first, so a known code replaces it in place; without one it stays
    // null.
    nlohmann::ordered_json payload = {{"code", nullptr}, {"conversationId", conversation_id}};
    if (code)
        payload["code"] = *code;
    return payload;
}

} // namespace ulo::agent_proc
