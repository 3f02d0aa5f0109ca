/*
 * Answers one client frame: parses it, forwards its method and parameters and puts the client's id
 * on the reply. Each failure becomes a reply as well.
 */
#include "bridge_frame.hpp"

#include "base/outside_json.hpp"

namespace ulo::bridge {
namespace {

nlohmann::json refusal(std::string error, nlohmann::json id) {
    return {{"error", std::move(error)}, {"id", std::move(id)}, {"ok", false}};
}

nlohmann::json member(const nlohmann::json& frame, const char* key) {
    // A frame such as `[1]` is valid JSON without members; null here lets it end as "missing
    // method".
    if (!frame.is_object())
        return nullptr;
    const auto it = frame.find(key);
    return it == frame.end() ? nlohmann::json(nullptr) : *it;
}

} // namespace

boost::asio::awaitable<nlohmann::json> answer_frame(std::string text, Forward forward) {
    auto frame = parse_outside_json(text);
    if (!frame)
        co_return refusal("invalid JSON: " + frame.error(), nullptr);
    nlohmann::json id = member(*frame, "id");
    const nlohmann::json method = member(*frame, "method");
    if (!method.is_string() || method.get_ref<const std::string&>().empty())
        co_return refusal("missing method", std::move(id));

    // A missing "params" is forwarded as null.
    nlohmann::json answer = co_await forward(method.get<std::string>(), member(*frame, "params"));
    // Checked before the id is set, since assigning a key to an array or a string throws.
    if (!answer.is_object())
        co_return refusal("malformed response from the app", std::move(id));
    answer["id"] = std::move(id);
    co_return answer;
}

} // namespace ulo::bridge
