/*
 * Drives the window system commands through a Dispatcher and checks how each one settles its
 * reply, and that picked colours turn into the right hex text. The fixture points an AppHandle at
 * a fake application, which keeps every requested colour pick in open_picks until a test
 * completes, refuses or drops it. Closing the fake's main thread, or clearing the handle, shows
 * what a command answers when the application cannot be reached.
 */
#include "../support/fake_application.hpp"
#include "../support/recording_reply.hpp"
#include "lib/window_system_commands.hpp"

#include <gtest/gtest.h>

namespace ulo {
namespace {

using nlohmann::json;

TEST(ScreenColor, ComponentsRoundHalvesAwayFromZeroAndClamp) {
    // Each component is scaled by 255: 0.5 gives 127.5, which rounds up to 128 (80), 0.2 gives 51
    // (33), and -0.01 and 1.02 are clamped to 00 and ff.
    const std::vector<std::pair<platform::ScreenColor, std::string>> cases = {
        {{0.5, 0.5, 0.5}, "#808080"},
        {{0, 1, 0.2}, "#00ff33"},
        {{-0.01, 1.02, 10.0 / 255}, "#00ff0a"},
    };
    for (const auto& [color, text] : cases)
        EXPECT_EQ(hex_color(color), text);
}

class SampleScreenColor : public ::testing::Test {
  protected:
    void SetUp() override {
        handle.set(&app);
        register_window_system_commands(dispatcher, handle);
    }
    std::shared_ptr<testing::RecordingReply> call(const std::string& name) {
        auto reply = std::make_shared<testing::RecordingReply>();
        dispatcher.handle({name, json::object(), reply});
        return reply;
    }
    testing::FakeApplication app;
    AppHandle handle;
    Dispatcher dispatcher; // no runtime: asynchronous commands run inline
};

TEST_F(SampleScreenColor, OnlyTheFirstCompletionAnswers) {
    const auto reply = call("sample_screen_color");
    EXPECT_EQ(reply->settlements, 0) << "the answer waits for the pick";
    ASSERT_EQ(app.open_picks.size(), 1u);
    // Copied so that the same completion can be called twice; the second call must change neither
    // the result nor the count.
    auto complete = app.open_picks.front();
    complete(platform::ScreenColor{1, 0, 0});
    complete(std::nullopt);
    EXPECT_EQ(reply->result, json("#ff0000"));
    EXPECT_EQ(reply->settlements, 1);
}

TEST_F(SampleScreenColor, ACancelledPickAnswersNullAndALostOrRefusedOneFails) {
    const auto cancelled = call("sample_screen_color");
    app.open_picks.front()(std::nullopt);
    EXPECT_EQ(cancelled->result, json(nullptr));

    const auto lost = call("sample_screen_color");
    // Destroying the completion without calling it must settle the reply by itself, or the caller
    // would wait forever.
    app.open_picks.clear();
    EXPECT_EQ(lost->error, "channel closed");

    const auto refused = call("sample_screen_color");
    app.open_picks.back()(std::unexpected("the desktop offers no screen colour picker"));
    EXPECT_EQ(refused->error, "the desktop offers no screen colour picker");

    app.main_thread_open = false;
    EXPECT_EQ(call("sample_screen_color")->error, "the main thread cannot take the colour pick");
}

TEST_F(SampleScreenColor, TheHandCursorIsAnsweredAtOnceEvenWithoutAWindow) {
    EXPECT_EQ(call("set_hand_cursor")->result, json(nullptr));
    EXPECT_EQ(app.hand_cursors, 1);
    app.main_thread_open = false;
    EXPECT_EQ(call("set_hand_cursor")->result, json(nullptr));
    handle.set(nullptr);
    EXPECT_EQ(call("set_hand_cursor")->result, json(nullptr));
}

TEST_F(SampleScreenColor, ALookUnderThePointerIsAnsweredAtOnceEvenWithoutAWindow) {
    EXPECT_EQ(call("recheck_pointer_target")->result, json(nullptr));
    EXPECT_EQ(app.pointer_rechecks, 1);
    app.main_thread_open = false;
    EXPECT_EQ(call("recheck_pointer_target")->result, json(nullptr));
    // Still 1: with the main thread closed the command answers null without reaching the
    // application.
    EXPECT_EQ(app.pointer_rechecks, 1);
    handle.set(nullptr);
    EXPECT_EQ(call("recheck_pointer_target")->result, json(nullptr));
}

} // namespace
} // namespace ulo
