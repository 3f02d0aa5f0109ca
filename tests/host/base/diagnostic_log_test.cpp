/*
 * Checks that log lines reach whichever sink is installed, from several threads and from inside
 * the sink itself, and are dropped when there is none. Installing a sink returns the one before
 * it, which the tests use to see what was in place. One sink serves the whole process, so each
 * test leaves it empty for the next.
 */
#include "../support/captured_log.hpp"
#include "base/diagnostic_log.hpp"

#include <gtest/gtest.h>
#include <thread>

namespace ulo {
namespace {

TEST(DiagnosticLog, LinesGoNowhereWithoutASinkAndToTheInstalledOneFromAnyThread) {
    write_log(LogTarget::bridge, LogLevel::info, "dropped: no sink yet");
    {
        testing::CapturedLog log;
        std::vector<std::jthread> writers;
        for (int i = 0; i < 4; ++i)
            writers.emplace_back([i] {
                for (int n = 0; n < 100; ++n)
                    write_log(LogTarget::tool_server, LogLevel::warning, "writer " + std::to_string(i));
            });
        // Destroying the jthreads joins them, so all their lines are in before "last" is written.
        writers.clear();
        write_log(LogTarget::agent_processes, LogLevel::error, "last");

        const auto records = log.records();
        // Four writers with 100 lines each, and the last line.
        ASSERT_EQ(records.size(), 401u);
        EXPECT_EQ(std::ranges::count_if(records, [](const LogRecord& r) { return r.message == "writer 3"; }),
                  100);
        EXPECT_EQ(records.back().target, LogTarget::agent_processes);
        EXPECT_EQ(records.back().level, LogLevel::error);
        EXPECT_FALSE(log.has(LogTarget::bridge, LogLevel::info, "dropped"));
    }
    // The capture put back the empty sink it replaced.
    EXPECT_FALSE(install_log_sink(nullptr));
}

TEST(DiagnosticLog, ASinkMayWriteLinesItselfAndReplacingItReturnsTheOldOne) {
    std::vector<std::string> seen;
    // The sink calls write_log while it is itself being called, which would hang if a plain lock
    // were held around the call. The check on "outer" stops it from calling itself without end.
    LogSink echoing = [&seen](const LogRecord& record) {
        seen.push_back(record.message);
        if (record.message == "outer")
            write_log(record.target, record.level, "inner");
    };
    EXPECT_FALSE(install_log_sink(echoing));
    write_log(LogTarget::bridge, LogLevel::info, "outer");
    EXPECT_EQ(seen, (std::vector<std::string>{"outer", "inner"}));

    // Takes the sink out before the list it refers to goes away, and keeps it to show that it
    // still works when called directly.
    const LogSink returned = install_log_sink(nullptr);
    ASSERT_TRUE(returned);
    returned(LogRecord{LogTarget::bridge, LogLevel::info, "direct"});
    EXPECT_EQ(seen.back(), "direct");
    write_log(LogTarget::bridge, LogLevel::info, "after removal");
    EXPECT_EQ(seen.back(), "direct");
}

TEST(DiagnosticLog, FailuresReadAsTheirMessage) {
    EXPECT_EQ(failure_text(std::make_exception_ptr(std::runtime_error("disk gone"))), "disk gone");
    // A thrown value that is not a std::exception has no message to show, so a fixed text is used.
    EXPECT_EQ(failure_text(std::make_exception_ptr(42)), "unknown failure");
}

} // namespace
} // namespace ulo
