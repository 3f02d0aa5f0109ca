#include "dispatcher.hpp"

namespace ulo {

std::string command_not_found(std::string_view name) {
    return "Command " + std::string(name) + " not found";
}

void Dispatcher::add(std::string name, Handler handler) {
    handlers_.insert_or_assign(std::move(name), std::move(handler));
}

bool Dispatcher::dispatch(const platform::CommandCall& call) const {
    const auto it = handlers_.find(call.name);
    if (it == handlers_.end())
        return false;
    // No failure inside a command may escape into the web view's event loop.
    try {
        it->second(CommandArgs(call.name, call.args), call.reply);
    } catch (const std::exception& error) {
        call.reply->reject(error.what());
    }
    return true;
}

void Dispatcher::handle(const platform::CommandCall& call) const {
    if (!dispatch(call))
        call.reply->reject(command_not_found(call.name));
}

} // namespace ulo
