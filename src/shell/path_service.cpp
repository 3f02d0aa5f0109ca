// plugin:path|resolve_directory {directory}: the absolute path of a well-known folder. Only the
// home folder is offered ("home"): the page builds the path of its settings file from it.

#include "shell/shell_services.hpp"

namespace ulo::shell {

void register_path_service(Dispatcher& dispatcher, ShellServices& services) {
    dispatcher.add(service_call_name("path", "resolve_directory"),
                   [&services](const CommandArgs& args, const std::shared_ptr<platform::Reply>& reply) {
                       auto values = extract(args, Text{"directory"});
                       if (!values)
                           return reply->reject(values.error());
                       const std::string& directory = std::get<0>(*values);
                       if (directory != "home")
                           return reply->reject(args.invalid("directory", "unknown directory " + directory +
                                                                              ", expected home"));
                       if (services.home().empty())
                           return reply->reject("cannot resolve home dir");
                       reply->resolve(services.home());
                   });
}

} // namespace ulo::shell
