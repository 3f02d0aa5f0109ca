// plugin:updater|{check, download, download_and_install, install}. This build carries no update
// feed and no signing key, so there is nothing to check and nothing is ever installed; every call
// says so.

#include "shell/shell_services.hpp"

namespace ulo::shell {

inline constexpr std::string_view no_update_feed = "no update feed is configured for this build";

void register_updater_service(Dispatcher& dispatcher) {
    for (const char* command : {"check", "download", "download_and_install", "install"})
        dispatcher.add(service_call_name("updater", command),
                       [](const CommandArgs&, const std::shared_ptr<platform::Reply>& reply) {
                           reply->reject(std::string(no_update_feed));
                       });
}

} // namespace ulo::shell
