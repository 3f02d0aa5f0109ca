/*
 * Checks the record of which events are being listened to. listen() hands out an id that
 * unlisten() needs together with the same event name; an event counts as listened while one id
 * remains. A watcher is told when its event's listener count leaves zero and when it returns
 * there, not about the steps between.
 */
#include "shell/event_listeners.hpp"

#include <gtest/gtest.h>

namespace ulo::shell {
namespace {

TEST(EventListeners, AnEventIsListenedWhileOneOfItsListenersRemains) {
    EventListeners listeners;
    const auto first = listeners.listen("ulo://open-files");
    const auto second = listeners.listen("ulo://open-files");
    EXPECT_NE(first, second);
    listeners.unlisten("ulo://open-files", first);
    EXPECT_TRUE(listeners.listening("ulo://open-files"));
    listeners.unlisten("ulo://open-files", 999);
    listeners.unlisten("other", second);
    EXPECT_TRUE(listeners.listening("ulo://open-files")) << "unknown ids and events change nothing";
    listeners.unlisten("ulo://open-files", second);
    EXPECT_FALSE(listeners.listening("ulo://open-files"));

    listeners.listen("mcp:request");
    listeners.clear();
    EXPECT_FALSE(listeners.listening("mcp:request"));
    EXPECT_GT(listeners.listen("mcp:request"), second) << "ids are never reused";
}

TEST(EventListeners, AWatcherHearsTheFirstListenerArriveAndTheLastOneGo) {
    EventListeners listeners;
    std::vector<bool> heard;
    listeners.watch("mcp:request", [&](bool listening) { heard.push_back(listening); });
    const auto a = listeners.listen("mcp:request");
    const auto b = listeners.listen("mcp:request");
    listeners.listen("agent:line");
    listeners.unlisten("mcp:request", a);
    listeners.unlisten("mcp:request", b);
    listeners.listen("mcp:request");
    // Drops the remaining listener, so the watcher hears false; the second clear finds none and
    // stays quiet.
    listeners.clear();
    listeners.clear();
    EXPECT_EQ(heard, (std::vector<bool>{true, false, true, false}));
}

} // namespace
} // namespace ulo::shell
