/*
 * Turns a shell configuration into the description that the application runs from, and checks the
 * window, the start page for each role and the served assets. Assets come from the table that the
 * configuration points to, and the security policy is attached to pages but not to scripts.
 */
#include "../support/asset_fixture.hpp"
#include "lib/application_description.hpp"

#include <gtest/gtest.h>

namespace ulo {
namespace {

TEST(ApplicationDescription, ServesTheTableWithThePolicyOnPagesOnly) {
    testing::AssetFixture fixture;
    fixture.add("/index.html", "page");
    fixture.add("/assets/app.js", "code");
    const EmbeddedAssetTable table = fixture.table();

    ShellConfiguration config;
    config.identity.identifier = "com.velko.uloeditor";
    config.windows.push_back(WindowDefinition{.label = "main",
                                              .start_page = "index.html",
                                              .batch_page = "batch.html",
                                              .title = "T",
                                              .width = 800,
                                              .height = 600});
    config.security.content_security_policy = "default-src 'self'";
    // Only the address is stored, so the table has to stay alive while assets are served.
    config.assets = &table;

    const auto description = application_description(config);
    ASSERT_TRUE(description) << description.error();
    EXPECT_EQ(description->window.title, "T");
    EXPECT_EQ(description->start_page, "index.html");
    // The same window definition supplies both pages; the role selects `batch_page` in place of
    // `start_page`.
    const auto batch = application_description(config, PageRole::batch);
    ASSERT_TRUE(batch) << batch.error();
    EXPECT_EQ(batch->start_page, "batch.html");
    // The root path resolves to `/index.html`, so it counts as a page and carries the policy.
    const auto page = description->serve_asset("/");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->content_security_policy, "default-src 'self'");
    const auto code = description->serve_asset("/assets/app.js");
    ASSERT_TRUE(code);
    EXPECT_EQ(code->content_type, "text/javascript");
    EXPECT_EQ(code->content_security_policy, "");

    // Without a window there is nothing to describe, and the result is an error.
    config.windows.clear();
    EXPECT_FALSE(application_description(config));
}

} // namespace
} // namespace ulo
