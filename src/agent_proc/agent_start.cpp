/*
 * Starts an agent for a conversation in stages, each of which can end the start with a message.
 * The request is checked first, then the program is located, the tool server's port read and the
 * child spawned with a piped input. Only then is the child entered in the shared table under a
 * fresh serial, and the output tasks start last, because they rely on that entry to report the
 * end.
 */
#include "agent_start.hpp"

#include "agent_proc/agent_command_lines.hpp"
#include "agent_proc/agent_output_tasks.hpp"
#include "agent_proc/cli_command.hpp"
#include "agent_proc/cli_lookup.hpp"
#include "base/os_error.hpp"

#include <fcntl.h>
#include <filesystem>

namespace ulo::agent_proc {
namespace {

namespace asio = boost::asio;

bool is_running(AgentProcState& processes, const std::string& conversation_id) {
    const std::lock_guard lock(processes.mutex);
    return processes.procs.contains(conversation_id);
}

// The error_code overload does not throw when the temporary directory is missing or unusable; /tmp
// is used instead.
std::string temporary_folder() {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    return error ? std::string("/tmp") : folder.string();
}

} // namespace

asio::awaitable<std::expected<void, std::string>> agent_start(AgentContext context,
                                                              AgentStartRequest request) {
    if (request.model && !is_valid_model_name(*request.model))
        co_return std::unexpected("invalid model name");
    // An early answer that spares the look-up and the spawn. It reserves nothing, since the lock
    // is released on return, so the check is repeated at registration.
    if (is_running(context.processes, request.conversation_id))
        co_return std::unexpected("conversation already running");
    const std::string name = request.engine.value_or("claude");
    const std::optional<Engine> engine = engine_named(name);
    if (!engine)
        co_return std::unexpected("unknown engine: " + name);
    const auto path = co_await resolve_cli(name, request.cli_path_override, context.page_writable);
    if (!path)
        co_return std::unexpected(cli_refusal_text(name, path.error()));
    const std::optional<std::uint16_t> port = context.tool_server_port();
    if (!port)
        co_return std::unexpected("MCP server is not running");

    // Codex learns the document and the model through its own protocol, not its command line.
    ProcessDescription description = cli_command(*path);
    description.arguments = *engine == Engine::claude
                                ? claude_arguments(*port, request.document_id, request.model)
                                : codex_arguments(*port);
    description.working_folder = temporary_folder();
    auto spawned = spawn_child(context.executor, description, StandardInput::pipe);
    if (!spawned)
        co_return std::unexpected("failed to start " + name + ": " + os_error_text(spawned.error()));
    if (!spawned->stdin_pipe)
        co_return std::unexpected("no stdin");

    auto writer = std::make_shared<StdinWriter>(std::move(*spawned->stdin_pipe));
    auto tail = std::make_shared<StderrTail>();
    // Zero means not registered: next_serial starts at 1, so a registered process gets a non-zero
    // serial.
    std::uint64_t serial = 0;
    {
        const std::lock_guard lock(context.processes.mutex);
        // Another start of the same conversation may have registered while this one looked for
        // the program; the first one keeps the conversation.
        if (!context.processes.procs.contains(request.conversation_id)) {
            serial = context.processes.next_serial++;
            context.processes.procs.emplace(request.conversation_id,
                                            ProcHandle{spawned->child, StdinSender(writer), serial});
        }
    }
    // The losing start ends its own child and waits for it, so no zombie remains. This happens
    // outside the lock, which must not be held across a co_await.
    if (serial == 0) {
        writer->close_sending();
        spawned->child->kill();
        co_await spawned->child->wait_for_exit();
        co_return std::unexpected("conversation already running");
    }
    // Duplicated before the next call moves the stream away. The stdout task polls this copy for a
    // hang-up even after the stderr task has closed its own.
    OwnedFd stderr_watch(::fcntl(spawned->stderr_pipe.native_handle(), F_DUPFD_CLOEXEC, 0));
    start_stderr_task(context, std::move(spawned->stderr_pipe), tail);
    // If this ran before registration, output that ended at once would find no entry to take, and
    // the exit would go unreported.
    start_stdout_task(context, request.conversation_id, serial, std::move(spawned->stdout_pipe), tail,
                      std::move(stderr_watch));
    co_return std::expected<void, std::string>{};
}

} // namespace ulo::agent_proc
