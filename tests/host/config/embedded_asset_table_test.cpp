/*
 * Resolves request paths against a small table of made-up files and compares the bytes and content
 * type that come back. A path may match directly, after percent-decoding, or with `.html` or
 * `/index.html` added. Otherwise the index page answers, provided the table holds one.
 */
#include "../support/asset_fixture.hpp"
#include "config/embedded_asset_table.hpp"

#include <gtest/gtest.h>

namespace ulo {
namespace {

class EmbeddedAssets : public ::testing::Test {
  protected:
    void SetUp() override {
        fixture.add("/index.html", "<!doctype html>page");
        fixture.add("/assets/index-abc.js", "code");
        fixture.add("/assets/a b.css", "css");
        fixture.add("/docs.html", "docs page");
        fixture.add("/guide/index.html", "guide page");
        fixture.add("/assets/font.woff2", "font");
        table = fixture.table();
    }

    std::pair<std::string, std::string> get(std::string_view path) {
        const auto asset = lookupAsset(table, path);
        // A miss becomes a pair that no entry in the table produces, so it shows up as a readable
        // mismatch rather than a read from an empty optional.
        if (!asset)
            return {"(none)", ""};
        return {std::string(asset->bytes.begin(), asset->bytes.end()), asset->content_type};
    }

    // Declared before the table, so it is destroyed after it.
    testing::AssetFixture fixture;
    EmbeddedAssetTable table;
};

TEST_F(EmbeddedAssets, ResolvesPathsTheWayThePageExpects) {
    using Answer = std::pair<std::string, std::string>;
    const Answer page{"<!doctype html>page", "text/html"};
    EXPECT_EQ(get("/"), page);
    EXPECT_EQ(get(""), page);
    EXPECT_EQ(get("/assets/index-abc.js"), (Answer{"code", "text/javascript"}));
    EXPECT_EQ(get("/assets/index-abc.js/"), (Answer{"code", "text/javascript"}))
        << "one trailing slash is dropped";
    EXPECT_EQ(get("/assets/a%20b.css"), (Answer{"css", "text/css"}));
    // No entry has this name: `/docs` is found as `/docs.html`, and `/guide` below as
    // `/guide/index.html`.
    EXPECT_EQ(get("/docs"), (Answer{"docs page", "text/html"}));
    EXPECT_EQ(get("/guide"), (Answer{"guide page", "text/html"}));
    EXPECT_EQ(get("/assets/font.woff2"), (Answer{"font", "font/woff2"}));
    EXPECT_EQ(get("/no/such/file.js"), page) << "unknown paths answer the page";
}

TEST(EmbeddedAssetTable, WithoutThePageThereIsNothingToServe) {
    testing::AssetFixture fixture;
    fixture.add("/a.js", "x");
    const auto table = fixture.table();
    // The fallback needs `/index.html`, which this table lacks, so an unknown path yields an empty
    // optional.
    EXPECT_FALSE(lookupAsset(table, "/missing").has_value());
    EXPECT_TRUE(lookupAsset(table, "/a.js").has_value());
}

} // namespace
} // namespace ulo
