/*
 * Runs small shell scripts in place of the agent programs and checks what the host reports about
 * them. A started conversation sits in processes.procs under its id; its output arrives as
 * agent:line events, and its end as an agent:exit event, preceded by agent:error in the failing
 * cases. A program whose output has ended while it still runs moves from procs to processes.ending
 * until it is reaped. The tests drive the event loop themselves through the harness, so events
 * appear only while one of its calls runs the loop.
 */
#include "../support/agent_harness.hpp"
#include "../support/scoped_env.hpp"
#include "../support/stand_in_program.hpp"
#include "agent_proc/agent_command_lines.hpp"
#include "agent_proc/agent_control.hpp"
#include "agent_proc/agent_input.hpp"
#include "agent_proc/agent_proc_state.hpp"
#include "agent_proc/agent_start.hpp"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <regex>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>

namespace ulo::agent_proc {
namespace {

using testing::write_stand_in;
using Start = std::expected<void, std::string>;

// Copies its input to its output line by line until it reads "quit".
const std::string echo_program = R"(while IFS= read -r line; do
  [ "$line" = quit ] && exit 0
  printf '%s\n' "$line"
done
)";

// Gives each test a folder for its scripts and a harness of its own, so no process table or event
// list is shared between tests.
class AgentProcesses : public ::testing::Test {
  protected:
    Start start(AgentStartRequest request) {
        return harness.finish(agent_start(harness.context(), std::move(request)));
    }
    // Each start gets a script of its own: a running shell reads its script as it goes.
    Start start_program(const std::string& id, const std::string& body) {
        const std::string program = write_stand_in(dir, "program-" + std::to_string(++programs), body);
        return start({.conversation_id = id, .cli_path_override = program});
    }

    // The count is a lower bound, as more lines may arrive in the same turn of the loop. A failed
    // assertion here leaves this helper but not the calling test.
    void wait_for_lines(const std::string& id, std::size_t count) {
        ASSERT_TRUE(harness.run_until([&] { return harness.lines_of(id).size() >= count; }));
    }
    // This name hides the system call inside the tests, which is why they write ::kill to send a
    // plain signal.
    void kill(const std::string& id) { harness.finish(agent_kill(harness.context(), id)); }

    // Returns copies in the order of arrival, so a result stays usable while further events are
    // recorded.
    std::vector<testing::RecordedEvent> events_named(std::string_view name) const {
        std::vector<testing::RecordedEvent> found;
        for (const auto& event : harness.events) {
            if (event.name == name)
                found.push_back(event);
        }
        return found;
    }

    // Declared before the harness and so destroyed after it: the scripts' folder outlasts whatever
    // the harness still holds.
    testing::TempDir dir;
    testing::AgentHarness harness;
    int programs = 0;
};

TEST_F(AgentProcesses, StartsTheProgramWithItsCommandLineAndNothingElseOfTheHost) {
    // A listening socket that would be inherited by a careless start.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    // Port 0 lets the system pick a free one, so the test does not depend on a fixed port.
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 1), 0);

    const std::string program = write_stand_in(dir, "bin/claude", R"(echo "pid $$"
for argument in "$@"; do printf '[%s]\n' "$argument"; done
pwd
echo "PATH=$PATH"
for fd in /proc/$$/fd/*; do readlink "$fd"; done
read -r answer
echo "got $answer"
)");
    ASSERT_EQ(start({.conversation_id = "tab-1",
                     .document_id = "tab-1",
                     .model = "opus",
                     .cli_path_override = program}),
              Start{});
    ::close(listener);
    wait_for_lines("tab-1", 1);
    // Skips the four characters of "pid ".
    const pid_t pid = std::stoi(harness.lines_of("tab-1")[0].substr(4));
    EXPECT_EQ(::getpgid(pid), pid); // a process group of its own
    // Has to come before the drain: the script waits for this line and would not end without it.
    ASSERT_EQ(agent_send_raw(harness.processes, "tab-1", "hello"), (std::expected<void, std::string>{}));
    harness.drain();

    std::vector<std::string> lines = harness.lines_of("tab-1");
    std::vector<std::string> expected_arguments;
    for (const std::string& argument : claude_arguments(20515, "tab-1", "opus"))
        expected_arguments.push_back("[" + argument + "]");
    // Guards the fixed indices: 1 pid line, 17 arguments and 2 more lines make 20, so lines[19]
    // exists.
    ASSERT_GE(lines.size(), 1 + expected_arguments.size() + 2);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.begin() + 1 + 17), expected_arguments);
    EXPECT_EQ(lines[18], std::filesystem::temp_directory_path().string());
    // The program's own folder comes first in its PATH.
    EXPECT_TRUE(lines[19].starts_with("PATH=" + dir / "bin" + ":")) << lines[19];
    // A socket's link reads "socket:[number]". The last line is left out because it is the answer,
    // not a descriptor.
    for (std::size_t i = 20; i + 1 < lines.size(); ++i)
        EXPECT_FALSE(lines[i].starts_with("socket:")) << lines[i];
    EXPECT_EQ(lines.back(), "got hello");
    EXPECT_EQ(events_named("agent:exit").size(), 1u);
    EXPECT_TRUE(harness.processes.procs.empty());
}

TEST_F(AgentProcesses, RefusesABadStartBeforeAnythingRuns) {
    const std::string program = write_stand_in(dir, "claude", "exit 0\n");
    const std::string not_executable = dir.touch("plain-file", "#!/bin/sh\n");
    // The login shell would find a program; a chosen path that does not exist still wins.
    const testing::ScopedEnv shell("SHELL", write_stand_in(dir, "shell", "echo 'PATH=" + dir.str() + "'\n"));
    // Where a request has two faults, the case also fixes which is reported: the codex one with
    // the model "gpt 5" names a missing program as well, yet the model is what gets refused.
    // Requests without an engine are treated as claude, as their messages show. A file without the
    // execute permission and a folder both count as not found.
    const struct {
        AgentStartRequest request;
        std::optional<std::uint16_t> port;
        std::string error;
    } cases[] = {
        {{.conversation_id = "t", .model = "a/b", .cli_path_override = program}, 1, "invalid model name"},
        {{.conversation_id = "t", .model = "", .cli_path_override = program}, 1, "invalid model name"},
        {{.conversation_id = "t", .model = std::string(65, 'm'), .cli_path_override = program},
         1,
         "invalid model name"},
        {{.conversation_id = "t", .engine = "codex", .model = "gpt 5", .cli_path_override = dir / "nothing"},
         1,
         "invalid model name"},
        {{.conversation_id = "t", .engine = "Claude"}, 1, "unknown engine: Claude"},
        {{.conversation_id = "t", .engine = ""}, 1, "unknown engine: "},
        {{.conversation_id = "t", .cli_path_override = dir / "nothing"}, 1, "claude CLI not found"},
        {{.conversation_id = "t", .engine = "codex", .cli_path_override = dir / "nothing"},
         1,
         "codex CLI not found"},
        {{.conversation_id = "t"}, std::nullopt, "MCP server is not running"},
        {{.conversation_id = "t", .cli_path_override = not_executable}, 1, "claude CLI not found"},
        {{.conversation_id = "t", .engine = "codex", .cli_path_override = dir.str()},
         1,
         "codex CLI not found"},
    };
    // All cases use the id "t", so an entry left behind by one would also disturb the next.
    for (const auto& [request, port, error] : cases) {
        harness.port = port;
        EXPECT_EQ(start(request), std::unexpected(error)) << error;
        EXPECT_TRUE(harness.processes.procs.empty());
    }
    EXPECT_TRUE(harness.events.empty());
}

TEST_F(AgentProcesses, ASecondStartLeavesTheRunningConversationAlone) {
    ASSERT_EQ(start_program("tab-1", echo_program), Start{});
    // The second script would end at once. The echo that follows shows that the first program
    // still holds the entry and that its input is still connected.
    EXPECT_EQ(start_program("tab-1", "exit 0\n"), std::unexpected("conversation already running"));
    ASSERT_EQ(agent_send_raw(harness.processes, "tab-1", "still here"), (std::expected<void, std::string>{}));
    wait_for_lines("tab-1", 1);
    EXPECT_EQ(harness.lines_of("tab-1"), std::vector<std::string>{"still here"});
    // The echo program ends on "quit" or at the end of its input, neither of which has come.
    kill("tab-1");
}

TEST_F(AgentProcesses, ReportsEveryOutputLineAndThenTheEnd) {
    const std::string err_lines = "i=1; while [ $i -le 15 ]; do echo \"err $i\" >&2; i=$((i+1)); done\n";
    // Only the last ten lines of the error stream are kept, so of 15 lines the message holds 6 to
    // 15. A nonzero exit code brings an agent:error even when nothing was written, and exit code 0
    // brings none despite the 15 lines. Death by a signal gives a null code and no agent:error.
    const struct {
        std::string body;
        std::vector<std::string> ends;
    } cases[] = {
        {err_lines + "exit 2\n",
         {R"({"conversationId":"c","message":"err 6\nerr 7\nerr 8\nerr 9\nerr 10\nerr 11\nerr 12\nerr 13\nerr 14\nerr 15"})",
          R"({"code":2,"conversationId":"c"})"}},
        {"exit 1\n", {R"({"conversationId":"c","message":""})", R"({"code":1,"conversationId":"c"})"}},
        {err_lines + "exit 0\n", {R"({"code":0,"conversationId":"c"})"}},
        {"kill -KILL $$\n", {R"({"code":null,"conversationId":"c"})"}},
    };
    for (const auto& [body, ends] : cases) {
        harness.events.clear();
        // The output covers the edges of line splitting: an empty line is kept, a carriage return
        // before the line end is dropped, the invalid byte \377 becomes U+FFFD, and "last" is
        // reported although no line end follows it.
        ASSERT_EQ(start_program("c", "printf 'first\\n\\ncrlf\\r\\nbad \\377\\nlast'\n" + body), Start{});
        harness.drain();
        std::vector<std::string> seen;
        for (const auto& event : harness.events)
            seen.push_back(event.name + " " + event.payload);
        std::vector<std::string> expected = {
            R"(agent:line {"conversationId":"c","line":"first"})",
            R"(agent:line {"conversationId":"c","line":""})",
            R"(agent:line {"conversationId":"c","line":"crlf"})",
            "agent:line {\"conversationId\":\"c\",\"line\":\"bad \xEF\xBF\xBD\"}",
            R"(agent:line {"conversationId":"c","line":"last"})",
        };
        // Only the error payload has a "message" key, which tells the two event names apart.
        for (const std::string& end : ends)
            expected.push_back((end.find("message") != std::string::npos ? "agent:error " : "agent:exit ") +
                               end);
        EXPECT_EQ(seen, expected) << body;
        EXPECT_TRUE(harness.processes.procs.empty());
    }
}

TEST_F(AgentProcesses, AProgramThatWritesFasterThanThePageTakesItInWaitsForThePage) {
    std::vector<std::function<void()>> held;
    // Stands in for the page: the callbacks are collected, and the page counts as behind until the
    // test calls them.
    harness.page_caught_up = [&held](std::function<void()> done) { held.push_back(std::move(done)); };
    // 8192 lines of 1 KiB each with its line end (fold leaves the last one open), then a last one.
    ASSERT_EQ(start_program("c", "head -c 8380416 /dev/zero | tr '\\0' x | fold -w 1023\necho\necho end\n"),
              Start{});
    // Seeing this line means that all the output has come through, which ends the loop below.
    const std::string end = R"({"conversationId":"c","line":"end"})";
    constexpr std::size_t lines_per_wait = 1024 + 8; // a mebibyte, and what the last read brought beyond it
    std::size_t waits = 0;
    for (;;) {
        ASSERT_TRUE(harness.run_until([&] { return !held.empty() || harness.saw_line(end); }))
            << waits << " " << harness.lines_of("c").size();
        if (held.empty())
            break;
        // While the page is behind, nothing more is read: the program waits on its full pipe.
        harness.io.restart();
        harness.io.poll();
        ++waits;
        // Each wait may let through at most 1032 lines, so after two waits no more than 2064 may
        // have arrived. A reader that ignored the page would soon exceed this.
        EXPECT_LE(harness.lines_of("c").size(), waits * lines_per_wait);
        // Taken out before the calls, since a callback may let reading go on and so add to held
        // while the loop runs over it.
        const auto caught_up = std::move(held);
        held.clear();
        for (const auto& done : caught_up)
            done();
    }
    EXPECT_EQ(harness.lines_of("c").size(), 8193U);
    // After six waits at most 6192 lines are in, and less than another mebibyte, about 1024 lines,
    // could follow without a new wait. That falls short of 8193, so a seventh has to come.
    EXPECT_GE(waits, 7U);
    harness.drain();
}

TEST_F(AgentProcesses, TheEndIsReportedWhileSomethingItStartedStillHoldsItsErrorStream) {
    // The sleep gives up its output but inherits the error stream, which therefore stays open
    // after the script exits. The script prints the sleep's pid so that the test can end it.
    ASSERT_EQ(start_program("c", "echo oops >&2\nsleep 1000 >/dev/null &\necho $!\nexit 3\n"), Start{});
    ASSERT_TRUE(harness.run_until([&] { return !events_named("agent:exit").empty(); }));
    EXPECT_EQ(events_named("agent:exit")[0].payload, R"({"code":3,"conversationId":"c"})");
    EXPECT_EQ(events_named("agent:error").size(), 1u);
    ::kill(std::stoi(harness.lines_of("c").at(0)), SIGKILL);
    // With the sleep gone the error stream closes, and the work still waiting on it can finish.
    harness.drain();
}

TEST_F(AgentProcesses, AChildThatClosesItsOutputIsReportedWhenItEnds) {
    // The shell closes its output and stays in wait. On SIGTERM the trap first ends the sleep,
    // which also holds the error stream, then writes "bye" and exits with 5.
    ASSERT_EQ(
        start_program("c",
                      "trap 'kill $!; echo bye >&2; exit 5' TERM\nsleep 1000 >/dev/null &\nexec >&-\nwait\n"),
        Start{});
    // Its output has ended, so it has left the table; it runs on and nothing is reported yet.
    ASSERT_TRUE(harness.run_until([&] { return harness.processes.procs.empty(); }));
    ASSERT_EQ(harness.processes.ending.size(), 1u);
    EXPECT_TRUE(harness.events.empty());
    ::kill(harness.processes.ending.begin()->second->pid(), SIGTERM);
    harness.drain();
    // Exactly the error and the exit, in that order; the closed output brought no line.
    ASSERT_EQ(harness.events.size(), 2u);
    EXPECT_EQ(harness.events[0].payload, R"({"conversationId":"c","message":"bye"})");
    EXPECT_EQ(harness.events[1].payload, R"({"code":5,"conversationId":"c"})");
    EXPECT_TRUE(harness.processes.ending.empty());
}

TEST_F(AgentProcesses, QueuedLinesReachTheProgramInOrder) {
    ASSERT_EQ(start_program("tab-1", echo_program), Start{});
    const std::expected<void, std::string> queued{};
    // The line break inside the text is escaped in the JSON, so this message is one line. The raw
    // text below is passed on as it is and arrives as two. With the two stops that makes five
    // echoed lines, since "quit" is not echoed.
    EXPECT_EQ(agent_send(harness.processes, "tab-1", "say \"hi\"\nthen go"), queued);
    EXPECT_EQ(agent_send_raw(harness.processes, "tab-1", "two\nlines"), queued);
    EXPECT_EQ(agent_stop(harness.processes, "tab-1"), queued);
    EXPECT_EQ(agent_stop(harness.processes, "tab-1"), queued);
    EXPECT_EQ(agent_send_raw(harness.processes, "tab-1", "quit"), queued);
    harness.drain();

    const std::vector<std::string> lines = harness.lines_of("tab-1");
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0],
              R"({"message":{"content":[{"text":"say \"hi\"\nthen go","type":"text"}],"role":"user"},)"
              R"("type":"user"})");
    EXPECT_EQ(lines[1], "two");
    EXPECT_EQ(lines[2], "lines");
    // The id is matched by its form alone, 36 hexadecimal digits and dashes, because each stop
    // makes a new one. That is also why the two interrupt lines have to differ.
    const std::regex interrupt(R"re(\{"request":\{"subtype":"interrupt"\},"request_id":"[0-9a-f-]{36}",)re"
                               R"("type":"control_request"\})");
    EXPECT_TRUE(std::regex_match(lines[3], interrupt)) << lines[3];
    EXPECT_TRUE(std::regex_match(lines[4], interrupt)) << lines[4];
    EXPECT_NE(lines[3], lines[4]);
    EXPECT_EQ(events_named("agent:exit").back().payload, R"({"code":0,"conversationId":"tab-1"})");
}

TEST_F(AgentProcesses, InputToNoRunningConversationIsRefused) {
    const std::expected<void, std::string> refused = std::unexpected("conversation is not running");
    EXPECT_EQ(agent_send(harness.processes, "tab-9", "hi"), refused);
    EXPECT_EQ(agent_send_raw(harness.processes, "tab-9", "{}"), refused);
    EXPECT_EQ(agent_stop(harness.processes, "tab-9"), refused);
}

TEST_F(AgentProcesses, InputAfterTheProgramClosedItIsRefused) {
    // The script closes its input before it prints, so the line "closed" proves that nobody reads
    // any more. The exec turns the shell into the sleep, which keeps the conversation running.
    ASSERT_EQ(start_program("tab-1", "exec 0<&-\necho closed\nexec sleep 1000\n"), Start{});
    wait_for_lines("tab-1", 1);
    // Queued, but the write fails: the program no longer reads.
    EXPECT_EQ(agent_send(harness.processes, "tab-1", "lost"), (std::expected<void, std::string>{}));
    // Runs the loop until nothing is ready, so that the failed write has been noticed before the
    // next send.
    while (harness.io.poll() > 0) {
    }
    const std::expected<void, std::string> closed = std::unexpected("agent stdin closed");
    // The conversation is still in the table, hence another message than for an id that is not
    // running.
    EXPECT_EQ(agent_send(harness.processes, "tab-1", "hi"), closed);
    EXPECT_EQ(agent_send_raw(harness.processes, "tab-1", "{}"), closed);
    EXPECT_EQ(agent_stop(harness.processes, "tab-1"), closed);
    kill("tab-1");
}

TEST_F(AgentProcesses, KillEndsTheProgramWithExactlyOneExitEvent) {
    // The background sleep shares the script's output. Killing the shell alone would leave that
    // output open, so the drain below depends on the sleep ending too.
    ASSERT_EQ(start_program("tab-1", "sleep 1000 &\necho ready\nwait\n"), Start{});
    wait_for_lines("tab-1", 1);
    kill("tab-1");
    // Both tables are empty as soon as the kill has finished, before the drain.
    EXPECT_TRUE(harness.processes.procs.empty());
    EXPECT_TRUE(harness.processes.ending.empty());
    harness.drain();
    const auto exits = events_named("agent:exit");
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_EQ(exits[0].payload, R"({"code":null,"conversationId":"tab-1"})");
    EXPECT_TRUE(events_named("agent:error").empty());

    // Nothing is running under the id any more: a kill is a no-op, and so is one after a natural end.
    const std::size_t before = harness.events.size();
    kill("tab-1");
    ASSERT_EQ(start_program("tab-2", "exit 0\n"), Start{});
    harness.drain();
    kill("tab-2");
    // The one additional event is the exit of tab-2 itself; neither kill added any.
    EXPECT_EQ(harness.events.size(), before + 1);
}

TEST_F(AgentProcesses, AnEndedProcessNeverTakesTheEntryOfALaterOne) {
    ASSERT_EQ(start_program("tab-1", echo_program), Start{});
    const std::uint64_t serial = harness.processes.procs.at("tab-1").serial;
    // A different serial plays the part of another process started under the same id: it gets
    // nothing, and the entry stays.
    EXPECT_EQ(take_entry(harness.processes, "tab-1", serial + 1), std::nullopt);
    EXPECT_TRUE(harness.processes.procs.contains("tab-1"));
    kill("tab-1");
}

TEST_F(AgentProcesses, CleanupKillsEveryAgentAndEverythingItStarted) {
    // Orphans of the agents come to this process, so that their end can be awaited here.
    ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    // Prints the pid of the shell and of its sleep on one line, in the order in which they are
    // read back below.
    const std::string keeps_output = "sleep 1000 &\necho \"$$ $!\"\nwait\n";
    ASSERT_EQ(start_program("tab-1", keeps_output), Start{});
    ASSERT_EQ(start_program("tab-2", keeps_output), Start{});
    // This one closes its output and runs on: it has left the table but is not yet reaped.
    ASSERT_EQ(start_program("tab-3", "sleep 1000 >/dev/null &\necho \"$$ $!\" > '" + dir / "pids" +
                                         "'\nexec >&-\nwait\n"),
              Start{});
    wait_for_lines("tab-1", 1);
    wait_for_lines("tab-2", 1);
    // The script writes its pids before it closes its output, so the file is complete once the
    // agent shows up in ending.
    ASSERT_TRUE(harness.run_until([&] { return harness.processes.ending.size() == 1; }));

    cleanup(harness.processes);
    EXPECT_TRUE(harness.processes.procs.empty());
    // Cleanup itself reports no exit for the agents it takes out of the table.
    EXPECT_TRUE(events_named("agent:exit").empty());

    std::vector<std::string> pid_lines = {harness.lines_of("tab-1")[0], harness.lines_of("tab-2")[0],
                                          testing::read_text(dir / "pids")};
    harness.drain(); // the closed-output agent is reaped and reported by its own task
    for (std::size_t i = 0; i < pid_lines.size(); ++i) {
        pid_t agent = 0, sleeper = 0;
        std::istringstream(pid_lines[i]) >> agent >> sleeper;
        int status = 0;
        // The first two agents were not reaped, so they are awaited here; the third was reaped
        // during the drain, and waiting for it again would fail.
        if (i < 2) {
            ASSERT_EQ(::waitpid(agent, &status, 0), agent);
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        }
        // Comes after the agent's end, because a sleep becomes this process's child only once its
        // parent is dead. A status of SIGKILL shows that it was killed along with its agent.
        ASSERT_EQ(::waitpid(sleeper, &status, 0), sleeper);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    }
    // Even after the drain, tab-1 and tab-2 have no exit event; the single one belongs to the
    // agent that was in ending.
    const auto exits = events_named("agent:exit");
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_EQ(exits[0].payload, R"({"code":null,"conversationId":"tab-3"})");
    EXPECT_TRUE(events_named("agent:error").empty());
}

} // namespace
} // namespace ulo::agent_proc
