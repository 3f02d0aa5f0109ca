/*
 * Turns an agent's name or a chosen path into a program that passed the trust check, or into a
 * refusal. For a name, a login shell is run as a child and its printed PATH is walked folder by
 * folder; the host's own PATH is walked only when that gives no match. A refusal carries the path
 * it concerns, if there is one, and the user's message is built from it.
 */
#include "cli_lookup.hpp"

#include "base/path_components.hpp"
#include "base/utf8_lossy.hpp"

#include <cstdlib>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace ulo::agent_proc {
namespace {

namespace asio = boost::asio;

// The login shell's answer is the last line that starts with this; a profile may print before it.
constexpr std::string_view path_line = "PATH=";

std::string login_shell() {
    const char* shell = std::getenv("SHELL");
    return shell != nullptr && *shell != '\0' ? shell : "/bin/sh";
}

ProcessDescription path_question() {
    ProcessDescription description{.program = login_shell()};
    // The leading "\n" starts the answer on a fresh line even when a profile printed text without
    // a line end. The shell expands "$PATH", so the value is the one its profile left.
    description.arguments = {"-lc", "printf '\\n" + std::string(path_line) + "%s\\n' \"$PATH\""};
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry)
        description.environment.emplace_back(*entry);
    return description;
}

asio::awaitable<std::optional<std::string>> login_shell_path(std::chrono::milliseconds limit) {
    const auto run = co_await run_captured(path_question(), limit);
    if (!run || run->exit_code != 0)
        co_return std::nullopt;
    std::string_view output = run->output;
    std::optional<std::string> found;
    while (!output.empty()) {
        // Both minimums cover a last line without "\n". For "a\nPATH=/b" the first pass takes 1
        // byte and removes 2; in the second, find gives npos, so all 7 bytes are taken and
        // removed.
        const auto end = std::min(output.find('\n'), output.size());
        if (const std::string_view line = output.substr(0, end); line.starts_with(path_line))
            found = std::string(line.substr(path_line.size()));
        output.remove_prefix(std::min(end + 1, output.size()));
    }
    co_return found;
}

bool runnable_file(const std::string& path) {
    struct stat info {};
    // The regular file test is needed because X_OK also succeeds on a folder that may be entered.
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

std::optional<std::string> first_on(std::string_view search_path, const std::string& name) {
    while (true) {
        const auto colon = search_path.find(':');
        const std::string_view folder = search_path.substr(0, colon);
        if (is_absolute_path(folder)) {
            std::string candidate(folder);
            if (candidate.back() != '/')
                candidate += '/';
            candidate += name;
            if (runnable_file(candidate))
                return candidate;
        }
        // Tested after the folder was tried, so the last entry, which has no colon behind it, is
        // searched too.
        if (colon == std::string_view::npos)
            return std::nullopt;
        search_path.remove_prefix(colon + 1);
    }
}

bool plain_program_name(std::string_view name) {
    // The explicit length 2 keeps the NUL in the set; as a plain literal it would end at the
    // slash. A NUL in a name would cut the path short at c_str().
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

} // namespace

asio::awaitable<std::optional<std::string>> search_program(std::string name,
                                                           std::chrono::milliseconds limit) {
    if (!plain_program_name(name))
        co_return std::nullopt;
    // A failed or timed-out shell and a login PATH without a match both fall through to the host's
    // PATH.
    if (const auto login_path = co_await login_shell_path(limit))
        if (auto found = first_on(*login_path, name))
            co_return found;
    const char* own_path = std::getenv("PATH");
    co_return own_path != nullptr ? first_on(own_path, name) : std::nullopt;
}

asio::awaitable<std::expected<std::string, CliRefusal>>
resolve_cli(std::string name, std::optional<std::string> override_path, PageWritable page_writable) {
    std::optional<std::string> program = std::move(override_path);
    if (!program)
        program = co_await search_program(std::move(name));
    if (!program)
        co_return std::unexpected(CliRefusal{});
    if (const auto distrust = distrust_of_program(*program, page_writable))
        co_return std::unexpected(CliRefusal{*distrust, std::move(program)});
    co_return std::move(*program);
}

std::string cli_refusal_text(const std::string& name, const CliRefusal& refusal) {
    if (!refusal.program)
        return name + " CLI not found";
    switch (refusal.reason) {
    // Shares the final "not found" text with the case where no program was named.
    case ProgramDistrust::not_runnable:
        break;
    case ProgramDistrust::in_page_writable_place:
        return name + " CLI not run: " + utf8_lossy(*refusal.program) +
               " lies in a folder the editor writes to; choose a program installed elsewhere";
    case ProgramDistrust::changeable_by_others:
        return name + " CLI not run: " + utf8_lossy(*refusal.program) +
               " can be changed by other users; choose a program only you and the system can change";
    }
    return name + " CLI not found";
}

} // namespace ulo::agent_proc
