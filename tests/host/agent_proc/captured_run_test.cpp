/*
 * Runs small shell scripts to their end and checks what is kept of them: both output streams, the
 * exit status, and nothing at all when a program cannot start or takes too long. The fixture
 * writes the scripts into a temporary folder and waits for each run through the harness.
 */
#include "../support/agent_harness.hpp"
#include "../support/stand_in_program.hpp"
#include "agent_proc/captured_run.hpp"
#include "agent_proc/cli_command.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>

namespace ulo::agent_proc {
namespace {

using testing::write_stand_in;

class CapturedRuns : public ::testing::Test {
  protected:
    std::optional<CapturedRun> run(const std::string& program,
                                   std::chrono::milliseconds limit = probe_time_limit) {
        return harness.finish(run_captured(cli_command(program), limit));
    }

    testing::TempDir dir;
    testing::AgentHarness harness;
};

TEST_F(CapturedRuns, KeepsBothStreamsApartWithTheExitStatus) {
    // Standard output is written in two parts with an error line between them, and the parts must
    // still be joined in order.
    const auto captured =
        run(write_stand_in(dir, "p", "printf 'out\\n'; printf 'err' >&2; printf more; exit 3\n"));
    ASSERT_TRUE(captured);
    EXPECT_EQ(captured->exit_code, 3);
    EXPECT_EQ(captured->output, "out\nmore");
    EXPECT_EQ(captured->errors, "err");
}

TEST_F(CapturedRuns, ReadsNothingFromTheHostAndKeepsNoOtherDescriptor) {
    // Even a file the host opened without close-on-exec stays with the host.
    const int inherited = ::open(dir.touch("host-only-file").c_str(), O_RDONLY);
    ASSERT_GE(inherited, 0);
    // The script lists the targets of its open descriptors, then prints descriptor 0 once more so
    // that standard input is known to be the last line.
    const auto captured = run(write_stand_in(dir, "p",
                                             "for fd in /proc/$$/fd/*; do readlink \"$fd\"; done\n"
                                             "readlink /proc/$$/fd/0\n"));
    ::close(inherited);
    ASSERT_TRUE(captured);
    EXPECT_EQ(captured->output.find("host-only-file"), std::string::npos) << captured->output;
    EXPECT_TRUE(captured->output.ends_with("\n/dev/null\n")) << captured->output;
}

TEST_F(CapturedRuns, AProgramKilledByASignalHasNoExitStatus) {
    const auto captured = run(write_stand_in(dir, "p", "kill -TERM $$\n"));
    ASSERT_TRUE(captured);
    // The run itself still counts, unlike one that never started: only its exit code is empty.
    EXPECT_EQ(captured->exit_code, std::nullopt);
}

TEST_F(CapturedRuns, AProgramThatCannotStartIsNotRun) {
    // A missing file and a file without execute permission give the same empty result.
    EXPECT_EQ(run(dir / "missing"), std::nullopt);
    EXPECT_EQ(run(dir.touch("not-executable", "#!/bin/sh\n")), std::nullopt);
}

TEST_F(CapturedRuns, AProgramThatOverrunsItsLimitIsNotRun) {
    // The sleeper it started holds both streams open; it ends with its process group.
    EXPECT_EQ(run(write_stand_in(dir, "p", "sleep 1000 &\nwait\n"), std::chrono::milliseconds(100)),
              std::nullopt);
}

} // namespace
} // namespace ulo::agent_proc
