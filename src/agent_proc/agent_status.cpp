/*
 * Probes both command line programs and gathers the results in one JSON object. Each probe
 * resolves the program's path, runs it for its version, then runs it again for its login state and
 * passes that captured run to an engine-specific check. The two runs within a probe follow one
 * another, while the two probes overlap. The parsing functions take a captured run and start
 * nothing themselves, so they can be used on any captured output.
 */
#include "agent_status.hpp"

#include "agent_proc/cli_command.hpp"
#include "agent_proc/cli_lookup.hpp"
#include "agent_proc/run_both.hpp"
#include "base/outside_json.hpp"
#include "base/utf8_lossy.hpp"

namespace ulo::agent_proc {
namespace {

namespace asio = boost::asio;
using nlohmann::ordered_json;

asio::awaitable<std::optional<CapturedRun>> run_cli(const std::string& path,
                                                    std::vector<std::string> arguments) {
    ProcessDescription description = cli_command(path);
    description.arguments = std::move(arguments);
    co_return co_await run_captured(std::move(description));
}

constexpr std::string_view white_space = " \t\n\r\f\v";

// Accepts any JSON value: an array, a number or an object without the key gives null instead of an
// exception.
ordered_json member_or_null(const nlohmann::json& value, std::string_view key) {
    if (!value.is_object())
        return nullptr;
    const auto it = value.find(key);
    return it == value.end() ? ordered_json(nullptr) : ordered_json(*it);
}

// One engine's probe: {auth, cli}, both null when the program is not found.
template <class LoginCheck>
asio::awaitable<ordered_json> probe(std::string name, std::optional<std::string> override_path,
                                    PageWritable page_writable, std::vector<std::string> login_arguments,
                                    LoginCheck login_check) {
    const auto path =
        co_await resolve_cli(std::move(name), std::move(override_path), std::move(page_writable));
    if (!path)
        co_return ordered_json{{"auth", nullptr}, {"cli", nullptr}};
    std::string version = co_await cli_version(*path);
    const std::optional<CapturedRun> login = co_await run_cli(*path, std::move(login_arguments));
    // A path may hold arbitrary bytes, and nlohmann's dump throws by default on invalid UTF-8,
    // hence the conversion.
    co_return ordered_json{{"auth", login_check(login)},
                           {"cli", {{"path", utf8_lossy(*path)}, {"version", std::move(version)}}}};
}

} // namespace

// For "tool v1 2.0.5" the loop skips "tool" and "v1", since neither starts with a digit, and
// returns "2.0.5". A word such as "v2.0" is therefore not taken as a version.
std::string version_in(const std::optional<CapturedRun>& run) {
    if (!run || run->exit_code != 0)
        return {};
    const std::string text = utf8_lossy(run->output);
    for (std::size_t at = text.find_first_not_of(white_space); at != std::string::npos;
         at = text.find_first_not_of(white_space, at)) {
        // The last word may have no white space after it; find_first_of then gives npos, which min
        // turns into the text's length.
        const std::size_t end = std::min(text.find_first_of(white_space, at), text.size());
        if (text[at] >= '0' && text[at] <= '9')
            return text.substr(at, end - at);
        at = end;
    }
    return {};
}

asio::awaitable<std::string> cli_version(std::string path) {
    // Built apart from the co_await: GCC 12 cannot keep an initializer list across a suspension.
    std::vector<std::string> arguments{"--version"};
    const std::optional<CapturedRun> run = co_await run_cli(path, std::move(arguments));
    co_return version_in(run);
}

ordered_json claude_auth_in(const std::optional<CapturedRun>& run) {
    // The exit status says nothing here; only the answer counts.
    if (!run)
        return nullptr;
    const auto parsed = parse_outside_json(run->output);
    if (!parsed)
        return nullptr;
    const ordered_json logged_in = member_or_null(*parsed, "loggedIn");
    // Only a JSON true counts as logged in: a missing member, null or the string "true" gives
    // false. The type test comes first because get<bool> throws on other types.
    return {{"authMethod", member_or_null(*parsed, "authMethod")},
            {"loggedIn", logged_in.is_boolean() && logged_in.get<bool>()},
            {"subscriptionType", member_or_null(*parsed, "subscriptionType")}};
}

ordered_json codex_auth_in(const std::optional<CapturedRun>& run) {
    if (!run)
        return nullptr;
    // A run ended by a signal has no exit code, which compares unequal to 0 and so counts as
    // logged out.
    const bool logged_in = run->exit_code == 0;
    if (!logged_in)
        return {{"loggedIn", false}, {"method", nullptr}};
    // Codex may tell the login kind on either stream.
    const std::string text = utf8_lossy(run->output) + utf8_lossy(run->errors);
    // "api-key" is the fallback for any successful run whose text lacks "ChatGPT", not something
    // read from the output.
    return {{"loggedIn", true},
            {"method", text.find("ChatGPT") != std::string::npos ? "chatgpt" : "api-key"}};
}

asio::awaitable<ordered_json> agent_status(std::optional<std::string> claude_override,
                                           std::optional<std::string> codex_override,
                                           PageWritable page_writable) {
    // Calling an awaitable coroutine only creates it; neither probe runs until run_both awaits
    // them. page_writable is copied here because both probes need it.
    auto claude_probe = probe("claude", std::move(claude_override), page_writable,
                              std::vector<std::string>{"auth", "status"}, &claude_auth_in);
    auto codex_probe = probe("codex", std::move(codex_override), page_writable,
                             std::vector<std::string>{"login", "status"}, &codex_auth_in);
    auto [claude, codex] = co_await run_both(std::move(claude_probe), std::move(codex_probe));
    // The claude object is used three times, so it is copied rather than moved.
    co_return ordered_json{
        {"auth", claude["auth"]}, {"claude", claude}, {"cli", claude["cli"]}, {"codex", codex}};
}

} // namespace ulo::agent_proc
