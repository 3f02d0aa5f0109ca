/*
 * Checks how an agent program's version and login are read from what it prints. The first tests
 * hand canned runs straight to the parsing functions; the later ones run the whole probe against
 * shell scripts that stand in for the programs. Those go through a fixture that points SHELL at a
 * script noting each call, so a test can tell whether the login shell was asked. Results are
 * mostly compared as dumped JSON text, so the order of keys counts as well as the values.
 */
#include "../support/agent_harness.hpp"
#include "../support/scoped_env.hpp"
#include "../support/stand_in_program.hpp"
#include "agent_proc/agent_status.hpp"

#include <gtest/gtest.h>

namespace ulo::agent_proc {
namespace {

using nlohmann::ordered_json;
using testing::ScopedEnv;
using testing::write_stand_in;

// Makes a finished run without starting a process; an exit code of nullopt stands for a program
// that ended without an exit status.
CapturedRun ran(std::optional<int> exit_code, std::string output, std::string errors = "") {
    return {exit_code, std::move(output), std::move(errors)};
}

TEST(AgentStatusAnswers, TheVersionIsTheFirstWordLedByADigit) {
    EXPECT_EQ(version_in(ran(0, "claude-code 2.1.3 (Claude Code)\n")), "2.1.3");
    EXPECT_EQ(version_in(ran(0, "\t0.46.0-alpha\n")), "0.46.0-alpha");
    // "v1" starts with a letter and "(dev)" with a bracket, so no word qualifies and the answer is
    // empty text.
    EXPECT_EQ(version_in(ran(0, "codex-cli v1 (dev)\n")), "");
    // A version is taken only from a run that exited with 0, however well the output reads.
    EXPECT_EQ(version_in(ran(1, "2.1.3\n")), "");
    EXPECT_EQ(version_in(ran(std::nullopt, "2.1.3\n")), "");
    EXPECT_EQ(version_in(std::nullopt), "");
}

TEST(AgentStatusAnswers, ClaudeCodeLoginIsReadFromItsJsonAnswer) {
    // The exit status of 1 does not matter here: the JSON alone decides. The nested
    // subscriptionType passes through unchanged, and the keys come out in a fixed order whatever
    // order the program used.
    EXPECT_EQ(
        claude_auth_in(ran(1, R"({"loggedIn":true,"authMethod":"claude.ai","subscriptionType":{"n":1}})"))
            .dump(),
        R"({"authMethod":"claude.ai","loggedIn":true,"subscriptionType":{"n":1}})");
    // Only the JSON value true counts as logged in, so the string "true" gives false. A missing
    // field becomes null.
    EXPECT_EQ(claude_auth_in(ran(0, R"({"loggedIn":"true","authMethod":7})")).dump(),
              R"({"authMethod":7,"loggedIn":false,"subscriptionType":null})");
    // Valid JSON that is not an object still gives a logged-out answer, while text that is not
    // JSON gives null, meaning the login is unknown.
    EXPECT_EQ(claude_auth_in(ran(0, "[true]")).dump(),
              R"({"authMethod":null,"loggedIn":false,"subscriptionType":null})");
    EXPECT_EQ(claude_auth_in(ran(0, "Logged in as someone")), nullptr);
    EXPECT_EQ(claude_auth_in(std::nullopt), nullptr);
}

TEST(AgentStatusAnswers, CodexLoginIsItsExitStatusAndTheWordChatGpt) {
    // The words may come on either stream, so both are searched.
    EXPECT_EQ(codex_auth_in(ran(0, "", "Logged in using ChatGPT\n")).dump(),
              R"({"loggedIn":true,"method":"chatgpt"})");
    EXPECT_EQ(codex_auth_in(ran(0, "Logged in using ChatGPT\n")).dump(),
              R"({"loggedIn":true,"method":"chatgpt"})");
    EXPECT_EQ(codex_auth_in(ran(0, "Logged in using an API key - sk-***\n")).dump(),
              R"({"loggedIn":true,"method":"api-key"})");
    // The match is case-sensitive: lower-case "chatgpt" falls through to api-key.
    EXPECT_EQ(codex_auth_in(ran(0, "chatgpt\n")).dump(), R"({"loggedIn":true,"method":"api-key"})");
    // A failing exit status outweighs the word, and the method is then null.
    EXPECT_EQ(codex_auth_in(ran(1, "Not logged in, ChatGPT\n")).dump(),
              R"({"loggedIn":false,"method":null})");
    EXPECT_EQ(codex_auth_in(std::nullopt), nullptr);
}

class AgentStatusProbes : public ::testing::Test {
  protected:
    AgentStatusProbes() {
        // A login shell that knows no search path and notes each time it is asked.
        const std::string shell =
            write_stand_in(dir, "shell", "echo asked >> '" + dir / "asked" + "'\nexit 1\n");
        // Held in an optional because the variable can be set only once the script has been
        // written into the folder.
        shell_variable.emplace("SHELL", shell);
    }
    std::string status(std::optional<std::string> claude, std::optional<std::string> codex) {
        return harness.finish(agent_status(std::move(claude), std::move(codex), harness.page_writable))
            .dump();
    }

    testing::TempDir dir;
    testing::AgentHarness harness;
    std::optional<ScopedEnv> shell_variable;
    // Hides any agent program installed on the machine running the tests.
    ScopedEnv own_path{"PATH", "/nonexistent"};
};

TEST_F(AgentStatusProbes, WithNeitherProgramEverythingIsNull) {
    EXPECT_EQ(
        status(std::nullopt, std::nullopt),
        R"({"auth":null,"claude":{"auth":null,"cli":null},"cli":null,"codex":{"auth":null,"cli":null}})");
    // One line for each program without an override: the shell is asked once for claude and once
    // for codex.
    EXPECT_EQ(testing::read_text(dir / "asked"), "asked\nasked\n");
}

TEST_F(AgentStatusProbes, ProbesEachProgramForItsVersionAndLogin) {
    // The login answer comes with exit status 1, which must not keep it from being read.
    const std::string claude = write_stand_in(dir, "claude/claude", R"sh(case "$1" in
  --version) echo "2.1.3 (Claude Code)" ;;
  auth) [ "$2" = status ] && echo '{"authMethod":"claude.ai","loggedIn":true,"subscriptionType":"max"}'; exit 1 ;;
esac
)sh");
    const std::string codex = write_stand_in(dir, "codex/codex", R"sh(case "$1" in
  --version) echo "codex-cli 0.46.0" ;;
  login) [ "$2" = status ] && echo "Logged in using ChatGPT" >&2 ;;
esac
)sh");
    const ordered_json claude_probe = {
        {"auth", {{"authMethod", "claude.ai"}, {"loggedIn", true}, {"subscriptionType", "max"}}},
        {"cli", {{"path", claude}, {"version", "2.1.3"}}}};
    const ordered_json codex_probe = {{"auth", {{"loggedIn", true}, {"method", "chatgpt"}}},
                                      {"cli", {{"path", codex}, {"version", "0.46.0"}}}};
    // The top-level auth and cli repeat the probe of claude, beside the entry for each program.
    const ordered_json expected = {{"auth", claude_probe["auth"]},
                                   {"claude", claude_probe},
                                   {"cli", claude_probe["cli"]},
                                   {"codex", codex_probe}};
    EXPECT_EQ(status(claude, codex), expected.dump());
    EXPECT_FALSE(std::filesystem::exists(dir / "asked"));
}

TEST_F(AgentStatusProbes, AMissingOverrideAffectsOnlyItsOwnProgram) {
    // Fails whatever it is asked, so it is listed with its path but with an empty version and no
    // login.
    const std::string claude = write_stand_in(dir, "claude", "exit 2\n");
    EXPECT_EQ(status(claude, dir / "missing-codex"),
              R"({"auth":null,"claude":{"auth":null,"cli":{"path":")" + claude +
                  R"(","version":""}},"cli":{"path":")" + claude +
                  R"(","version":""},"codex":{"auth":null,"cli":null}})");
    // A missing override is not replaced by a search, so the shell stays unasked.
    EXPECT_FALSE(std::filesystem::exists(dir / "asked"));
}

} // namespace
} // namespace ulo::agent_proc
