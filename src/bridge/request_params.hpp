#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace ulo::bridge {

// A request's params on their way into the page. A tool call's arguments of many megabytes may
// stay the JSON text they came in (checked by a full reader first, never read into objects), so
// that they are neither built into objects, copied stage by stage nor written out again: `value`
// then lacks "args", which `args_text` holds. The text belongs to the request's body, which
// outlives the forwarding's first step, where the page's payload is written.
struct RequestParams {
    nlohmann::json value = nlohmann::json::object();
    std::string_view args_text;

    RequestParams() = default;
    RequestParams(nlohmann::json params) : value(std::move(params)) {} // NOLINT: a value stands for itself
    RequestParams(nlohmann::json params, std::string_view args) : value(std::move(params)), args_text(args) {}

    // The params as one value, the arguments read from their text when they travel as text.
    operator nlohmann::json() const; // NOLINT: code that takes a value reads them so

    // Appends the params' JSON text, the arguments' text as it came.
    void append_text(std::string& out) const;
};

} // namespace ulo::bridge
