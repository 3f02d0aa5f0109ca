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

} // namespace
} // namespace ulo::shell
