/*
 * Pins the exact argument lists that the two agent engines are started with, the system prompt,
 * and which engine and model names are accepted. Whole vectors are compared, so the order, the
 * count and the pairing of an option with its value all matter. The port handed in has to turn up
 * in the tool server's address.
 */
#include "agent_proc/agent_command_lines.hpp"

#include <gtest/gtest.h>

namespace ulo::agent_proc {
namespace {

using Arguments = std::vector<std::string>;

const std::string prompt_without_document =
    "You are embedded in Ulo Editor's agent panel. Call mcp__uloeditor__ulo_describe first to aim; every "
    "change lands live in the user's editor and is undoable.";

TEST(AgentCommandLines, ModelNamesAreShortPlainAscii) {
    for (const std::string& model :
         std::vector<std::string>{"a", "claude-opus-4.1", "gpt_5.codex", std::string(64, 'x')})
        EXPECT_TRUE(is_valid_model_name(model)) << model;
    // Refused are the empty name, one character more than the 64 accepted above, and names with a
    // slash, a blank, a non-ASCII letter, a semicolon or a line end.
    for (const std::string& model :
         std::vector<std::string>{"", std::string(65, 'x'), "a/b", "a b", "mod\xC3\xA9le", "a;b", "-\n"})
        EXPECT_FALSE(is_valid_model_name(model)) << model;
}

TEST(AgentCommandLines, EnginesAreNamedExactly) {
    EXPECT_EQ(engine_named("claude"), Engine::claude);
    EXPECT_EQ(engine_named("codex"), Engine::codex);
    EXPECT_EQ(engine_named("Claude"), std::nullopt);
    EXPECT_EQ(engine_named("codex "), std::nullopt);
}

TEST(AgentCommandLines, ClaudeCodeGetsTheToolServerAndThePanelPrompt) {
    const Arguments expected = {
        "-p",
        "--input-format",
        "stream-json",
        "--output-format",
        "stream-json",
        "--verbose",
        "--tools",
        "",
        "--strict-mcp-config",
        "--mcp-config",
        R"({"mcpServers":{"uloeditor":{"type":"http","url":"http://127.0.0.1:20515/mcp"}}})",
        "--allowedTools",
        "mcp__uloeditor__*",
        "--append-system-prompt",
        prompt_without_document};
    EXPECT_EQ(claude_arguments(20515, std::nullopt, std::nullopt), expected);
    // Checks the expected text itself: a blank lost or doubled where its two literals join would
    // change the length.
    EXPECT_EQ(prompt_without_document.size(), 155u);

    // A model adds two arguments at the end; without one there is no --model at all.
    Arguments with_model = expected;
    with_model.insert(with_model.end(), {"--model", "opus"});
    EXPECT_EQ(claude_arguments(20515, std::nullopt, "opus"), with_model);
}

TEST(AgentCommandLines, ThePromptNamesTheConversationsDocumentVerbatim) {
    // Quotes inside the id are not escaped, so tab-"7" stands in the prompt as "tab-"7"".
    EXPECT_EQ(
        panel_system_prompt("tab-\"7\""),
        "You are embedded in Ulo Editor's agent panel. The user is chatting from the document tab with "
        "documentId \"tab-\"7\"\" — treat it as the default target. Call mcp__uloeditor__ulo_describe first "
        "to aim; every change lands live in the user's editor and is undoable.");
}

TEST(AgentCommandLines, CodexRunsAsAppServerWithItsOwnToolsOff) {
    // Each setting is an argument of its own after a -c: first the tool server, then seven
    // features set to false.
    EXPECT_EQ(codex_arguments(20516),
              (Arguments{"app-server", "-c", R"(mcp_servers={uloeditor={url="http://127.0.0.1:20516/mcp"}})",
                         "-c", "features.shell_tool=false", "-c", "features.unified_exec=false", "-c",
                         "features.view_image=false", "-c", "features.browser_use=false", "-c",
                         "features.browser_use_external=false", "-c", "features.computer_use=false", "-c",
                         "features.image_generation=false"}));
}

} // namespace
} // namespace ulo::agent_proc
