#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ulo::agent_proc {

// The two agent programs; each engine's name is also its program's name.
enum class Engine { claude, codex };

// "claude" and "codex", exactly as written.
std::optional<Engine> engine_named(std::string_view name);

// 1 to 64 bytes of ASCII letters, digits, '.', '_' and '-'.
bool is_valid_model_name(std::string_view model);

// The MCP configuration that points Claude Code at the tool server on `port`.
std::string claude_mcp_config(std::uint16_t port);

// The system prompt added to Claude Code's own; it names the conversation's document when known.
std::string panel_system_prompt(const std::optional<std::string>& document_id);

// Claude Code in stream-JSON mode with no built-in tools and the tool server as its one MCP server.
std::vector<std::string> claude_arguments(std::uint16_t port, const std::optional<std::string>& document_id,
                                          const std::optional<std::string>& model);

// Codex as an app server with the tool server as its MCP server and its own tools switched off.
std::vector<std::string> codex_arguments(std::uint16_t port);

} // namespace ulo::agent_proc
