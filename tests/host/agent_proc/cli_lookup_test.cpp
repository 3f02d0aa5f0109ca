#include "../support/agent_harness.hpp"
#include "../support/scoped_env.hpp"
#include "../support/stand_in_program.hpp"
#include "agent_proc/cli_command.hpp"
#include "agent_proc/cli_lookup.hpp"

#include <gtest/gtest.h>

namespace ulo::agent_proc {
namespace {

using testing::ScopedEnv;
using testing::write_stand_in;

class CliLookup : public ::testing::Test {
  protected:
    std::optional<std::string> which(const std::string& name) {
        return harness.finish(login_shell_which(name));
    }
    std::optional<std::string> resolve(const std::string& name, std::optional<std::string> override_path) {
        auto found = harness.finish(resolve_cli(name, std::move(override_path), harness.page_writable));
        return found ? std::optional(*found) : std::nullopt;
    }

    // A login shell that records how it was asked and answers with `answer` and `status`.
    void fake_shell(const std::string& answer, int status = 0) {
        shell.emplace("SHELL", write_stand_in(dir, "shell",
                                              "printf '%s\\n' \"$@\" > '" + dir / "asked" + "'\nprintf '" +
                                                  answer + "'\nexit " + std::to_string(status) + "\n"));
    }
    std::string asked() const { return testing::read_text(dir / "asked"); }

    testing::TempDir dir;
    testing::AgentHarness harness;
    std::optional<ScopedEnv> shell;
};

TEST_F(CliLookup, TheNameReachesTheLoginShellAsAnArgument) {
    const std::string program = dir.touch("bin/claude");
    fake_shell("  " + program + "\\n");
    EXPECT_EQ(which("claude"), program);
    EXPECT_EQ(asked(), "-lc\ncommand -v \"$1\"\nuloeditor\nclaude\n");
}

TEST_F(CliLookup, OnlyAnExistingPathFromASuccessfulRunCounts) {
    const std::string program = dir.touch("bin/claude");
    fake_shell(program, 1);
    EXPECT_EQ(which("claude"), std::nullopt);
    fake_shell("");
    EXPECT_EQ(which("claude"), std::nullopt);
    fake_shell(dir / "bin/missing");
    EXPECT_EQ(which("claude"), std::nullopt);
}

TEST_F(CliLookup, WithoutShellVariableTheSystemShellAnswers) {
    const ScopedEnv no_shell("SHELL", std::nullopt);
    const auto found = which("sh");
    ASSERT_TRUE(found);
    EXPECT_TRUE(found->ends_with("/sh")) << *found;
    EXPECT_EQ(which("no-such-program-anywhere"), std::nullopt);
}

TEST_F(CliLookup, AnOverrideIsTakenOrRefusedWithoutAskingTheShell) {
    fake_shell(dir.touch("bin/claude"));
    const std::string chosen = dir.touch("chosen/claude");
    std::filesystem::permissions(chosen, std::filesystem::perms::owner_all);
    std::filesystem::create_symlink(chosen, dir / "link");
    EXPECT_EQ(resolve("claude", chosen), chosen);
    EXPECT_EQ(resolve("claude", dir / "link"), dir / "link");
    std::filesystem::create_symlink(dir / "gone", dir / "dangling");
    // Only an absolute path to a program the user may run is taken.
    const std::string not_executable = dir.touch("chosen/notes.txt");
    for (const std::string& refused :
         {dir / "chosen/missing", std::string(), dir / "dangling", not_executable, dir / "chosen",
          std::string("chosen/claude"), std::string("/dev/null"), chosen + std::string(1, '\0') + "x"})
        EXPECT_EQ(resolve("claude", refused), std::nullopt) << refused;
    EXPECT_FALSE(std::filesystem::exists(dir / "asked"));
    EXPECT_EQ(resolve("claude", std::nullopt), dir / "bin/claude");
}

TEST(CliCommand, PutsTheProgramsFolderFirstOnTheSearchPath) {
    const auto path_of = [](const ProcessDescription& description) {
        std::vector<std::string> paths;
        for (const std::string& variable : description.environment) {
            if (variable.starts_with("PATH="))
                paths.push_back(variable.substr(5));
        }
        return paths;
    };
    {
        const ScopedEnv path("PATH", "/usr/local/bin:/usr/bin");
        const ScopedEnv other("ULO_TEST_VARIABLE", "kept");
        const ProcessDescription description = cli_command("/opt/agent/bin/claude");
        EXPECT_EQ(description.program, "/opt/agent/bin/claude");
        EXPECT_TRUE(description.arguments.empty());
        EXPECT_EQ(description.working_folder, std::nullopt);
        EXPECT_EQ(path_of(description), std::vector<std::string>{"/opt/agent/bin:/usr/local/bin:/usr/bin"});
        EXPECT_NE(std::ranges::find(description.environment, "ULO_TEST_VARIABLE=kept"),
                  description.environment.end());
        EXPECT_EQ(path_of(cli_command("/claude")), std::vector<std::string>{"/:/usr/local/bin:/usr/bin"});
        EXPECT_EQ(path_of(cli_command("claude")), std::vector<std::string>{"/usr/local/bin:/usr/bin"});
    }
    {
        const ScopedEnv path("PATH", std::nullopt);
        EXPECT_EQ(path_of(cli_command("/opt/claude")), std::vector<std::string>{"/opt:/usr/bin:/bin"});
    }
    {
        const ScopedEnv path("PATH", "/bad\xFF:/usr/bin");
        EXPECT_EQ(path_of(cli_command("/opt/claude")), std::vector<std::string>{"/opt:/usr/bin:/bin"});
    }
}

} // namespace
} // namespace ulo::agent_proc
