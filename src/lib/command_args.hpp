#pragma once

#include <cstdint>
#include <expected>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace ulo {

// The argument object of one command call, read key by key. Every failure is the full message the
// page receives: "invalid args `{key}` for command `{command}`: {reason}".
class CommandArgs {
  public:
    CommandArgs(std::string command, nlohmann::json payload);

    const std::string& command() const { return command_; }

    // The value under `key`; nothing when absent or when the payload is not an object.
    const nlohmann::json* find(std::string_view key) const;

    std::string missing(std::string_view key) const;
    std::string invalid(std::string_view key, const std::string& reason) const;

  private:
    std::string command_;
    nlohmann::json payload_;
};

// Argument kinds. Each reads one key and fails with the message of its first problem.
struct Text {
    std::string_view key;
    using value_type = std::string;
    std::expected<value_type, std::string> read(const CommandArgs& args) const;
};

struct OptionalText {
    std::string_view key;
    using value_type = std::optional<std::string>;
    std::expected<value_type, std::string> read(const CommandArgs& args) const;
};

struct OptionalBool {
    std::string_view key;
    using value_type = std::optional<bool>;
    std::expected<value_type, std::string> read(const CommandArgs& args) const;
};

struct I32 {
    std::string_view key;
    using value_type = std::int32_t;
    std::expected<value_type, std::string> read(const CommandArgs& args) const;
};

struct U64 {
    std::string_view key;
    using value_type = std::uint64_t;
    std::expected<value_type, std::string> read(const CommandArgs& args) const;
};

struct OptionalU64 {
    std::string_view key;
    using value_type = std::optional<std::uint64_t>;
    std::expected<value_type, std::string> read(const CommandArgs& args) const;
};

// A byte buffer, sent as base64 text.
struct Bytes {
    std::string_view key;
    using value_type = std::vector<std::uint8_t>;
    std::expected<value_type, std::string> read(const CommandArgs& args) const;
};

struct AnyJson {
    std::string_view key;
    using value_type = nlohmann::json;
    std::expected<value_type, std::string> read(const CommandArgs& args) const;
};

// Reads the arguments in the given order and stops at the first failure.
template <class... Specs>
std::expected<std::tuple<typename Specs::value_type...>, std::string> extract(const CommandArgs& args,
                                                                              Specs... specs) {
    std::optional<std::string> failure;
    const auto one = [&](const auto& argument) {
        using Value = typename std::remove_cvref_t<decltype(argument)>::value_type;
        if (failure)
            return Value{};
        auto read = argument.read(args);
        if (!read) {
            failure = std::move(read.error());
            return Value{};
        }
        return std::move(*read);
    };
    // A braced list evaluates its elements from left to right.
    std::tuple<typename Specs::value_type...> values{one(specs)...};
    if (failure)
        return std::unexpected(std::move(*failure));
    return values;
}

// How a JSON value is named in a type-mismatch message ("string \"x\"", "integer `5`", "map", ...).
std::string describe_json_value(const nlohmann::json& value);

} // namespace ulo
