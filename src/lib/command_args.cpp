/*
 * Reads typed arguments out of a command's JSON payload and words the failure when one does not
 * fit. Each argument kind looks its key up through `CommandArgs::find`, checks the JSON type and
 * wraps the reason with `invalid` or `missing`. The helpers at the top produce the reason, quoting
 * the offending value through `describe_json_value`. Nothing is coerced between types, so text
 * holding digits is not a number.
 */
#include "command_args.hpp"

#include "base/base64.hpp"

#include <charconv>
#include <cmath>
#include <limits>

namespace ulo {
namespace {

// A text shown the way a debug print quotes it.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
                char code[16];
                std::snprintf(code, sizeof code, "\\u{%x}",
                              static_cast<unsigned>(static_cast<unsigned char>(c)));
                out += code;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

// Shortest form that reads back, always with a fraction or an exponent.
std::string float_text(double value) {
    // Handled first because these values print without a point or an exponent and would otherwise
    // end up as "inf.0".
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "inf" : "-inf";
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, error == std::errc{} ? end : buffer);
    // `to_chars` writes 1e30 as "1e+30"; dropping the plus gives "1e30". Negative exponents keep
    // their sign.
    if (const auto plus = text.find("e+"); plus != std::string::npos)
        text.erase(plus + 1, 1);
    // A whole number such as 5.0 is printed as "5", so the fraction is put back to tell it from an
    // integer.
    if (text.find_first_of(".e") == std::string::npos)
        text += ".0";
    return text;
}

std::string invalid_type(const nlohmann::json& value, std::string_view expected) {
    return "invalid type: " + describe_json_value(value) + ", expected " + std::string(expected);
}

// For a value of the right type that is out of range, such as "invalid value: integer `-1`,
// expected u64".
std::string invalid_value(const nlohmann::json& value, std::string_view expected) {
    return "invalid value: " + describe_json_value(value) + ", expected " + std::string(expected);
}

// An integer of the given range, with the reason text of its first problem.
template <class Int>
std::expected<Int, std::string> integer(const nlohmann::json& value, std::string_view name) {
    // Must come before the signed test, because `is_number_integer` is also true for unsigned
    // values. A float matches neither branch, so even 5.0 is refused as an invalid type.
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        // For i32 the limit is 2147483647, so 2147483648 is refused here before the cast could
        // change it.
        if (v > static_cast<std::uint64_t>(std::numeric_limits<Int>::max()))
            return std::unexpected(invalid_value(value, name));
        return static_cast<Int>(v);
    }
    if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        // The `v > 0` test guards the unsigned cast: -5 would turn into 18446744073709551611 and
        // look too large for i32. For u64 the minimum is 0, so every negative number fails the
        // first test.
        if (v < static_cast<std::int64_t>(std::numeric_limits<Int>::min()) ||
            (v > 0 &&
             static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(std::numeric_limits<Int>::max())))
            return std::unexpected(invalid_value(value, name));
        return static_cast<Int>(v);
    }
    return std::unexpected(invalid_type(value, name));
}

} // namespace

std::string describe_json_value(const nlohmann::json& value) {
    switch (value.type()) {
    case nlohmann::json::value_t::string:
        return "string " + quoted(value.get<std::string>());
    case nlohmann::json::value_t::boolean:
        return std::string("boolean `") + (value.get<bool>() ? "true" : "false") + "`";
    case nlohmann::json::value_t::number_unsigned:
        return "integer `" + std::to_string(value.get<std::uint64_t>()) + "`";
    case nlohmann::json::value_t::number_integer:
        return "integer `" + std::to_string(value.get<std::int64_t>()) + "`";
    case nlohmann::json::value_t::number_float:
        return "floating point `" + float_text(value.get<double>()) + "`";
    case nlohmann::json::value_t::array:
        return "sequence";
    case nlohmann::json::value_t::object:
        return "map";
    // Covers null, and also the library's binary and discarded kinds.
    default:
        return "null";
    }
}

CommandArgs::CommandArgs(std::string command, nlohmann::json payload)
    : command_(std::move(command)), payload_(std::move(payload)) {}

// The pointer leads into this object's payload, so it must not be kept longer than the object. A
// key holding null is found, which lets callers tell null from absent.
const nlohmann::json* CommandArgs::find(std::string_view key) const {
    if (!payload_.is_object())
        return nullptr;
    const auto it = payload_.find(key);
    return it == payload_.end() ? nullptr : &*it;
}

std::string CommandArgs::invalid(std::string_view key, const std::string& reason) const {
    return "invalid args `" + std::string(key) + "` for command `" + command_ + "`: " + reason;
}

// The command and key appear twice in the result: "invalid args `id` for command `mcp_respond`:
// command mcp_respond missing required key id".
std::string CommandArgs::missing(std::string_view key) const {
    return invalid(key, "command " + command_ + " missing required key " + std::string(key));
}

std::expected<std::string, std::string> Text::read(const CommandArgs& args) const {
    const nlohmann::json* value = args.find(key);
    if (value == nullptr)
        return std::unexpected(args.missing(key));
    // A null value lands here too, and is reported as a wrong type instead of a missing key.
    if (!value->is_string())
        return std::unexpected(args.invalid(key, invalid_type(*value, "a string")));
    return value->get<std::string>();
}

std::expected<std::optional<std::string>, std::string> OptionalText::read(const CommandArgs& args) const {
    const nlohmann::json* value = args.find(key);
    // Absent and null mean the same for the optional kinds. A present value of the wrong type is
    // still an error and does not become empty.
    if (value == nullptr || value->is_null())
        return std::optional<std::string>{};
    if (!value->is_string())
        return std::unexpected(args.invalid(key, invalid_type(*value, "a string")));
    return value->get<std::string>();
}

std::expected<std::optional<bool>, std::string> OptionalBool::read(const CommandArgs& args) const {
    const nlohmann::json* value = args.find(key);
    if (value == nullptr || value->is_null())
        return std::optional<bool>{};
    // Only true and false are accepted; 0, 1 and "true" are refused.
    if (!value->is_boolean())
        return std::unexpected(args.invalid(key, invalid_type(*value, "a boolean")));
    return value->get<bool>();
}

std::expected<std::int32_t, std::string> I32::read(const CommandArgs& args) const {
    const nlohmann::json* value = args.find(key);
    if (value == nullptr)
        return std::unexpected(args.missing(key));
    // The name passed here ends the failure text, as in "expected i32".
    auto number = integer<std::int32_t>(*value, "i32");
    if (!number)
        return std::unexpected(args.invalid(key, number.error()));
    return *number;
}

std::expected<std::uint64_t, std::string> U64::read(const CommandArgs& args) const {
    const nlohmann::json* value = args.find(key);
    if (value == nullptr)
        return std::unexpected(args.missing(key));
    auto number = integer<std::uint64_t>(*value, "u64");
    if (!number)
        return std::unexpected(args.invalid(key, number.error()));
    return *number;
}

std::expected<std::optional<std::uint64_t>, std::string> OptionalU64::read(const CommandArgs& args) const {
    const nlohmann::json* value = args.find(key);
    if (value == nullptr || value->is_null())
        return std::optional<std::uint64_t>{};
    // A bad number fails the whole read, so a caller's fallback applies only to absent or null.
    auto number = integer<std::uint64_t>(*value, "u64");
    if (!number)
        return std::unexpected(args.invalid(key, number.error()));
    return *number;
}

std::expected<std::vector<std::uint8_t>, std::string> Bytes::read(const CommandArgs& args) const {
    const nlohmann::json* value = args.find(key);
    if (value == nullptr)
        return std::unexpected(args.missing(key));
    if (!value->is_string())
        return std::unexpected(args.invalid(key, invalid_type(*value, "base64 text")));
    // The text is decoded by reference, which avoids copying a possibly large buffer first.
    auto bytes = decode_base64(value->get_ref<const std::string&>());
    if (!bytes)
        return std::unexpected(args.invalid(key, "not base64 text"));
    return std::move(*bytes);
}

std::expected<nlohmann::json, std::string> AnyJson::read(const CommandArgs& args) const {
    const nlohmann::json* value = args.find(key);
    if (value == nullptr)
        return std::unexpected(args.missing(key));
    // Any JSON value passes, including null; only an absent key fails. The value is copied because
    // the arguments are read-only.
    return *value;
}

} // namespace ulo
