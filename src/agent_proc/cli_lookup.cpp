#include "cli_lookup.hpp"

#include "base/path_components.hpp"
#include "base/utf8_lossy.hpp"

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace ulo::agent_proc {
namespace {

namespace asio = boost::asio;

// Links followed.
bool entry_exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

// A program the user chose by hand: an absolute path to a regular file they may run (links
// followed). Anything else (a folder, a relative name the host's own folder would complete, a
// device) is not run.
bool runnable_program(const std::string& path) {
    struct stat info {};
    return is_absolute_path(path) && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

std::string login_shell() {
    const char* shell = std::getenv("SHELL");
    return shell != nullptr && *shell != '\0' ? shell : "/bin/sh";
}

std::string trimmed(std::string_view text) {
    constexpr std::string_view space = " \t\n\r\f\v";
    const auto first = text.find_first_not_of(space);
    if (first == std::string_view::npos)
        return {};
    return std::string(text.substr(first, text.find_last_not_of(space) - first + 1));
}

ProcessDescription lookup_command(const std::string& name) {
    ProcessDescription description{.program = login_shell()};
    // "$1" is the name; the word before it is only the script's own name ($0).
    description.arguments = {"-lc", "command -v \"$1\"", "uloeditor", name};
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry)
        description.environment.emplace_back(*entry);
    return description;
}

} // namespace

asio::awaitable<std::optional<std::string>> login_shell_which(std::string name,
                                                              std::chrono::milliseconds limit) {
    const auto run = co_await run_captured(lookup_command(name), limit);
    if (!run || run->exit_code != 0)
        co_return std::nullopt;
    std::string path = trimmed(utf8_lossy(run->output));
    if (path.empty() || !entry_exists(path))
        co_return std::nullopt;
    co_return path;
}

asio::awaitable<std::expected<std::string, CliRefusal>>
resolve_cli(std::string name, std::optional<std::string> override_path, PageWritable page_writable) {
    if (override_path) {
        if (!runnable_program(*override_path))
            co_return std::unexpected(CliRefusal::not_found);
        // Judged by the file the path leads to, and by the path as given.
        char* resolved = ::realpath(override_path->c_str(), nullptr);
        const std::string real = resolved != nullptr ? resolved : *override_path;
        std::free(resolved);
        if (page_writable(real) || page_writable(*override_path))
            co_return std::unexpected(CliRefusal::in_page_writable_place);
        co_return *override_path;
    }
    auto found = co_await login_shell_which(std::move(name));
    if (!found)
        co_return std::unexpected(CliRefusal::not_found);
    co_return std::move(*found);
}

std::string cli_refusal_text(const std::string& name, const std::optional<std::string>& override_path,
                             CliRefusal refusal) {
    if (refusal == CliRefusal::in_page_writable_place && override_path)
        return name + " CLI not run: " + utf8_lossy(*override_path) +
               " lies in a folder the editor writes to; choose a program installed elsewhere";
    return name + " CLI not found";
}

} // namespace ulo::agent_proc
