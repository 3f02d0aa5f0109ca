/*
 * Checks that window placement survives a save and a load, that unusable stored entries are
 * ignored, and where the state file lives. The first two tests work on files in a temporary
 * folder; the last one changes environment variables of the process and puts XDG_CONFIG_HOME back.
 */
#include "../support/temp_dir.hpp"
#include "shell/window_state.hpp"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

namespace ulo::shell {
namespace {

using testing::TempDir;

TEST(WindowState, SavesAndRestoresOneWindowKeepingTheOthers) {
    TempDir dir;
    // The config/app folders do not exist yet, so the first save has to create them.
    const std::string file = dir / "config/app/window-state.json";
    EXPECT_EQ(load_window_state(file, "main"), std::nullopt) << "first start";
    ASSERT_TRUE(save_window_state(file, "preview", {.width = 300, .height = 200}));
    // Written after "preview" into the same file, so saving must merge entries rather than replace
    // the file. The negative x is a valid position and must come back unchanged.
    ASSERT_TRUE(save_window_state(
        file, "main",
        {.width = 1024, .height = 700, .positioned = true, .x = -20, .y = 40, .maximized = true}));
    const auto main = load_window_state(file, "main");
    ASSERT_TRUE(main);
    EXPECT_EQ(main->width, 1024);
    EXPECT_EQ(main->height, 700);
    EXPECT_TRUE(main->positioned);
    EXPECT_EQ(main->x, -20);
    EXPECT_EQ(main->y, 40);
    EXPECT_TRUE(main->maximized);
    const auto preview = load_window_state(file, "preview");
    ASSERT_TRUE(preview);
    EXPECT_FALSE(preview->positioned);
    EXPECT_EQ(preview->width, 300);
}

TEST(WindowState, UnusableEntriesGiveTheDefaultSize) {
    TempDir dir;
    for (const char* text : {"not json", "[]", R"({"main": {"width": 0, "height": 600}})",
                             R"({"main": {"width": 800.5, "height": 600}})",
                             R"({"main": {"width": 99999, "height": 600}})", R"({"main": "800x600"})"}) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the load; opening it again truncates the previous case.
        std::ofstream(dir / "state.json") << text;
        EXPECT_EQ(load_window_state(dir / "state.json", "main"), std::nullopt) << text;
    }
    std::ofstream(dir / "state.json") << R"({"main": {"width": 640, "height": 480, "x": "left"}})";
    const auto unplaced = load_window_state(dir / "state.json", "main");
    // Size and position are judged separately: 640 by 480 is kept although x is not a number.
    ASSERT_TRUE(unplaced);
    EXPECT_FALSE(unplaced->positioned) << "a broken position leaves placement to the system";
}

TEST(WindowState, LivesInTheUsersConfigurationFolder) {
    const char* saved_config = std::getenv("XDG_CONFIG_HOME");
    // Copied before setenv runs, because changing the variable may invalidate the pointer getenv
    // returned. Afterwards saved_config is used just to tell whether the variable was set.
    const std::string restore = saved_config != nullptr ? saved_config : "";
    ::setenv("XDG_CONFIG_HOME", "/cfg", 1);
    EXPECT_EQ(window_state_file("com.example.app"), "/cfg/com.example.app/window-state.json");
    ::unsetenv("XDG_CONFIG_HOME");
    ::setenv("HOME", std::getenv("HOME") ? std::getenv("HOME") : "/root", 1);
    // Without XDG_CONFIG_HOME the path falls back to .config under HOME.
    EXPECT_EQ(window_state_file("id"), std::string(std::getenv("HOME")) + "/.config/id/window-state.json");
    if (saved_config != nullptr)
        ::setenv("XDG_CONFIG_HOME", restore.c_str(), 1);
}

} // namespace
} // namespace ulo::shell
