#include "host_commands.hpp"

#include "lib/agent_server.hpp"

namespace ulo {
namespace {

void register_batch_commands(Dispatcher& dispatcher, batch::BatchState& batch) {
    dispatcher.add("batch_args", [&batch](const CommandArgs&, const std::shared_ptr<platform::Reply>& reply) {
        reply->resolve(batch.batch_args());
    });
    dispatcher.add("batch_write_file",
                   [&batch](const CommandArgs& args, const std::shared_ptr<platform::Reply>& reply) {
                       auto values = extract(args, Text{"root"}, Text{"rel"}, Bytes{"bytes"});
                       if (!values)
                           return reply->reject(values.error());
                       const auto& [root, rel, bytes] = *values;
                       settle(*reply, batch.write_file(root, rel, bytes));
                   });
    dispatcher.add("batch_finish",
                   [&batch](const CommandArgs& args, const std::shared_ptr<platform::Reply>& reply) {
                       auto values = extract(args, I32{"code"}, Text{"out"}, Text{"err"});
                       if (!values)
                           return reply->reject(values.error());
                       const auto& [code, out, err] = *values;
                       batch.finish(code, out, err);
                       reply->resolve(nullptr);
                   });
}

} // namespace

void register_host_commands(Dispatcher& dispatcher, HostState& state, AppHandle& app) {
    register_batch_commands(dispatcher, state.batch);
    register_agent_server_commands(dispatcher, state, app);
}

} // namespace ulo
