#pragma once

#include "agent_proc/captured_run.hpp"

#include <boost/asio/awaitable.hpp>
#include <expected>
#include <functional>
#include <optional>
#include <string>

namespace ulo::agent_proc {

// Whether page commands can put a file at a path: a program there may have been written by the
// page, so it is never run on the page's word.
using PageWritable = std::function<bool(const std::string& path)>;

enum class CliRefusal {
    not_found,              // no such program, or not one the user may run
    in_page_writable_place, // the chosen program lies where the page can write
};

// Where the agent program `name` is: the user's chosen path when one is given (any text, the empty
// one included; it must be an absolute path to an executable regular file outside every place the
// page can write, and there is no search then), else the login shell's answer. Either is then run
// the same way (`cli_command`).
boost::asio::awaitable<std::expected<std::string, CliRefusal>>
resolve_cli(std::string name, std::optional<std::string> override_path, PageWritable page_writable);

// What the user reads when the program cannot be used: "{name} CLI not found", or why the chosen
// one is not run.
std::string cli_refusal_text(const std::string& name, const std::optional<std::string>& override_path,
                             CliRefusal refusal);

// Asks the user's login shell ($SHELL, else /bin/sh) where `name` is, so that the search path of
// the user's own shell set-up applies. The name goes to the shell as an argument, never as part of
// its command text. The trimmed answer must be the path of an existing file-system entry.
boost::asio::awaitable<std::optional<std::string>>
login_shell_which(std::string name, std::chrono::milliseconds limit = probe_time_limit);

} // namespace ulo::agent_proc
