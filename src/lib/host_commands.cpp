/*
 * Wires the page's commands to the subsystems behind them. The three batch commands are defined
 * here; the others come from one registration function per group, each handed the parts of the
 * shared state, shell or app it works on. The batch handlers keep a reference to the batch state,
 * so that state must outlive them.
 */
#include "host_commands.hpp"

#include "lib/agent_server.hpp"
#include "lib/clipboard_commands.hpp"
#include "lib/deep_link.hpp"
#include "lib/file_commands.hpp"
#include "lib/file_read_urls.hpp"
#include "lib/file_streams.hpp"
#include "lib/open_with.hpp"
#include "lib/palette_download.hpp"
#include "lib/style_files.hpp"
#include "lib/window_system_commands.hpp"

namespace ulo {
namespace {

// A failed `extract` returns right after rejecting, so the batch state is not touched on bad
// arguments and the reply is not answered twice.
void register_batch_commands(Dispatcher& dispatcher, batch::BatchState& batch) {
    dispatcher.add("batch_args", [&batch](const CommandArgs&, const std::shared_ptr<platform::Reply>& reply) {
        // Taking over comes before the answer, so it has happened by the time the page reads the
        // arguments. Without batch arguments nothing is taken over, and the reply still carries
        // what `batch_args` returns.
        if (batch.args())
            batch.take_over();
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

void register_host_commands(Dispatcher& dispatcher, HostState& state, AppHandle& app,
                            shell::ShellServices& shell) {
    register_batch_commands(dispatcher, state.batch);
    register_open_with_commands(dispatcher, state.pending_open);
    register_file_commands(dispatcher, shell.scope());
    // The streams get the same `state.batch` that serves `batch_write_file` and `batch_finish`, so
    // streamed and one-call batch writes go through one object.
    register_file_stream_commands(dispatcher, state.file_streams, shell.scope(), state.batch);
    register_file_read_url_commands(dispatcher, shell.scope(), state.file_read_urls);
    register_clipboard_commands(dispatcher, shell.scope(), app);
    register_window_system_commands(dispatcher, app);
    register_palette_download(dispatcher);
    register_agent_server_commands(dispatcher, state);
    register_style_file_command(dispatcher);
    register_deep_link_command(dispatcher, &platform::open_uri_with_desktop);
}

} // namespace ulo
