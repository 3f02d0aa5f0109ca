/*
 * Pins how a path splits into components, and that comparison, extension lookup and containment
 * work on those components rather than on raw text.
 */
#include "base/path_components.hpp"

#include <gtest/gtest.h>

namespace ulo {
namespace {

using Parts = std::vector<std::string>;

TEST(PathComponents, NormalisesSeparatorsAndInnerDots) {
    EXPECT_EQ(path_components("a//b/"), (Parts{"a", "b"}));
    EXPECT_EQ(path_components("/a/./b"), (Parts{"/", "a", "b"}));
    // A leading dot stays as a component while later ones drop out.
    EXPECT_EQ(path_components("./a/."), (Parts{".", "a"}));
    EXPECT_EQ(path_components("a/../b"), (Parts{"a", "..", "b"}));
    EXPECT_TRUE(path_components("").empty());
    EXPECT_TRUE(same_path_components("/out//x/", "/out/x"));
    EXPECT_FALSE(same_path_components("/out/x", "/out/y"));
}

TEST(PathComponents, ExtensionOfTheLastComponent) {
    struct Case {
        const char* path;
        bool present;
        const char* extension;
    };
    for (const Case c :
         {Case{"a.ulo", true, "ulo"}, Case{"dir.x/a.ULO", true, "ULO"}, Case{".ulo", false, ""},
          Case{"a.", true, ""}, Case{"a.b.ulo/", true, "ulo"}, Case{"a.ulo/..", false, ""},
          Case{"-", false, ""}, Case{"", false, ""}, Case{"/", false, ""}}) {
        // Starts as true so that a case without an extension proves the call writes false. The
        // flag separates "a.", whose extension is present but empty, from a name with none.
        bool present = true;
        EXPECT_EQ(path_extension(c.path, &present), c.extension) << c.path;
        EXPECT_EQ(present, c.present) << c.path;
    }
}

TEST(PathComponents, WithinChecksWholeComponents) {
    EXPECT_TRUE(is_within("/out", "/out"));
    EXPECT_TRUE(is_within("/out", "/out/a"));
    // A plain text prefix test would accept this, since /outside begins with /out.
    EXPECT_FALSE(is_within("/out", "/outside"));
    EXPECT_TRUE(is_within("/", "/anything"));
}

} // namespace
} // namespace ulo
