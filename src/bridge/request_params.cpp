/*
 * Writes a request's params as one JSON value or as text, putting back arguments that travel as
 * separate text.
 */
#include "request_params.hpp"

namespace ulo::bridge {
namespace {

std::string dump(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace

RequestParams::operator nlohmann::json() const {
    if (args_text.empty())
        return value;
    nlohmann::json whole = value;
    whole["args"] = nlohmann::json::parse(args_text);
    return whole;
}

void RequestParams::append_text(std::string& out) const {
    if (args_text.empty() || !value.is_object()) {
        out += dump(value);
        return;
    }
    const std::string rest = dump(value);
    out.reserve(out.size() + args_text.size() + rest.size() + 10);
    out += "{\"args\":";
    out += args_text;
    // `rest` begins with its own brace, so it is cut before joining: args [1] and rest {"a":2}
    // give {"args":[1],"a":2}.
    if (rest == "{}")
        out += '}';
    else
        out.append(",").append(std::string_view(rest).substr(1));
}

} // namespace ulo::bridge
