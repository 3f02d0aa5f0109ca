/*
 * Exercises the state of one batch run: which folders it may write to, how a relative target is
 * checked and written below them, and how the run ends. The state is built from batch arguments,
 * or from nothing for windowed mode, where writing is refused and finishing has no effect. Tests
 * that end a run pass in a callback that records the exit code, so the test process survives; the
 * death test leaves it out and checks the real exit.
 */
#include "../support/temp_dir.hpp"
#include "batch/batch_state.hpp"

#include <filesystem>
#include <gtest/gtest.h>

namespace ulo::batch {
namespace {

using testing::TempDir;
namespace fs = std::filesystem;

const std::vector<std::uint8_t> some_bytes{1, 2, 3};

BatchArgs inputs(std::vector<std::string> files, std::optional<std::string> out = {}) {
    BatchArgs args;
    args.files = std::move(files);
    args.out = std::move(out);
    return args;
}

TEST(BatchState, RootsAreTheOutFolderOrEachInputsFolder) {
    EXPECT_TRUE(BatchState(std::nullopt).allowed_roots().empty());
    // One root per input, in input order with duplicates kept: /a appears twice because two inputs
    // lie in it, and a file directly under / has / as its root.
    EXPECT_EQ(BatchState(inputs({"/a/x.ulo", "/b/y.ulo", "/a/z.ulo", "/top.ulo"})).allowed_roots(),
              (std::vector<std::string>{"/a", "/b", "/a", "/"}));
    // An out folder replaces the input folders instead of adding to them.
    EXPECT_EQ(BatchState(inputs({"/a/x.ulo"}, "/out")).allowed_roots(), (std::vector<std::string>{"/out"}));
    EXPECT_TRUE(BatchState(std::nullopt).batch_args().is_null());
}

TEST(BatchState, WriteFileRefusals) {
    TempDir dir;
    // The document is never created on disk; its path alone makes the temporary folder an allowed
    // root.
    const BatchState state(inputs({dir / "doc.ulo"}));
    const std::string root = dir.str();
    const std::string plain = "target path must be plain relative segments (no absolute paths, '.', or '..')";
    const std::string non_empty = "target path must be a non-empty '/'-separated relative path";
    struct Case {
        std::string root, rel, message;
    };
    // The last case gives its length, 14, so that the zero byte and the climbing segments behind
    // it reach the check; built from the bare literal, the string would end at a.png.
    const Case cases[] = {
        {dir / "sibling", "a.png",
         dir / "sibling" +
             " is not an allowed output root (allowed: --out or the folder of each input .ulo)"},
        {root, "", non_empty},
        {root, "a\\b.png", non_empty},
        {root, "../a.png", plain},
        {root, "a/../../b.png", plain},
        {root, "./a.png", plain},
        {root, "/etc/a.png", plain},
        {root, ".", plain},
        {root, std::string("a.png\0/../../x", 14), plain},
    };
    for (const auto& c : cases)
        EXPECT_EQ(state.write_file(c.root, c.rel, some_bytes).error(), c.message) << c.rel;
    EXPECT_EQ(BatchState(std::nullopt).write_file(root, "a.png", some_bytes).error(),
              "batch_write_file is only available in batch mode");
}

TEST(BatchState, WritesBelowTheRoot) {
    TempDir dir;
    const BatchState state(inputs({dir / "doc.ulo"}));
    // The root compares by components; a doubled separator in rel nests the second name.
    const auto written = state.write_file(dir.str() + "//", "sheets//hero/./a.png", some_bytes);
    ASSERT_TRUE(written) << written.error();
    EXPECT_TRUE(fs::exists(dir / "sheets/hero/a.png"));
    // The returned path is root and target joined as given, doubled separators and dot included,
    // although the file lands in sheets/hero.
    EXPECT_EQ(*written, dir.str() + "//sheets//hero/./a.png");
}

TEST(BatchState, ALinkedFolderLeadingOutIsRefused) {
    TempDir outside;
    TempDir dir;
    fs::create_directory_symlink(outside.path(), dir.path() / "link");
    const BatchState state(inputs({dir / "doc.ulo"}));
    // The target's text is made of plain segments, so only following the link on disk can show
    // that it leads out.
    const auto refused = state.write_file(dir.str(), "link/a.png", some_bytes);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), "target path must stay inside the output root (a linked folder leads out of " +
                                   dir.str() + ")");
    EXPECT_TRUE(fs::is_empty(outside.path()));
}

TEST(BatchState, FinishPrintsOnceAndExitsWithTheCode) {
    std::vector<int> exits;
    BatchState state(inputs({"/d/a.ulo"}), [&](int code) { exits.push_back(code); });
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    state.finish(1, "/d/a.png", "boom");
    // With a callback that returns, finish can be called again; this call must neither print nor
    // record a second exit code.
    state.finish(0, "again", "");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "/d/a.png\n");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "uloeditor: boom\n");
    EXPECT_EQ(exits, std::vector<int>{1});
}

TEST(BatchState, ARunTheInterfaceNeverTookOverEndsWithAPlainFailure) {
    std::vector<int> exits;
    BatchState waiting(inputs({"/d/a.ulo"}), [&](int code) { exits.push_back(code); });
    ::testing::internal::CaptureStderr();
    // Called directly, so the test need not wait the 20 seconds that the message names.
    waiting.finish_unless_taken_over();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "uloeditor: the interface did not take over the batch run within 20 seconds\n");
    EXPECT_EQ(exits, std::vector<int>{1});

    BatchState running(inputs({"/d/a.ulo"}), [&](int code) { exits.push_back(code); });
    running.take_over();
    running.finish_unless_taken_over();
    // Both states record into the same vector, so the single entry left by the first shows that
    // the second added none.
    EXPECT_EQ(exits, std::vector<int>{1}) << "a run in the interface's hands goes on";
}

TEST(BatchState, FinishDoesNothingInWindowedMode) {
    bool exited = false;
    BatchState state(std::nullopt, [&](int) { exited = true; });
    ::testing::internal::CaptureStdout();
    state.finish(0, "out", "err");
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_FALSE(exited);
}

TEST(BatchStateDeathTest, FinishEndsTheProcess) {
    // Without a callback finish ends the process itself, so gtest runs the block in a child
    // process and checks its exit code and stderr.
    EXPECT_EXIT(
        {
            BatchState state(inputs({"/d/a.ulo"}));
            state.finish(3, "", "failed");
        },
        ::testing::ExitedWithCode(3), "uloeditor: failed");
}

} // namespace
} // namespace ulo::batch
