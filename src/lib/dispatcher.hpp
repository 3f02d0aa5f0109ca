#pragma once

#include "base/base64.hpp"
#include "command_args.hpp"
#include "lib/async_runtime.hpp"
#include "platform/platform.hpp"

#include <expected>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace ulo {

// Routes the page's command calls by exact name to the subsystem that owns each command.
class Dispatcher {
  public:
    // A handler settles the reply exactly once: inline, or later from a task it starts.
    using Handler =
        std::function<void(const CommandArgs& args, const std::shared_ptr<platform::Reply>& reply)>;

    // Asynchronous commands run on this runtime; without one they run inline.
    explicit Dispatcher(AsyncRuntime* runtime = nullptr) : runtime_(runtime) {}

    // A command that completes inside the dispatch.
    void add(std::string name, Handler handler);
    // A command whose whole call (argument reading included) moves into one task on the runtime;
    // the dispatch returns at once.
    void add_async(std::string name, Handler handler);

    // False when the name is none of the registered commands; the call is then left to the caller.
    bool dispatch(const platform::CommandCall& call) const;

    // Dispatches, and rejects a call the dispatcher declines the way the shell does.
    void handle(const platform::CommandCall& call) const;

  private:
    struct Entry {
        Handler handler;
        bool async = false;
    };
    std::map<std::string, Entry, std::less<>> handlers_;
    AsyncRuntime* runtime_;
};

std::string command_not_found(std::string_view name);

// Settles a reply with a command's result or its one failure message.
template <class T> void settle(platform::Reply& reply, std::expected<T, std::string> result) {
    if (result)
        reply.resolve(nlohmann::ordered_json(std::move(*result)));
    else
        reply.reject(std::move(result.error()));
}

// Byte results go back as base64 text, like byte arguments come in.
inline void settle(platform::Reply& reply, std::expected<std::vector<std::uint8_t>, std::string> result) {
    if (result)
        reply.resolve(encode_base64(*result));
    else
        reply.reject(std::move(result.error()));
}

} // namespace ulo
