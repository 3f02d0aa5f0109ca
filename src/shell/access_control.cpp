/*
 * Decides whether a shell-service call may run by looking its full name up in two tables, refusals
 * first and permissions second, each matched against the calling window and origin. A name found
 * in neither table is refused.
 */
#include "access_control.hpp"

#include "lib/dispatcher.hpp"

#include <algorithm>

namespace ulo::shell {
namespace {

constexpr std::string_view service_prefix = "plugin:";

// One matching record is enough; a record without windows matches nobody.
bool grants(const std::vector<ServiceGrant>& records, const CallSource& source) {
    return std::ranges::any_of(records, [&](const ServiceGrant& grant) {
        return (source.local || !grant.local_origin_only) &&
               std::ranges::find(grant.windows, source.window) != grant.windows.end();
    });
}

} // namespace

std::string not_allowed_by_acl(std::string_view name) {
    return "Command " + std::string(name) + " not allowed by ACL";
}

bool AccessControl::is_service_call(std::string_view name) {
    return name.starts_with(service_prefix);
}

// Needs a name that passes is_service_call: the prefix is cut by length alone, and substr throws
// on a shorter name.
std::optional<std::string> AccessControl::refusal(std::string_view name, const CallSource& source) const {
    // A call must name a service and one of its commands.
    const std::string_view rest = name.substr(service_prefix.size());
    const auto bar = rest.find('|');
    // "plugin:a|b" passes with the bar at 1; "plugin:|b" and "plugin:a|" fail for an empty half.
    if (bar == std::string_view::npos || bar == 0 || bar + 1 == rest.size())
        return command_not_found(name);
    if (const auto refused = grants_.refused.find(name);
        refused != grants_.refused.end() && grants(refused->second, source))
        return not_allowed_by_acl(name);
    const auto allowed = grants_.allowed.find(name);
    if (allowed == grants_.allowed.end() || !grants(allowed->second, source))
        return not_allowed_by_acl(name);
    return std::nullopt;
}

} // namespace ulo::shell
