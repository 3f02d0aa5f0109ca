#pragma once

#include "config/granted_services.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace ulo::shell {

// Where a call comes from.
struct CallSource {
    std::string window; // the label of the calling window
    bool local = false; // the application's own page, served from the embedded assets
};

// Judges every shell-service call ("plugin:{service}|{command}") against the compiled-in grant
// before it runs. Before the grant is applied, nothing is allowed.
class AccessControl {
  public:
    AccessControl() = default;
    explicit AccessControl(GrantedServices grants) : grants_(std::move(grants)) {}

    // True for a name of the shell-service form; other names belong to the host's own commands.
    static bool is_service_call(std::string_view name);

    // The refusal message for a call that may not run, or none when it may.
    std::optional<std::string> refusal(std::string_view name, const CallSource& source) const;

  private:
    GrantedServices grants_;
};

std::string not_allowed_by_acl(std::string_view name);

} // namespace ulo::shell
