#pragma once

#include "agent_proc/captured_run.hpp"
#include "agent_proc/cli_lookup.hpp"

#include <boost/asio/awaitable.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace ulo::agent_proc {

// Whether each agent program can be found, its version and whether the user is logged in, as
// {auth, claude: {auth, cli}, cli, codex: {auth, cli}} (the top-level `auth` and `cli` repeat
// Claude Code's). Both programs are probed at the same time; every failure becomes a value. A
// chosen program where the page can write is not run (its probe reports no program).
boost::asio::awaitable<nlohmann::ordered_json> agent_status(std::optional<std::string> claude_override,
                                                            std::optional<std::string> codex_override,
                                                            PageWritable page_writable);

// The program's version from its `--version` run: the first white-space separated word that
// starts with an ASCII digit; empty when the run failed or there is none.
boost::asio::awaitable<std::string> cli_version(std::string path);
std::string version_in(const std::optional<CapturedRun>& run);

// What Claude Code's `auth status` says: {authMethod, loggedIn, subscriptionType}, or null when
// the program could not be run or did not answer JSON.
nlohmann::ordered_json claude_auth_in(const std::optional<CapturedRun>& run);

// What Codex's `login status` says: {loggedIn, method}, or null when it could not be run.
nlohmann::ordered_json codex_auth_in(const std::optional<CapturedRun>& run);

} // namespace ulo::agent_proc
