/*
 * Registers the commands through which the page queries, starts, feeds and ends agent processes.
 * Each handler extracts its named arguments, rejects the reply if that fails, and otherwise passes
 * the work to agent_proc. Status, start and kill run as coroutines on the given executor and
 * settle the reply on completion, while sending and stopping settle it before the handler returns.
 * The coroutine handlers hold copies of one context, whose callbacks reach back into the host
 * state, the app handle and the file scope.
 */
#include "agent_commands.hpp"

#include "agent_proc/agent_control.hpp"
#include "agent_proc/agent_input.hpp"
#include "agent_proc/agent_start.hpp"
#include "agent_proc/agent_status.hpp"

#include <boost/asio/co_spawn.hpp>

namespace ulo {
namespace {

namespace asio = boost::asio;
using Reply = std::shared_ptr<platform::Reply>;

// The callbacks capture `state`, `app` and `scope` by reference, so all three must outlive the
// registered handlers and any coroutine still running with a copy of the context.
agent_proc::AgentContext agent_context(HostState& state, AppHandle& app, const shell::FileScope& scope,
                                       const asio::any_io_executor& runtime) {
    return {
        .processes = state.agents,
        .tool_server_port =
            [&state] {
                // Read under the lock at each call, not once at registration, so a port stored
                // later is still seen.
                const std::lock_guard lock(state.mcp_http.mutex);
                return state.mcp_http.port;
            },
        .emit =
            [&app](std::string_view event, const nlohmann::ordered_json& payload) {
                // Without an application the event is dropped.
                if (platform::Application* application = app.get())
                    application->emit(event, payload);
            },
        .executor = runtime,
        .page_writable = [&scope](const std::string& path) { return scope.page_can_write_at(path); },
        .page_caught_up =
            [&app](std::function<void()> done) {
                // With no application there is no page to wait for; `done` still has to run, or
                // whatever continues from it would never go on.
                if (platform::Application* application = app.get())
                    application->after_page_caught_up(std::move(done));
                else
                    done();
            },
    };
}

// Success resolves with null and a failure rejects with its text. The sending and stopping
// handlers call this directly; agent_start passes it to `settle_task`.
void settle_queued(platform::Reply& reply, std::expected<void, std::string> queued) {
    if (queued)
        reply.resolve(nullptr);
    else
        reply.reject(std::move(queued.error()));
}

// No exception leaves a task; one that escapes a command still settles its call.
template <class Settle> auto settle_task(Reply reply, std::string command, Settle settle) {
    // The returned completion handler owns the reply, which keeps it alive after the command's
    // handler has returned.
    return [reply = std::move(reply), command = std::move(command), settle](std::exception_ptr failure,
                                                                            auto result) {
        // Checked before `result` is touched: after an exception asio passes a default-constructed
        // result, and a default std::expected<void, std::string> would count as success.
        if (failure)
            return reply->reject("command " + command + " failed");
        settle(*reply, std::move(result));
    };
}

} // namespace

void register_agent_process_commands(Dispatcher& dispatcher, HostState& state, AppHandle& app,
                                     const shell::FileScope& scope, const asio::any_io_executor& runtime) {
    const agent_proc::AgentContext context = agent_context(state, app, scope, runtime);

    dispatcher.add_async("agent_status", [context](const CommandArgs& args, const Reply& reply) {
        auto values = extract(args, OptionalText{"cliPathOverride"}, OptionalText{"codexPathOverride"});
        if (!values)
            return reply->reject(values.error());
        auto& [claude, codex] = *values;
        asio::co_spawn(
            context.executor,
            agent_proc::agent_status(std::move(claude), std::move(codex), context.page_writable),
            settle_task(reply, "agent_status", [](platform::Reply& r, nlohmann::ordered_json status) {
                r.resolve(std::move(status));
            }));
    });
    dispatcher.add_async("agent_start", [context](const CommandArgs& args, const Reply& reply) {
        auto values = extract(args, Text{"conversationId"}, OptionalText{"documentId"},
                              OptionalText{"engine"}, OptionalText{"model"}, OptionalText{"cliPathOverride"});
        if (!values)
            return reply->reject(values.error());
        // The bindings match the extract list by position, so an argument added there needs its
        // name at the same place here.
        auto& [conversation_id, document_id, engine, model, cli_path_override] = *values;
        agent_proc::AgentStartRequest request{std::move(conversation_id), std::move(document_id),
                                              std::move(engine), std::move(model),
                                              std::move(cli_path_override)};
        asio::co_spawn(context.executor, agent_proc::agent_start(context, std::move(request)),
                       settle_task(reply, "agent_start", &settle_queued));
    });
    dispatcher.add_async("agent_kill", [context](const CommandArgs& args, const Reply& reply) {
        auto values = extract(args, Text{"conversationId"});
        if (!values)
            return reply->reject(values.error());
        // This coroutine yields no value, so its completion handler takes the exception alone and
        // `settle_task`, which expects a result too, does not fit. The reply resolves once the
        // kill has run to its end.
        asio::co_spawn(context.executor, agent_proc::agent_kill(context, std::get<0>(std::move(*values))),
                       [reply](std::exception_ptr failure) {
                           if (failure)
                               return reply->reject("command agent_kill failed");
                           reply->resolve(nullptr);
                       });
    });

    // From here on the handlers need no executor or callbacks, only the process table, so they
    // capture `state` instead of the context.
    dispatcher.add("agent_send", [&state](const CommandArgs& args, const Reply& reply) {
        auto values = extract(args, Text{"conversationId"}, Text{"text"});
        if (!values)
            return reply->reject(values.error());
        const auto& [conversation_id, text] = *values;
        settle_queued(*reply, agent_proc::agent_send(state.agents, conversation_id, text));
    });
    dispatcher.add("agent_send_raw", [&state](const CommandArgs& args, const Reply& reply) {
        auto values = extract(args, Text{"conversationId"}, Text{"line"});
        if (!values)
            return reply->reject(values.error());
        const auto& [conversation_id, line] = *values;
        settle_queued(*reply, agent_proc::agent_send_raw(state.agents, conversation_id, line));
    });
    dispatcher.add("agent_stop", [&state](const CommandArgs& args, const Reply& reply) {
        auto values = extract(args, Text{"conversationId"});
        if (!values)
            return reply->reject(values.error());
        settle_queued(*reply, agent_proc::agent_stop(state.agents, std::get<0>(*values)));
    });
}

} // namespace ulo
