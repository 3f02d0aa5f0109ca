// plugin:window|destroy {label?}: closes the window without asking the page again (the page calls
// it after the user confirmed a close). The label defaults to the one window, "main".

#include "shell/shell_services.hpp"

namespace ulo::shell {

void register_window_service(Dispatcher& dispatcher, AppHandle& app) {
    using Reply = std::shared_ptr<platform::Reply>;
    dispatcher.add(service_call_name("window", "destroy"),
                   [&app](const CommandArgs& args, const Reply& reply) {
                       auto values = extract(args, OptionalText{"label"});
                       if (!values)
                           return reply->reject(values.error());
                       const std::string label = std::get<0>(*values).value_or("main");
                       platform::Application* application = app.get();
                       if (application == nullptr || !application->destroy_window(label))
                           return reply->reject("no window labelled " + label);
                       reply->resolve(nullptr);
                   });
}

} // namespace ulo::shell
