/*
 * Finds a call's handler by name in one map and runs it on the calling thread or as a runtime
 * task. Both ways go through `run_guarded`, which turns an exception into a rejected reply.
 */
#include "dispatcher.hpp"

namespace ulo {

std::string command_not_found(std::string_view name) {
    return "Command " + std::string(name) + " not found";
}

namespace {

// No failure inside a command may escape into the event loop or a worker thread.
void run_guarded(const Dispatcher::Handler& handler, const platform::CommandCall& call) {
    try {
        handler(CommandArgs(call.name, call.args), call.reply);
    } catch (const std::exception& error) {
        call.reply->reject(error.what());
    } catch (...) {
        call.reply->reject("command " + call.name + " failed");
    }
}

} // namespace

void Dispatcher::add(std::string name, Handler handler) {
    // Registering a name again replaces the earlier handler together with its async flag.
    handlers_.insert_or_assign(std::move(name), Entry{std::move(handler), false});
}

void Dispatcher::add_async(std::string name, Handler handler) {
    handlers_.insert_or_assign(std::move(name), Entry{std::move(handler), true});
}

bool Dispatcher::dispatch(const platform::CommandCall& call) const {
    const auto it = handlers_.find(call.name);
    if (it == handlers_.end())
        return false;
    // The task may start after this function has returned, so the lambda holds its own copies of
    // the handler and the call.
    if (it->second.async && runtime_ != nullptr)
        runtime_->spawn([handler = it->second.handler, call] { run_guarded(handler, call); });
    else
        run_guarded(it->second.handler, call);
    // True means a handler was found, even if it rejected the call.
    return true;
}

void Dispatcher::handle(const platform::CommandCall& call) const {
    if (!dispatch(call))
        call.reply->reject(command_not_found(call.name));
}

} // namespace ulo
