/*
 * Checks how a program name or a path chosen by hand becomes a program that may be run, and which
 * environment it is then given. A fake login shell supplies one search path and the PATH variable
 * the other; the fixture's helpers set up the first and run the lookup through the harness. The
 * tests lay out real folders, links, owners and permissions in a temporary folder, then compare
 * the path found or the text of the refusal. The last test looks only at the process description,
 * without starting anything.
 */
#include "../support/agent_harness.hpp"
#include "../support/scoped_env.hpp"
#include "../support/stand_in_program.hpp"
#include "agent_proc/cli_command.hpp"
#include "agent_proc/cli_lookup.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

namespace ulo::agent_proc {
namespace {

using testing::ScopedEnv;
using testing::write_stand_in;

class CliLookup : public ::testing::Test {
  protected:
    // Looks along the search paths only, without the checks that resolve_cli makes on what it
    // finds.
    std::optional<std::string> search(const std::string& name) {
        return harness.finish(search_program(name));
    }
    // Keeps the reason for a refusal, for tests that check its text; resolve below drops it.
    std::expected<std::string, CliRefusal> judged(const std::string& name,
                                                  std::optional<std::string> override_path) {
        return harness.finish(resolve_cli(name, std::move(override_path), harness.page_writable));
    }
    std::optional<std::string> resolve(const std::string& name, std::optional<std::string> override_path) {
        auto found = judged(name, std::move(override_path));
        return found ? std::optional(*found) : std::nullopt;
    }

    // A login shell that records how it was asked, prints `output` and ends with `status`.
    void fake_shell(const std::string& output, int status = 0) {
        // The script overwrites its record, so asked() shows only the latest call. The output
        // lands in a printf format, so a backslash and n in it become a line end, and a percent
        // sign would be read as a directive.
        shell.emplace("SHELL", write_stand_in(dir, "shell",
                                              "printf '%s\\n' \"$@\" > '" + dir / "asked" + "'\nprintf '" +
                                                  output + "'\nexit " + std::to_string(status) + "\n"));
    }
    // A login shell whose search path is `path`, after what a chatty profile prints.
    void login_path(const std::string& path) { fake_shell("Welcome back\\nPATH=" + path + "\\n"); }
    std::string asked() const { return testing::read_text(dir / "asked"); }
    std::string program(const std::string& rel) const { return write_stand_in(dir, rel, "exit 0\n"); }

    testing::TempDir dir;
    testing::AgentHarness harness;
    std::optional<ScopedEnv> shell;
    // A starting value; tests that need another PATH put their own ScopedEnv over it.
    ScopedEnv own_path{"PATH", "/usr/bin:/bin"};
};

TEST_F(CliLookup, TheLoginShellIsAskedOnlyForItsSearchPath) {
    const std::string claude = program("bin/claude");
    // The first folder does not exist, so the search has to go on past it.
    login_path("/nonexistent:" + dir / "bin");
    EXPECT_EQ(search("claude"), claude);
    // The name never reaches the shell's command text or its arguments.
    EXPECT_EQ(asked(), "-lc\nprintf '\\nPATH=%s\\n' \"$PATH\"\n");
    // A name must be one plain file name: empty text, dots, a slash or a zero byte rule it out.
    // The length 8 keeps the zero byte and the x after it in the string.
    for (const std::string& name : {std::string(), std::string("."), std::string(".."),
                                    std::string("bin/claude"), std::string("claude\0x", 8)})
        EXPECT_EQ(search(name), std::nullopt) << name;
}

TEST_F(CliLookup, TheLoginShellsPathComesFirstThenTheEditorsOwn) {
    const std::string login_claude = program("login/claude");
    const std::string own_claude = program("own/claude");
    const std::string own_codex = program("own/codex");
    const ScopedEnv editor_path("PATH", dir / "own");
    login_path(dir / "login");
    // Both folders hold a claude, so this shows the order; codex lies only in the editor's own
    // folder.
    EXPECT_EQ(search("claude"), login_claude);
    // A login profile that sets the path anew hides nothing the editor itself can see.
    EXPECT_EQ(search("codex"), own_codex);
    // Nor does a shell that fails, answers nothing or prints no path.
    for (const auto& [output, status] : std::vector<std::pair<std::string, int>>{
             {"PATH=" + dir / "login" + "\\n", 1}, {"", 0}, {dir / "login" + "\\n", 0}}) {
        // The first case prints a good path but exits with 1, the second prints nothing, and the
        // third prints the folder without the PATH= mark. Each time the search is left with the
        // editor's own path.
        fake_shell(output, status);
        EXPECT_EQ(search("claude"), own_claude) << output;
    }
    // The shell set up last still prints no marked path, so without PATH there is no folder left
    // to search.
    const ScopedEnv no_own_path("PATH", std::nullopt);
    EXPECT_EQ(search("claude"), std::nullopt);
}

TEST_F(CliLookup, OnlyAbsoluteFoldersOfASearchPathAreSearched) {
    // A program in the folder the editor runs from, reachable by every relative entry.
    program("claude");
    program("bin/claude");
    // The current folder belongs to the whole process, so it is put back after the loop for the
    // tests that follow.
    const std::filesystem::path started_in = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    // An empty entry, as in "" or ":", traditionally means the current folder, so these are
    // relative too.
    for (const std::string relative : {".", "", "bin", "./bin", ":", "::.:"}) {
        login_path(relative);
        // Both sources get the same relative path, so neither may let it through.
        const ScopedEnv editor_path("PATH", relative);
        EXPECT_EQ(search("claude"), std::nullopt) << relative;
    }
    std::filesystem::current_path(started_in);
    // Folders, files that are not programs and programs the user may not run are passed over.
    dir.touch("a/claude/x");
    dir.touch("b/claude");
    const std::string claude = program("c/claude");
    // The trailing slash on the last folder must not end up doubled in the path that is returned.
    login_path(dir / "a" + ":" + dir / "b" + ":" + dir / "c/");
    EXPECT_EQ(search("claude"), dir / "c/claude");
    EXPECT_EQ(claude, dir / "c/claude");
}

TEST_F(CliLookup, AProgramOtherUsersCouldChangeIsNotRunFoundOrChosen) {
    namespace fs = std::filesystem;
    constexpr uid_t stranger = 65534;
    const std::string own = program("own/claude");
    const std::string writable = program("writable/claude");
    fs::permissions(writable, fs::perms::group_write | fs::perms::others_write, fs::perm_options::add);
    const std::string open_folder = program("open/claude");
    fs::permissions(dir / "open", fs::perms::all);
    const std::string sticky_folder = program("sticky/claude");
    fs::permissions(dir / "sticky", fs::perms::all | fs::perms::sticky_bit);
    const std::string strangers = program("strangers/claude");
    // Giving a file to another user takes root's rights, so the test stops here without them.
    ASSERT_EQ(::chown(strangers.c_str(), stranger, stranger), 0);
    // The program and its own folder are ours; only the folder above them belongs to someone else,
    // so the check has to climb further than one step.
    const std::string below_strangers = program("theirs/bin/claude");
    ASSERT_EQ(::chown((dir / "theirs").c_str(), stranger, stranger), 0);
    fs::create_directories(dir / "links");
    fs::create_symlink(own, dir / "links/claude");
    fs::create_symlink(own, dir / "links/strangers-link");
    // lchown changes the owner of the link itself, not of the program it leads to, which stays
    // ours.
    ASSERT_EQ(::lchown((dir / "links/strangers-link").c_str(), stranger, stranger), 0);
    // The link is ours and lies in a folder of ours, but its target can be replaced, so the check
    // must follow the link as well.
    fs::create_symlink(open_folder, dir / "links/to-open");

    const struct {
        std::string path;
        bool runs;
    } cases[] = {
        {own, true},
        {sticky_folder, true}, // others may not replace what is ours in a sticky folder
        {dir / "links/claude", true},
        {writable, false},
        {open_folder, false},
        {strangers, false},
        {below_strangers, false},
        {dir / "links/strangers-link", false},
        {dir / "links/to-open", false},
    };
    // Each path is judged twice, as an override and as the result of a search, and both must
    // agree.
    for (const auto& [path, runs] : cases) {
        // Chosen by hand.
        const auto chosen = judged("claude", path);
        EXPECT_EQ(chosen.has_value(), runs) << path;
        // Found on the search path.
        const std::string folder = fs::path(path).parent_path().string();
        // Three cases lie in the same links folder under different names. Renaming one to codex
        // makes the search find just that one; renaming a link leaves its target alone.
        fs::rename(path, folder + "/codex");
        login_path(folder);
        const auto found = judged("codex", std::nullopt);
        EXPECT_EQ(found.has_value(), runs) << path;
        // Such a program is reported with its path instead of being passed over in silence. For a
        // link the text names the link, not its target.
        if (!runs) {
            ASSERT_FALSE(found);
            EXPECT_EQ(
                cli_refusal_text("codex", found.error()),
                "codex CLI not run: " + folder + "/codex" +
                    " can be changed by other users; choose a program only you and the system can change");
            EXPECT_EQ(
                cli_refusal_text("claude", chosen.error()),
                "claude CLI not run: " + path +
                    " can be changed by other users; choose a program only you and the system can change");
        }
        // Later cases link to own/claude and open/claude, so their targets must have their old
        // names back.
        fs::rename(folder + "/codex", path);
    }
}

TEST_F(CliLookup, WithoutShellVariableTheSystemShellAnswers) {
    const ScopedEnv no_shell("SHELL", std::nullopt);
    // With PATH unset too, whatever is found must come from the shell's answer.
    const ScopedEnv no_own_path("PATH", std::nullopt);
    // /bin/sh's login profile sets a search path of its own.
    const auto found = search("sh");
    ASSERT_TRUE(found);
    EXPECT_TRUE(found->ends_with("/sh")) << *found;
    EXPECT_EQ(search("no-such-program-anywhere"), std::nullopt);
}

TEST_F(CliLookup, AnOverrideIsTakenOrRefusedWithoutAskingTheShell) {
    login_path(dir / "bin");
    program("bin/claude");
    const std::string chosen = dir.touch("chosen/claude");
    std::filesystem::permissions(chosen, std::filesystem::perms::owner_all);
    std::filesystem::create_symlink(chosen, dir / "link");
    EXPECT_EQ(resolve("claude", chosen), chosen);
    // A link is returned as it was given, not as the path it leads to.
    EXPECT_EQ(resolve("claude", dir / "link"), dir / "link");
    std::filesystem::create_symlink(dir / "gone", dir / "dangling");
    // Only an absolute path to a program the user may run is taken.
    const std::string not_executable = dir.touch("chosen/notes.txt");
    // /dev/null is absolute but no regular file. The last entry would read as the good path if it
    // were cut at its zero byte, so the whole string has to be looked at.
    for (const std::string& refused :
         {dir / "chosen/missing", std::string(), dir / "dangling", not_executable, dir / "chosen",
          std::string("chosen/claude"), std::string("/dev/null"), chosen + std::string(1, '\0') + "x"}) {
        const auto refusal = judged("claude", refused);
        ASSERT_FALSE(refusal) << refused;
        EXPECT_EQ(cli_refusal_text("claude", refusal.error()), "claude CLI not found");
    }
    // Must come before the next line, which has no override and so does ask the shell.
    EXPECT_FALSE(std::filesystem::exists(dir / "asked"));
    EXPECT_EQ(resolve("claude", std::nullopt), dir / "bin/claude");
}

TEST_F(CliLookup, AFoundProgramWhereThePageWritesIsNotRun) {
    const std::string planted = program("scope/claude");
    login_path(dir / "scope");
    // Replaces the rule that judged() passes on. Ownership and permissions are in order here, so
    // this rule alone causes the refusal.
    harness.page_writable = [&](const std::string& path) { return path.starts_with(dir / "scope"); };
    const auto found = judged("claude", std::nullopt);
    ASSERT_FALSE(found);
    EXPECT_EQ(cli_refusal_text("claude", found.error()),
              "claude CLI not run: " + planted +
                  " lies in a folder the editor writes to; choose a program installed elsewhere");
}

TEST(CliCommand, PutsTheProgramsFolderFirstOnTheSearchPath) {
    // Collects every PATH entry, not just the first, so that a second one left in the environment
    // would fail the comparisons. The 5 skips "PATH=".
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
        // A program directly under the root has "/" as its folder, not empty text; a bare name has
        // no folder, so the path stays as it was.
        EXPECT_EQ(path_of(cli_command("/claude")), std::vector<std::string>{"/:/usr/local/bin:/usr/bin"});
        EXPECT_EQ(path_of(cli_command("claude")), std::vector<std::string>{"/usr/local/bin:/usr/bin"});
    }
    {
        const ScopedEnv path("PATH", std::nullopt);
        // Without a PATH, /usr/bin:/bin takes its place behind the program's folder.
        EXPECT_EQ(path_of(cli_command("/opt/claude")), std::vector<std::string>{"/opt:/usr/bin:/bin"});
    }
    {
        // The byte FF never occurs in UTF-8. The whole value is given up, not just the bad entry,
        // and the result is the same as with no PATH.
        const ScopedEnv path("PATH", "/bad\xFF:/usr/bin");
        EXPECT_EQ(path_of(cli_command("/opt/claude")), std::vector<std::string>{"/opt:/usr/bin:/bin"});
    }
}

} // namespace
} // namespace ulo::agent_proc
