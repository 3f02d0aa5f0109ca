#pragma once

#include "agent_proc/captured_run.hpp"

#include <boost/asio/awaitable.hpp>
#include <optional>
#include <string>

namespace ulo::agent_proc {

// Where the agent program `name` is: the user's chosen path when one is given (any text, the empty
// one included; it must be an absolute path to an executable regular file, and there is no search
// then), else the login shell's answer. Either is then run the same way (`cli_command`).
boost::asio::awaitable<std::optional<std::string>> resolve_cli(std::string name,
                                                               std::optional<std::string> override_path);

// Asks the user's login shell ($SHELL, else /bin/sh) where `name` is, so that the search path of
// the user's own shell set-up applies. The name goes to the shell as an argument, never as part of
// its command text. The trimmed answer must be the path of an existing file-system entry.
boost::asio::awaitable<std::optional<std::string>>
login_shell_which(std::string name, std::chrono::milliseconds limit = probe_time_limit);

} // namespace ulo::agent_proc
