// The page reports the host events it listens to: plugin:event|listen {event} -> the listener's
// id, plugin:event|unlisten {event, eventId}. Events reach the page through its one entry point
// either way; the record tells the host whether the page waits for one.

#include "shell/shell_services.hpp"

namespace ulo::shell {

void register_event_service(Dispatcher& dispatcher, ShellServices& services) {
    using Reply = std::shared_ptr<platform::Reply>;
    EventListeners& listeners = services.listeners();
    dispatcher.add(service_call_name("event", "listen"),
                   [&listeners](const CommandArgs& args, const Reply& reply) {
                       auto values = extract(args, Text{"event"});
                       if (!values)
                           return reply->reject(values.error());
                       const std::string& event = std::get<0>(*values);
                       if (event.empty())
                           return reply->reject(args.invalid("event", "an event name must not be empty"));
                       reply->resolve(listeners.listen(event));
                   });
    dispatcher.add(service_call_name("event", "unlisten"),
                   [&listeners](const CommandArgs& args, const Reply& reply) {
                       auto values = extract(args, Text{"event"}, U64{"eventId"});
                       if (!values)
                           return reply->reject(values.error());
                       const auto& [event, id] = *values;
                       listeners.unlisten(event, id);
                       reply->resolve(nullptr);
                   });
}

} // namespace ulo::shell
