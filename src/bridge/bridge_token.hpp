#pragma once

#include <expected>
#include <string>
#include <string_view>

namespace ulo::bridge {

// A fresh secret for one run of the bridge: a random version-4 UUID as 32 lowercase hex digits.
std::expected<std::string, std::string> make_bridge_token();

// Equal texts, compared in a time that does not depend on where they differ.
bool constant_time_equal(std::string_view a, std::string_view b);

// Whether the query of a request target carries "token={token}" as one of its "&"-separated
// parameters, exactly (no decoding, letter case matters).
bool query_carries_token(std::string_view target, std::string_view token);

} // namespace ulo::bridge
