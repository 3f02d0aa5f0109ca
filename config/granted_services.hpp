#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ulo {

// Who may make one shell-service call: only the application's own page (never a remote address),
// from one of the named windows.
struct ServiceGrant {
    bool local_origin_only = true;
    std::vector<std::string> windows;
};

// One entry of the file-access scope. "$HOME" stands for the user's home folder.
struct ScopePattern {
    enum class Reach { itself, children, everything_below };
    std::string path;
    Reach reach = Reach::itself;
};

// The shell services the interface may call, keyed by the call's full name
// ("plugin:{service}|{command}"), and the files the file-access service may touch at start.
struct GrantedServices {
    std::map<std::string, std::vector<ServiceGrant>, std::less<>> allowed;
    std::map<std::string, std::vector<ServiceGrant>, std::less<>> refused;
    std::vector<ScopePattern> file_scope;
    std::vector<ScopePattern> file_scope_refused;
};

// The full name of a shell-service call.
std::string service_call_name(std::string_view service, std::string_view command);

// The compiled-in grant of the application.
GrantedServices granted_services(std::string_view window_label);

} // namespace ulo
