/*
 * Checks how documents handed over as URLs become local paths and reach the editor.
 * `file_url_path` and `file_url` convert in both directions, `open_url_filter` keeps the
 * documents, and `take_in_opened_documents` allows them in the scope, queues them and emits one
 * event.
 */
#include "../support/fake_application.hpp"
#include "../support/temp_dir.hpp"
#include "lib/open_with.hpp"

#include <gtest/gtest.h>

namespace ulo {
namespace {

TEST(OpenWith, FileAddressesBecomeLocalPaths) {
    // The scheme is not what decides: `x-other` passes, with its query and fragment cut off. A
    // host other than `localhost`, or no scheme at all, gives no path.
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"file:///home/me/a.ulo", "/home/me/a.ulo"},
        {"file://localhost/home/me/a.ulo", "/home/me/a.ulo"},
        {"FILE://LocalHost/a.ulo", "/a.ulo"},
        {"file:/home/me/My%20Art.ulo", "/home/me/My Art.ulo"},
        {"x-other:///a.ulo?query#part", "/a.ulo"},
        {"file://server/share/a.ulo", std::nullopt},
        {"mailto:me@example.com", std::nullopt},
        {"/home/me/a.ulo", std::nullopt},
        {"file://", "/"},
    };
    for (const auto& [url, path] : cases)
        EXPECT_EQ(file_url_path(url), path) << url;

    // `#`, `?` and `%` have a meaning in URLs, so the round trip holds only if `file_url` escapes
    // them.
    for (const std::string path : {"/home/me/My Art #1.ulo", "/a/\xc3\xa9t\xc3\xa9%.ulo", "/x?.ulo"})
        EXPECT_EQ(file_url_path(file_url(path)), path) << file_url(path);
}

TEST(OpenWith, OnlyDocumentsPassTheFilter) {
    // The ending matches in either case and the file need not exist, but a bare `.ulo` has no name
    // before the ending and drops out.
    EXPECT_EQ(open_url_filter({"file:///a.png", "file:///b.ULO", "file://elsewhere/c.ulo",
                               "file:///missing.ulo", "file:///.ulo", "file:///d.ulo.txt"}),
              (std::vector<std::string>{"/b.ULO", "/missing.ulo"}));
}

TEST(OpenWith, HandedOverDocumentsAreGrantedQueuedAndAnnounced) {
    testing::FakeApplication app;
    PendingOpen pending({"/start.ulo"});
    shell::FileScope scope;
    testing::TempDir dir;
    const std::string doc = dir.touch("a.ulo");
    take_in_opened_documents({file_url(doc), "file:///x.png"}, false, pending, scope, &app);
    EXPECT_TRUE(scope.is_allowed(doc));
    ASSERT_EQ(app.emitted.size(), 1u);
    EXPECT_EQ(app.emitted[0].first, "ulo://open-files");
    EXPECT_EQ(app.emitted[0].second, nlohmann::ordered_json({doc}));
    // The queue keeps the document it started with ahead of the new one.
    EXPECT_EQ(pending.take(), (std::vector<std::string>{"/start.ulo", doc}));

    take_in_opened_documents({"file:///x.png"}, false, pending, scope, &app);
    take_in_opened_documents({file_url(doc)}, true, pending, scope, &app);
    EXPECT_EQ(app.emitted.size(), 1u) << "nothing to open, and nothing at all in batch mode";
    EXPECT_TRUE(pending.take().empty());
}

} // namespace
} // namespace ulo
