#include "json_rpc.hpp"

#include "base/outside_json.hpp"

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
    auto parsed = parse_outside_json(body);
    if (!parsed)
        co_return rpc_error(nullptr, parse_error, "parse error: " + parsed.error());
    const nlohmann::json& request = *parsed;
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
    const nlohmann::json params = request.contains("params") ? request["params"] : nlohmann::json::object();

    if (method.empty())
        co_return rpc_error(std::move(id), invalid_request, "missing method");
    if (method == "initialize")
        co_return rpc_result(std::move(id), initialize_result(params, server_version));
    if (method == "ping")
        co_return rpc_result(std::move(id), nlohmann::json::object());

    if (method == "tools/list") {
        auto tools = unwrap_envelope(co_await forward("listTools", nlohmann::json::object()));
        if (!tools)
            co_return rpc_error(std::move(id), internal_error, std::move(tools.error()));
        co_return rpc_result(std::move(id), {{"tools", std::move(*tools)}});
    }

    if (method == "tools/call") {
        const auto name = params.find("name");
        if (name == params.end() || !name->is_string())
            co_return rpc_error(std::move(id), invalid_params, "params.name (tool name) is required");
        const auto arguments = params.find("arguments");
        nlohmann::json call = {{"args", arguments == params.end() ? nlohmann::json::object() : *arguments},
                               {"name", *name}};
        auto result = unwrap_envelope(co_await forward("callTool", std::move(call)));
        if (!result) {
            const int code = names_unknown_tool(result.error()) ? invalid_params : internal_error;
            co_return rpc_error(std::move(id), code, std::move(result.error()));
        }
        co_return rpc_result(std::move(id), std::move(*result));
    }

    co_return rpc_error(std::move(id), method_not_found, "method not found: " + method);
}

} // namespace ulo::mcp_http
