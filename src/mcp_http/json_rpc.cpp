#include "json_rpc.hpp"

#include "base/json_member_spans.hpp"
#include "base/outside_json.hpp"
#include "base/plain_json_check.hpp"

#include <algorithm>

namespace ulo::mcp_http {
namespace {

constexpr int parse_error = -32700;
constexpr int invalid_request = -32600;
constexpr int method_not_found = -32601;
constexpr int invalid_params = -32602;
constexpr int internal_error = -32603;

// A refused tool name is the caller's mistake, not the page's failure.
bool names_unknown_tool(const std::string& message) {
    return message.size() > 11 && message.starts_with("unknown tool");
}

nlohmann::json initialize_result(const nlohmann::json& params, const std::string& server_version) {
    return {
        {"capabilities", {{"tools", nlohmann::json::object()}}},
        {"instructions", server_instructions},
        {"protocolVersion", negotiate_protocol_version(params)},
        {"serverInfo", {{"name", server_name}, {"version", server_version}}},
    };
}

// Params beyond this size are checked by the full reader but not read into objects unless the
// method needs them so, and a tool call's arguments beyond it go into the page as the text they
// came in: a request of many megabytes is mostly its arguments.
constexpr std::size_t large_text_bytes = 64 * 1024;

// A request as read: its envelope as a value, and its params either in it or, when large, as
// their text (already checked), the envelope holding null in their place.
struct ReadRequest {
    nlohmann::json envelope;
    std::string_view params_text;
};

// The text with its part `part` (a view into it) put back by `replacement`.
std::string with_part_replaced(std::string_view text, std::string_view part, std::string_view replacement) {
    const auto before = static_cast<std::size_t>(part.data() - text.data());
    std::string out;
    out.reserve(text.size() - part.size() + replacement.size());
    out.append(text.substr(0, before)).append(replacement).append(text.substr(before + part.size()));
    return out;
}

// The text of the body's params when they are large and plain JSON, within the nesting a request
// may have (the request itself is its first level).
std::optional<std::string_view> large_params_text(std::string_view body) {
    if (body.size() <= large_text_bytes)
        return std::nullopt;
    const auto members = json_member_spans(body);
    if (!members)
        return std::nullopt;
    const auto params = members->find("params");
    if (params == members->end() || params->second.size() <= large_text_bytes ||
        !is_plain_json(params->second, outside_json_max_depth - 1))
        return std::nullopt;
    return params->second;
}

// Reads the body as `parse_outside_json` does, leaving large params as checked text. Whatever
// the light reading of members cannot settle goes the full reader's way, which words the refusal.
std::expected<ReadRequest, std::string> read_request(std::string_view body) {
    if (const auto params = large_params_text(body)) {
        if (auto envelope = parse_outside_json(with_part_replaced(body, *params, "null")))
            return ReadRequest{std::move(*envelope), *params};
    }
    auto whole = parse_outside_json(body);
    if (!whole)
        return std::unexpected(std::move(whole.error()));
    return ReadRequest{std::move(*whole), {}};
}

// The params of a request as a value: out of the envelope, or read from their text.
nlohmann::json params_value(nlohmann::json& request, std::string_view params_text) {
    if (!params_text.empty())
        return nlohmann::json::parse(params_text);
    const auto params = request.find("params");
    return params == request.end() ? nlohmann::json::object() : std::move(*params);
}

// The params that carry a tool call into the page: {name, args}, the arguments as their text when
// they are large (and the tool opens no file, whose size sets the wait), else as a value. Nothing
// when the call names no tool.
std::optional<bridge::RequestParams> tool_call(nlohmann::json& request, std::string_view params_text) {
    if (!params_text.empty()) {
        const auto members = json_member_spans(params_text);
        if (members) {
            const auto name = members->find("name");
            const auto arguments = members->find("arguments");
            if (name != members->end() && arguments != members->end() &&
                arguments->second.size() > large_text_bytes) {
                nlohmann::json name_value = nlohmann::json::parse(name->second);
                if (name_value.is_string() && name_value != "ulo_open_document")
                    return bridge::RequestParams{nlohmann::json{{"name", std::move(name_value)}},
                                                 arguments->second};
            }
        }
    }
    nlohmann::json params = params_value(request, params_text);
    const auto name = params.find("name");
    if (name == params.end() || !name->is_string())
        return std::nullopt;
    const auto arguments = params.find("arguments");
    nlohmann::json call = {
        {"args", arguments == params.end() ? nlohmann::json::object() : std::move(*arguments)},
        {"name", *name}};
    return bridge::RequestParams{std::move(call)};
}

} // namespace

nlohmann::json rpc_result(nlohmann::json id, nlohmann::json result) {
    return {{"id", std::move(id)}, {"jsonrpc", "2.0"}, {"result", std::move(result)}};
}

nlohmann::json rpc_error(nlohmann::json id, int code, std::string message) {
    return {{"error", {{"code", code}, {"message", std::move(message)}}},
            {"id", std::move(id)},
            {"jsonrpc", "2.0"}};
}

std::string_view negotiate_protocol_version(const nlohmann::json& params) {
    if (params.is_object()) {
        const auto asked = params.find("protocolVersion");
        if (asked != params.end() && asked->is_string()) {
            const auto& text = asked->get_ref<const std::string&>();
            if (const auto it = std::ranges::find(supported_protocol_versions, text);
                it != supported_protocol_versions.end())
                return *it;
        }
    }
    return default_protocol_version;
}

std::expected<nlohmann::json, std::string> unwrap_envelope(const nlohmann::json& answer) {
    if (!answer.is_object())
        return std::unexpected("malformed response from the app");
    if (const auto ok = answer.find("ok"); ok != answer.end() && ok->is_boolean() && ok->get<bool>()) {
        const auto result = answer.find("result");
        return result == answer.end() ? nlohmann::json(nullptr) : *result;
    }
    if (const auto error = answer.find("error"); error != answer.end() && error->is_string())
        return std::unexpected(error->get<std::string>());
    return std::unexpected("malformed response from the app");
}

boost::asio::awaitable<std::optional<nlohmann::json>> answer_post(std::string body, bridge::Forward forward,
                                                                  std::string server_version) {
    auto read = read_request(body);
    if (!read)
        co_return rpc_error(nullptr, parse_error, "parse error: " + read.error());
    nlohmann::json& request = read->envelope;
    if (request.is_array())
        co_return rpc_error(nullptr, invalid_request, "batching is not supported");

    // A body without an id is a notification, whatever else it holds, and one with a result or an
    // error but no method is the client's response to a request of ours: neither is answered.
    if (!request.is_object() || !request.contains("id"))
        co_return std::nullopt;
    if (!request.contains("method") && (request.contains("result") || request.contains("error")))
        co_return std::nullopt;
    nlohmann::json id = request["id"];
    const auto method_member = request.find("method");
    const std::string method =
        method_member != request.end() && method_member->is_string() ? method_member->get<std::string>() : "";

    if (method.empty())
        co_return rpc_error(std::move(id), invalid_request, "missing method");
    if (method == "initialize")
        co_return rpc_result(std::move(id),
                             initialize_result(params_value(request, read->params_text), server_version));
    if (method == "ping")
        co_return rpc_result(std::move(id), nlohmann::json::object());

    if (method == "tools/list") {
        auto tools = unwrap_envelope(co_await forward("listTools", nlohmann::json::object()));
        if (!tools)
            co_return rpc_error(std::move(id), internal_error, std::move(tools.error()));
        co_return rpc_result(std::move(id), {{"tools", std::move(*tools)}});
    }

    if (method == "tools/call") {
        auto call = tool_call(request, read->params_text);
        if (!call)
            co_return rpc_error(std::move(id), invalid_params, "params.name (tool name) is required");
        auto result = unwrap_envelope(co_await forward("callTool", std::move(*call)));
        if (!result) {
            const int code = names_unknown_tool(result.error()) ? invalid_params : internal_error;
            co_return rpc_error(std::move(id), code, std::move(result.error()));
        }
        co_return rpc_result(std::move(id), std::move(*result));
    }

    co_return rpc_error(std::move(id), method_not_found, "method not found: " + method);
}

} // namespace ulo::mcp_http
