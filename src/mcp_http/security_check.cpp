/*
 * Judges a request by its headers alone, each check returning nothing to pass or a view of a
 * string literal, which stays valid after the call.
 */
#include "security_check.hpp"

#include "base/local_host.hpp"

#include <algorithm>
#include <cctype>

namespace ulo::mcp_http {

std::optional<std::string_view> security_check(std::optional<std::string_view> host,
                                               std::optional<std::string_view> origin) {
    // A missing Host is refused, while a missing Origin passes below.
    if (!host || !is_visible_ascii(*host) || !is_local_host(*host))
        return "host header must be local";
    if (origin && (!is_visible_ascii(*origin) || !is_local_host(*origin)))
        return "origin not allowed";
    return std::nullopt;
}

std::optional<std::string_view> json_content_refusal(std::optional<std::string_view> content_type) {
    constexpr std::string_view refusal = "content type must be application/json";
    if (!content_type)
        return refusal;
    // Without a ';' the whole value is kept; "Application/JSON ; charset=utf-8" becomes
    // "Application/JSON " and loses its trailing space below.
    std::string_view media = content_type->substr(0, content_type->find(';'));
    while (!media.empty() && (media.front() == ' ' || media.front() == '\t'))
        media.remove_prefix(1);
    while (!media.empty() && (media.back() == ' ' || media.back() == '\t'))
        media.remove_suffix(1);
    constexpr std::string_view json = "application/json";
    // Only the header's side is lowered, since `json` already is; the cast matters because tolower
    // is undefined for negative values other than EOF.
    const bool is_json = media.size() == json.size() && std::ranges::equal(media, json, [](char a, char b) {
                             return std::tolower(static_cast<unsigned char>(a)) == b;
                         });
    return is_json ? std::nullopt : std::optional(refusal);
}

} // namespace ulo::mcp_http
