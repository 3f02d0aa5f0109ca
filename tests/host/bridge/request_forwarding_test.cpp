#include "../support/run_awaitable.hpp"
#include "bridge/request_forwarding.hpp"

#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace ulo::bridge {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// A page that receives requests and answers them from another thread, as the window's thread does.
struct FakePage {
    BridgeState state;
    std::mutex mutex;
    std::vector<json> received;
    std::optional<std::string> emit_failure;
    // Called for every request that reaches the page; answers it unless told otherwise.
    std::function<std::optional<json>(const json& request)> answer = [](const json& request) {
        return json{{"ok", true}, {"result", request["params"]}};
    };
    std::vector<std::thread> threads;

    RequestEmitter emitter() {
        return [this](const json& request) -> std::expected<void, std::string> {
            if (emit_failure)
                return std::unexpected(*emit_failure);
            std::lock_guard lock(mutex);
            received.push_back(request);
            if (auto response = answer(request))
                threads.emplace_back([this, id = request["id"].get<std::uint64_t>(), response = *response] {
                    respond(state, id, response);
                });
            return {};
        };
    }

    ~FakePage() {
        for (auto& thread : threads)
            thread.join();
    }
};

json forward_once(FakePage& page, std::string method, json params, std::chrono::milliseconds wait = 10s) {
    boost::asio::io_context context;
    return testing::run_awaitable(
        context, forward(page.state, page.emitter(), std::move(method), std::move(params), wait));
}

TEST(RequestForwarding, CarriesTheRequestIntoThePageAndItsAnswerBack) {
    FakePage page;
    page.state.page_listening = true;
    EXPECT_EQ(forward_once(page, "callTool", {{"name", "ulo_describe"}}),
              json({{"ok", true}, {"result", {{"name", "ulo_describe"}}}}));
    EXPECT_EQ(forward_once(page, "listTools", json::object()),
              json({{"ok", true}, {"result", json::object()}}));
    ASSERT_EQ(page.received.size(), 2u);
    EXPECT_EQ(page.received[0].dump(), R"({"id":1,"method":"callTool","params":{"name":"ulo_describe"}})");
    EXPECT_EQ(page.received[1]["id"], 2);
    EXPECT_TRUE(page.state.pending.empty());
}

TEST(RequestForwarding, AnswersItselfWhenThePageCannotBeReachedOrIsSilent) {
    FakePage page;
    page.state.page_listening = true;
    page.emit_failure = "the window is gone";
    EXPECT_EQ(forward_once(page, "listTools", json::object()),
              json({{"error", "emit failed: the window is gone"}, {"ok", false}}));
    EXPECT_TRUE(page.state.pending.empty());

    page.emit_failure.reset();
    page.answer = [](const json&) { return std::nullopt; };
    EXPECT_EQ(forward_once(page, "listTools", json::object(), 20ms),
              json({{"error", "the Ulo Editor window did not answer (is it open?)"}, {"ok", false}}));
    EXPECT_TRUE(page.state.pending.empty());
    // A late answer, or one for an id never issued, finds nothing to resolve.
    respond(page.state, 2, json{{"ok", true}});
    respond(page.state, 99, json{{"ok", true}});
    EXPECT_TRUE(page.state.pending.empty());
}

TEST(RequestForwarding, HoldsRequestsUntilThePageListens) {
    FakePage page;
    boost::asio::io_context context;
    std::optional<json> answer;
    boost::asio::co_spawn(context, forward(page.state, page.emitter(), "listTools", json::object(), 10s),
                          [&](std::exception_ptr, json value) { answer = std::move(value); });
    context.poll();
    EXPECT_TRUE(page.received.empty()) << "nothing is sent before the page listens";
    EXPECT_EQ(page.state.unsent.size(), 1u);

    set_page_listening(page.state, page.emitter(), true);
    context.run();
    EXPECT_EQ(answer, json({{"ok", true}, {"result", json::object()}}));
    EXPECT_TRUE(page.state.unsent.empty());

    // A page that stops listening holds new requests again; one that never comes back times out.
    set_page_listening(page.state, page.emitter(), false);
    EXPECT_EQ(forward_once(page, "listTools", json::object(), 20ms)["error"], std::string(no_answer_text));
    EXPECT_EQ(page.received.size(), 1u);
    EXPECT_TRUE(page.state.unsent.empty());
    EXPECT_TRUE(page.state.pending.empty());
}

TEST(RequestForwarding, ConcurrentRequestsEachGetTheirOwnAnswer) {
    FakePage page;
    page.state.page_listening = true;
    page.answer = [](const json&) { return std::nullopt; };
    boost::asio::io_context context;
    std::map<int, json> answers;
    for (int i = 0; i < 20; ++i)
        boost::asio::co_spawn(
            context, forward(page.state, page.emitter(), "callTool", json{{"n", i}}, 10s),
            [&answers, i](std::exception_ptr, json value) { answers[i] = std::move(value); });
    context.poll();
    ASSERT_EQ(page.received.size(), 20u);
    // The page answers in reverse order, from other threads.
    std::vector<std::thread> answering;
    for (auto it = page.received.rbegin(); it != page.received.rend(); ++it)
        answering.emplace_back([&page, request = *it] {
            respond(page.state, request["id"].get<std::uint64_t>(),
                    json{{"ok", true}, {"result", request["params"]["n"]}});
        });
    context.run();
    for (auto& thread : answering)
        thread.join();
    ASSERT_EQ(answers.size(), 20u);
    for (const auto& [i, answer] : answers)
        EXPECT_EQ(answer["result"], i);
    // A second answer for one id changes nothing.
    respond(page.state, 1, json{{"ok", false}});
    EXPECT_TRUE(page.state.pending.empty());
}

} // namespace
} // namespace ulo::bridge
