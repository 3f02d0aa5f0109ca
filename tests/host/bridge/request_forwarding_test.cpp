/*
 * Follows a request from the coroutine that forwards it, through an emitter into a fake page, and
 * back through respond(), which other threads call. A BridgeState ties the two sides together: it
 * numbers requests and holds those unsent, pending and started, and these collections must be
 * empty again once a request has ended in whatever way. Requests go out while the page is marked
 * as listening and are held otherwise. The tests cover answers, failures, time-outs, late words
 * and the longer waits granted for large documents.
 */
#include "../support/run_awaitable.hpp"
#include "../support/temp_dir.hpp"
#include "bridge/answer_wait.hpp"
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
    // Outlives single requests, so ids keep counting up over several forward_once calls on one
    // page.
    BridgeState state;
    // Guards `received` and `threads` while the emitter runs. The tests read `received` without
    // it, at points where no emit can be under way.
    std::mutex mutex;
    std::vector<json> received;
    std::optional<std::string> emit_failure;
    // Called for every request that reaches the page; answers it unless told otherwise.
    std::function<std::optional<json>(const json& request)> answer = [](const json& request) {
        // Echoing the parameters lets a test see in the answer itself what reached the page.
        return json{{"ok", true}, {"result", request["params"]}};
    };
    std::vector<std::thread> threads;

    RequestEmitter emitter() {
        // The emitter keeps a pointer to this page, so the page must outlive the coroutines that
        // use it.
        return [this](std::string payload) -> std::expected<void, std::string> {
            if (emit_failure)
                return std::unexpected(*emit_failure);
            const json request = json::parse(payload);
            // The lock stays held while `answer` runs, so a replacement callback must not call the
            // emitter again: the mutex is not recursive.
            std::lock_guard lock(mutex);
            received.push_back(request);
            // The answer comes from a new thread, so it can arrive before or after the forwarding
            // coroutine starts to wait. The id and response are copied because the parsed request
            // is gone once the emitter returns.
            if (auto response = answer(request))
                threads.emplace_back([this, id = request["id"].get<std::uint64_t>(), response = *response] {
                    respond(state, id, response);
                });
            return {};
        };
    }

    // Joining in the destructor body matters because the threads use `state`, and members are
    // destroyed after the body has finished.
    ~FakePage() {
        for (auto& thread : threads)
            thread.join();
    }
};

// Each call drives its own context to the end, so requests made this way run one after another.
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
    json first = page.received[0];
    // The start deadline depends on the clock, so it is dropped before the exact text is compared.
    first.erase("startBy");
    EXPECT_EQ(first.dump(), R"({"id":1,"method":"callTool","params":{"name":"ulo_describe"}})");
    EXPECT_EQ(page.received[1]["id"], 2);
    EXPECT_TRUE(page.state.pending.empty());
}

TEST(RequestForwarding, ArgumentsThatCameAsTextGoIntoThePayloadAsTheyCame) {
    FakePage page;
    page.state.page_listening = true;
    const std::string arguments = R"({ "ops" : [ {"op":"renameLayer","name":"it's \"a\\b\" \u00e9"} ] })";
    forward_once(page, "callTool", RequestParams{json{{"name", "ulo_apply_ops"}}, arguments});
    // With no other parameters, "args" is the sole member, so a separator placed before or after
    // it without need would make the payload invalid.
    forward_once(page, "callTool", RequestParams{json::object(), "[]"});
    ASSERT_EQ(page.received.size(), 2u);
    EXPECT_EQ(page.received[0]["params"],
              json({{"args", json::parse(arguments)}, {"name", "ulo_apply_ops"}}));
    EXPECT_EQ(page.received[1]["params"], json({{"args", json::array()}}));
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
    // This is the second request on this state, the failed emit having used id 1. That is why the
    // late answer below is sent for id 2.
    EXPECT_EQ(forward_once(page, "listTools", json::object(), 20ms),
              json({{"error", "the Ulo Editor window did not answer (is it open?)"}, {"ok", false}}));
    EXPECT_TRUE(page.state.pending.empty());
    // A late answer, or one for an id never issued, finds nothing to resolve.
    respond(page.state, 2, json{{"ok", true}});
    respond(page.state, 99, json{{"ok", true}});
    EXPECT_TRUE(page.state.pending.empty());
}

// Milliseconds of the system clock since its epoch, the same scale as the "startBy" value in the
// payload.
std::int64_t now_ms() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

TEST(RequestForwarding, ThePageMayStartARequestOnlyWhileItsAnswerIsAwaited) {
    FakePage page;
    page.state.page_listening = true;
    const std::int64_t before = now_ms();
    forward_once(page, "listTools", json::object(), 60s);
    const std::int64_t after = now_ms();
    ASSERT_EQ(page.received.size(), 1u);
    // Five sixths of the wait: what is left gives the page's word that it started time to arrive.
    const std::int64_t start_by = page.received[0]["startBy"].get<std::int64_t>();
    // Five sixths of 60 s is 50 s, or 50,000 ms. The moment of sending lies between `before` and
    // `after`, so these two bounds hold however slowly the test runs.
    EXPECT_GE(start_by, before + 50'000);
    EXPECT_LE(start_by, after + 50'000);
}

TEST(RequestForwarding, ARequestThePageStartedIsReportedAsStillRunningNotAsUnanswered) {
    FakePage page;
    page.state.page_listening = true;
    // The page begins every request and never finishes.
    page.answer = [&page](const json& request) {
        // Called from inside the emit, so the request is already marked as started when its 20 ms
        // wait runs out.
        note_started(page.state, request["id"].get<std::uint64_t>(), 0);
        return std::nullopt;
    };
    // The wording differs from the no-answer text because the page did take the request: a caller
    // who repeated an undo here could undo twice.
    EXPECT_EQ(forward_once(page, "callTool", {{"name", "ulo_undo"}}, 20ms),
              json({{"error", "still running: its result shows in ulo_describe"}, {"ok", false}}));
    EXPECT_TRUE(page.state.pending.empty());
    EXPECT_TRUE(page.state.started.empty());
    // A word for a request no longer awaited is ignored.
    note_started(page.state, 1, 0);
    EXPECT_TRUE(page.state.started.empty());
}

TEST(RequestForwarding, AStartedSaveIsAwaitedAsLongAsItsDocumentsSizeAsks) {
    FakePage page;
    page.state.page_listening = true;
    // The page begins a save of 100 MiB and answers only after the usual wait has passed.
    std::vector<std::thread> late;
    page.answer = [&](const json& request) {
        const auto id = request["id"].get<std::uint64_t>();
        // The size, 104,857,600 bytes, is what lengthens the wait. Without it the request would
        // end at 20 ms, long before the answer at 200 ms.
        note_started(page.state, id, 100 * 1024 * 1024);
        late.emplace_back([&page, id] {
            std::this_thread::sleep_for(200ms);
            respond(page.state, id, json{{"ok", true}, {"result", "saved"}});
        });
        return std::nullopt;
    };
    EXPECT_EQ(forward_once(page, "saveDocument", json::object(), 20ms),
              json({{"ok", true}, {"result", "saved"}}));
    // The answering thread may still be inside respond() when the forwarded request returns, so it
    // is joined before `page` goes away.
    for (auto& thread : late)
        thread.join();
    EXPECT_TRUE(page.state.started.empty());
}

TEST(RequestForwarding, OpeningALargeDocumentIsAwaitedLonger) {
    testing::TempDir dir;
    const std::string large = dir / "large.ulo";
    // One byte above 5 MiB shows that a part of a MiB counts in full: the extra wait is 6 s, not 5
    // s. Resizing sets the length without writing the content.
    std::filesystem::resize_file(dir.touch("large.ulo"), 5 * 1024 * 1024 + 1);
    EXPECT_EQ(answer_wait_for("callTool", {{"name", "ulo_open_document"}, {"args", {{"path", large}}}}),
              answer_wait + 6s);
    EXPECT_EQ(answer_wait_for("openDocument", {{"path", large}}), answer_wait + 6s);
    // Another tool, a missing file, a folder, a path that is a number, arguments that are text,
    // parameters that are an array and a missing path must all give the usual wait, without
    // throwing.
    for (const auto& [method, params] : std::vector<std::pair<std::string, json>>{
             {"callTool", {{"name", "ulo_describe"}, {"args", {{"path", large}}}}},
             {"callTool", {{"name", "ulo_open_document"}, {"args", {{"path", dir / "missing.ulo"}}}}},
             {"callTool", {{"name", "ulo_open_document"}, {"args", {{"path", dir.str()}}}}},
             {"callTool", {{"name", "ulo_open_document"}, {"args", {{"path", 7}}}}},
             {"callTool", {{"name", "ulo_open_document"}, {"args", "x"}}},
             {"callTool", json::array()},
             {"openDocument", json::object()}})
        EXPECT_EQ(answer_wait_for(method, params), answer_wait) << params.dump();
}

TEST(RequestForwarding, HoldsRequestsUntilThePageListens) {
    FakePage page;
    // The context is driven by hand because the test has to look at the state while the request is
    // still held.
    boost::asio::io_context context;
    std::optional<json> answer;
    boost::asio::co_spawn(context, forward(page.state, page.emitter(), "listTools", json::object(), 10s),
                          [&](std::exception_ptr, json value) { answer = std::move(value); });
    // poll() runs what is ready and returns without waiting for timers, so the coroutine stops at
    // its wait.
    context.poll();
    EXPECT_TRUE(page.received.empty()) << "nothing is sent before the page listens";
    EXPECT_EQ(page.state.unsent.size(), 1u);

    // Turning listening on sends the held request through the emitter given here; run() then
    // carries the coroutine on to its answer.
    set_page_listening(page.state, page.emitter(), true);
    context.run();
    EXPECT_EQ(answer, json({{"ok", true}, {"result", json::object()}}));
    EXPECT_TRUE(page.state.unsent.empty());

    // A page that stops listening holds new requests again; one that never comes back times out.
    set_page_listening(page.state, page.emitter(), false);
    EXPECT_EQ(forward_once(page, "listTools", json::object(), 20ms)["error"], std::string(no_answer_text));
    // Still 1: the request that timed out was never sent, and its removal from `unsent` keeps it
    // from reaching a page that listens again later.
    EXPECT_EQ(page.received.size(), 1u);
    EXPECT_TRUE(page.state.unsent.empty());
    EXPECT_TRUE(page.state.pending.empty());
}

TEST(RequestForwarding, ConcurrentRequestsEachGetTheirOwnAnswer) {
    FakePage page;
    page.state.page_listening = true;
    page.answer = [](const json&) { return std::nullopt; };
    boost::asio::io_context context;
    // Needs no lock, because the completion handlers run on the thread that calls poll() and
    // run().
    std::map<int, json> answers;
    for (int i = 0; i < 20; ++i)
        boost::asio::co_spawn(
            context, forward(page.state, page.emitter(), "callTool", json{{"n", i}}, 10s),
            [&answers, i](std::exception_ptr, json value) { answers[i] = std::move(value); });
    // After this all 20 requests have been emitted and none answered, so `received` no longer
    // changes and can be read freely below.
    context.poll();
    ASSERT_EQ(page.received.size(), 20u);
    // The page answers in reverse order, from other threads.
    std::vector<std::thread> answering;
    // Each thread holds its own copy of a request. Reverse order means that matching answers by
    // arrival would give request 0 the result of request 19.
    for (auto it = page.received.rbegin(); it != page.received.rend(); ++it)
        answering.emplace_back([&page, request = *it] {
            respond(page.state, request["id"].get<std::uint64_t>(),
                    json{{"ok", true}, {"result", request["params"]["n"]}});
        });
    context.run();
    for (auto& thread : answering)
        thread.join();
    ASSERT_EQ(answers.size(), 20u);
    // The page returned each request's own "n", so equality with the key proves that answers are
    // matched by id.
    for (const auto& [i, answer] : answers)
        EXPECT_EQ(answer["result"], i);
    // A second answer for one id changes nothing.
    respond(page.state, 1, json{{"ok", false}});
    EXPECT_TRUE(page.state.pending.empty());
}

} // namespace
} // namespace ulo::bridge
