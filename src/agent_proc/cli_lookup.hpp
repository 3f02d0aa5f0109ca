#pragma once

#include "agent_proc/captured_run.hpp"
#include "agent_proc/program_trust.hpp"

#include <boost/asio/awaitable.hpp>
#include <expected>
#include <optional>
#include <string>

namespace ulo::agent_proc {

// Why the agent program is not run: nothing was found (`program` none), or the program found or
// chosen and what speaks against it.
struct CliRefusal {
    ProgramDistrust reason = ProgramDistrust::not_runnable;
    std::optional<std::string> program;
};

// Where the agent program `name` is: the user's chosen path when one is given (any text, the empty
// one included; there is no search then), else the first program of that name on the search paths
// (`search_program`). Either is judged the same way (`distrust_of_program`) and then run the same
// way (`cli_command`).
boost::asio::awaitable<std::expected<std::string, CliRefusal>>
resolve_cli(std::string name, std::optional<std::string> override_path, PageWritable page_writable);

// What the user reads when the program cannot be used: "{name} CLI not found", or why the program
// found or chosen is not run.
std::string cli_refusal_text(const std::string& name, const CliRefusal& refusal);

// The first runnable file named `name` in the folders of the user's login shell's search path
// ($SHELL, else /bin/sh, so that the user's own shell set-up applies), then in those of the
// editor's own: a login profile may set the path anew and leave out what the editor was started
// with. Only absolute folders count; an empty or relative entry would make the answer depend on
// whatever folder the program happens to be run from. The shell is only asked for its path, so
// the name never reaches it.
boost::asio::awaitable<std::optional<std::string>>
search_program(std::string name, std::chrono::milliseconds limit = probe_time_limit);

} // namespace ulo::agent_proc
