/*
 * Puts together the arguments that start either agent program and connect it to the editor's tool
 * server on a local port. Both command lines carry the same server address, one inside a JSON
 * configuration and the other inside a settings override. The argument lists leave out the
 * program's name, and nothing is quoted for a shell, as each element is one whole argument.
 */
#include "agent_command_lines.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace ulo::agent_proc {
namespace {

std::string tool_server_url(std::uint16_t port) {
    return "http://127.0.0.1:" + std::to_string(port) + "/mcp";
}

constexpr std::string_view prompt_opening = "You are embedded in Ulo Editor's agent panel.";
constexpr std::string_view prompt_closing =
    "Call mcp__uloeditor__ulo_describe first to aim; every change lands live in the user's editor and is "
    "undoable.";

} // namespace

std::optional<Engine> engine_named(std::string_view name) {
    if (name == "claude")
        return Engine::claude;
    if (name == "codex")
        return Engine::codex;
    return std::nullopt;
}

bool is_valid_model_name(std::string_view model) {
    const auto allowed = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
               c == '_' || c == '-';
    };
    return !model.empty() && model.size() <= 64 && std::ranges::all_of(model, allowed);
}

std::string claude_mcp_config(std::uint16_t port) {
    // The JSON library makes an object of a brace list only if each element is a pair that begins
    // with a string. The doubled braces are therefore needed: with one layer less, "mcpServers"
    // and its value would become a two-element array.
    const nlohmann::json config = {
        {"mcpServers", {{"uloeditor", {{"type", "http"}, {"url", tool_server_url(port)}}}}}};
    return config.dump();
}

std::string panel_system_prompt(const std::optional<std::string>& document_id) {
    std::string prompt(prompt_opening);
    // This sentence brings its own leading space, and the space before the closing text is added
    // either way, so the parts stay one space apart with or without a document.
    if (document_id)
        prompt += " The user is chatting from the document tab with documentId \"" + *document_id +
                  "\" — treat it as the default target.";
    prompt += ' ';
    prompt += prompt_closing;
    return prompt;
}

std::vector<std::string> claude_arguments(std::uint16_t port, const std::optional<std::string>& document_id,
                                          const std::optional<std::string>& model) {
    // An option's value is the element right after it, so the two must stay together. The
    // "uloeditor" in the allowed tools pattern is the server's key in claude_mcp_config and also
    // appears in the prompt's tool name; rename it in all three places or the tools no longer
    // match.
    std::vector<std::string> arguments = {"-p",
                                          "--input-format",
                                          "stream-json",
                                          "--output-format",
                                          "stream-json",
                                          "--verbose",
                                          "--tools",
                                          "",
                                          "--strict-mcp-config",
                                          "--mcp-config",
                                          claude_mcp_config(port),
                                          "--allowedTools",
                                          "mcp__uloeditor__*",
                                          "--append-system-prompt",
                                          panel_system_prompt(document_id)};
    // Without a model the option is left out altogether. The name is passed on unchanged, so
    // checking it with is_valid_model_name is up to the caller.
    if (model) {
        arguments.emplace_back("--model");
        arguments.push_back(*model);
    }
    return arguments;
}

std::vector<std::string> codex_arguments(std::uint16_t port) {
    // Each entry is a key=value override whose value is read as TOML, which is why the address
    // carries its own quotes.
    const std::string settings[] = {
        "mcp_servers={uloeditor={url=\"" + tool_server_url(port) + "\"}}",
        "features.shell_tool=false",
        "features.unified_exec=false",
        "features.view_image=false",
        "features.browser_use=false",
        "features.browser_use_external=false",
        "features.computer_use=false",
        "features.image_generation=false",
    };
    std::vector<std::string> arguments = {"app-server"};
    // Each setting needs its own "-c" before it: eight settings make 17 arguments with
    // "app-server".
    for (const std::string& setting : settings) {
        arguments.emplace_back("-c");
        arguments.push_back(setting);
    }
    return arguments;
}

} // namespace ulo::agent_proc
