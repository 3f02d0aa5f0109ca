// plugin:process|restart: the event loop ends as if the window closed, and start-up then runs the
// program again with the same arguments.

#include "shell/shell_services.hpp"

namespace ulo::shell {

void register_process_service(Dispatcher& dispatcher, ShellServices& services, AppHandle& app) {
    dispatcher.add(service_call_name("process", "restart"),
                   [&services, &app](const CommandArgs&, const std::shared_ptr<platform::Reply>& reply) {
                       platform::Application* application = app.get();
                       if (application == nullptr)
                           return reply->reject("the window is not ready");
                       services.request_restart();
                       reply->resolve(nullptr);
                       application->quit();
                   });
}

} // namespace ulo::shell
