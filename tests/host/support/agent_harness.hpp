#pragma once

#include "agent_proc/agent_context.hpp"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace ulo::testing {

struct RecordedEvent {
    std::string name;
    std::string payload; // compact JSON, keys in the order sent
};

// Runs one handler; false when no work is left. The loop stops itself whenever its count of
// outstanding work touches zero, which also happens for a moment while a task hands its result
// to another executor, so one stop is not yet the end.
inline bool run_one_handler(boost::asio::io_context& io) {
    if (io.run_one() > 0)
        return true;
    io.restart();
    if (io.run_one() > 0)
        return true;
    io.restart();
    return false;
}

// The agent library on an event loop that the test itself runs, so that tasks advance only while
// the test waits for something: no timing is involved.
class AgentHarness {
  public:
    agent_proc::AgentContext context() {
        return {processes,
                [this] { return port; },
                [this](std::string_view event, const nlohmann::ordered_json& payload) {
                    events.push_back({std::string(event), payload.dump()});
                },
                io.get_executor(),
                [this](const std::string& path) { return page_writable(path); },
                [this](std::function<void()> done) { page_caught_up(std::move(done)); }};
    }

    // When the page has taken in the events so far; at once unless a test holds it back.
    std::function<void(std::function<void()>)> page_caught_up = [](const std::function<void()>& done) {
        done();
    };

    // Where the page could write, for the check of chosen programs; nowhere unless a test says.
    std::function<bool(const std::string&)> page_writable = [](const std::string&) { return false; };

    // Runs tasks until `done` holds; false when every task ended first.
    template <class Done> bool run_until(Done done) {
        while (!done()) {
            if (!run_one_handler(io))
                return false;
        }
        return true;
    }

    // Runs one task to its end and gives its result.
    template <class T> T finish(boost::asio::awaitable<T> task) {
        std::optional<T> result;
        boost::asio::co_spawn(io, std::move(task),
                              [&](std::exception_ptr, T value) { result = std::move(value); });
        EXPECT_TRUE(run_until([&] { return result.has_value(); }));
        return result ? std::move(*result) : T{};
    }

    void finish(boost::asio::awaitable<void> task) {
        bool ended = false;
        boost::asio::co_spawn(io, std::move(task), [&](std::exception_ptr) { ended = true; });
        EXPECT_TRUE(run_until([&] { return ended; }));
    }

    // Runs until every task has ended (all agents have ended and been reported).
    void drain() {
        while (run_one_handler(io)) {
        }
    }

    bool saw_line(const std::string& payload) const {
        for (const RecordedEvent& event : events) {
            if (event.name == "agent:line" && event.payload == payload)
                return true;
        }
        return false;
    }

    std::vector<std::string> lines_of(const std::string& conversation_id) const {
        std::vector<std::string> lines;
        for (const RecordedEvent& event : events) {
            const auto payload = nlohmann::json::parse(event.payload);
            if (event.name == "agent:line" && payload["conversationId"] == conversation_id)
                lines.push_back(payload["line"]);
        }
        return lines;
    }

    boost::asio::io_context io;
    agent_proc::AgentProcState processes;
    std::optional<std::uint16_t> port = 20515;
    std::vector<RecordedEvent> events;
};

} // namespace ulo::testing
