/*
 * Cuts a Host or Origin value down to its bare host and compares that with three fixed spellings,
 * and checks header text byte by byte.
 */
#include "local_host.hpp"

#include <algorithm>
#include <string>

namespace ulo {

bool is_local_host(std::string_view value) {
    if (const auto scheme = value.find("://"); scheme != std::string_view::npos)
        value.remove_prefix(scheme + 3);
    value = value.substr(0, value.find('/'));
    std::string_view host;
    // An IPv6 host holds colons itself, so its brackets mark its end: "[::1]:8080" gives "::1". A
    // bare "::1" is cut at its first colon, leaves an empty host and is refused.
    if (value.starts_with('[')) {
        value.remove_prefix(1);
        host = value.substr(0, value.find(']'));
    } else {
        host = value.substr(0, value.find(':'));
    }
    if (host.empty())
        return false;
    std::string lower(host);
    std::ranges::transform(lower, lower.begin(),
                           [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    return lower == "localhost" || lower == "127.0.0.1" || lower == "::1";
}

bool is_visible_ascii(std::string_view value) {
    return std::ranges::all_of(value, [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte == '\t' || (byte >= 32 && byte <= 126);
    });
}

} // namespace ulo
