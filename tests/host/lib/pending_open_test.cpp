/*
 * Checks which command-line arguments count as documents to open, and that taking the waiting list
 * leaves it empty.
 */
#include "../support/temp_dir.hpp"
#include "lib/pending_open.hpp"

#include <gtest/gtest.h>

namespace ulo {
namespace {

TEST(PendingOpen, ArgvDocumentsKeepsResolvableUloPathsInOrder) {
    testing::TempDir dir;
    const auto a = dir.touch("a.ulo");
    const auto b = dir.touch("b.ULO");
    dir.touch("c.txt");
    // `./b.ULO` comes back as the plain path `b`; flags, the missing file and the text file drop
    // out.
    const auto documents = argv_documents(
        {dir / "a.ulo", "--flag", dir / "missing.ulo", dir / "c.txt", dir / "./b.ULO", "-x.ulo"});
    EXPECT_EQ(documents, (std::vector<std::string>{a, b}));
}

TEST(PendingOpen, TakeEmptiesTheList) {
    PendingOpen pending({"/a.ulo"});
    pending.append({"/b.ulo"});
    EXPECT_EQ(pending.take(), (std::vector<std::string>{"/a.ulo", "/b.ulo"}));
    EXPECT_TRUE(pending.take().empty());
}

} // namespace
} // namespace ulo
