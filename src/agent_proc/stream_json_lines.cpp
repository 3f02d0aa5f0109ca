/*
 * Builds JSON messages for an agent's input, each compact enough to be sent as one line, and the
 * random ids that interrupt requests carry.
 */
#include "stream_json_lines.hpp"

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <random>

namespace ulo::agent_proc {
namespace {

std::string compact(const nlohmann::json& value) {
    // Indent -1 puts no line breaks between elements, and those inside strings are escaped.
    // Invalid UTF-8 is replaced, where the default handler would throw.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace

std::string stream_json_user_message(std::string_view text) {
    const nlohmann::json message = {
        {"message", {{"content", {{{"text", text}, {"type", "text"}}}}, {"role", "user"}}},
        {"type", "user"},
    };
    return compact(message);
}

std::string stream_json_interrupt_request() {
    const nlohmann::json request = {
        {"request", {{"subtype", "interrupt"}}},
        {"request_id", random_uuid_v4()},
        {"type", "control_request"},
    };
    return compact(request);
}

std::string random_uuid_v4() {
    std::random_device source;
    std::array<std::uint8_t, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        // Four 32-bit draws fill the 16 bytes, lowest byte first.
        const std::uint32_t word = source();
        for (std::size_t k = 0; k < 4; ++k)
            bytes[i + k] = static_cast<std::uint8_t>(word >> (8 * k));
    }
    // A byte 0xE7 becomes 0x47, so the third group starts with 4; the next line makes the fourth
    // start with 8, 9, a or b.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
    constexpr std::string_view digits = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text += '-';
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0x0F];
    }
    return text;
}

} // namespace ulo::agent_proc
