/*
 * Pins the values that the shell configuration is built with, and the accepted forms of the
 * version, development address and window label texts. The builder and the parsers return a value
 * or an error, so each test asserts success before it reads the fields.
 */
#include "config/shell_configuration.hpp"

#include <gtest/gtest.h>

namespace ulo {

namespace {

TEST(ShellConfiguration, FixedValues) {
    // A 32 by 32 icon with four bytes a pixel gives the 4096 bytes expected of the default window
    // icon below.
    const std::vector<std::uint8_t> icon(32 * 32 * 4, 0);
    const EmbeddedAssetTable table{{}, icon};
    const auto config = buildShellConfiguration(table);
    ASSERT_TRUE(config) << config.error();
    EXPECT_EQ(config->identity.product_name, "Ulo Editor");
    EXPECT_EQ(config->identity.version, "0.19.0");
    EXPECT_EQ(config->identity.identifier, "com.velko.uloeditor");
    EXPECT_EQ(config->identity.package_version.minor, 19u);
    EXPECT_EQ(config->development_server.port, 5173);
    ASSERT_EQ(config->windows.size(), 1u);
    const WindowDefinition* main = config->window("main");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->title, "Ulo Editor - Pixel Editor");
    EXPECT_EQ(main->start_page, "index.html");
    EXPECT_EQ(main->batch_page, "batch.html");
    EXPECT_EQ(main->width, 800);
    EXPECT_EQ(main->height, 600);
    EXPECT_FALSE(main->visible) << "start-up decides when the window shows";
    EXPECT_TRUE(main->transparent);
    EXPECT_TRUE(main->shell_handles_drops);
    EXPECT_EQ(config->package_icons.front(), "icons/32x32.png");
    EXPECT_EQ(config->default_window_icon_rgba.size(), 4096u);
    EXPECT_FALSE(config->security.asset_protocol);
    // The configuration points at the caller's table instead of copying it, so the table must
    // outlive it.
    EXPECT_EQ(config->assets, &table);
}

TEST(ShellConfiguration, ParsersOfItsFixedTexts) {
    const auto version = parse_semantic_version("1.2.3-beta.1+build.5");
    ASSERT_TRUE(version);
    EXPECT_EQ(version->patch, 3u);
    EXPECT_EQ(version->pre_release, "beta.1");
    EXPECT_EQ(version->build, "build.5");
    // In turn: a missing third number, a leading zero, letters for numbers, an empty pre-release
    // and an empty build part.
    for (const char* bad : {"1.2", "1.02.3", "a.b.c", "1.2.3-", "1.2.3+"})
        EXPECT_FALSE(parse_semantic_version(bad)) << bad;

    const auto server = parse_development_url("http://localhost:5173/");
    ASSERT_TRUE(server);
    EXPECT_EQ(server->host, "localhost");
    EXPECT_EQ(server->path, "/");
    for (const char* bad : {"localhost:5173", "ftp://x/", "http://:80/", "http://x:99999/"})
        EXPECT_FALSE(parse_development_url(bad)) << bad;

    EXPECT_TRUE(is_window_label("main"));
    EXPECT_FALSE(is_window_label("main window"));
    EXPECT_FALSE(is_window_label(""));
}

} // namespace
} // namespace ulo
