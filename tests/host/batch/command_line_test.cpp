/*
 * Tests how an argument list becomes windowed mode, batch arguments or an error message. Without
 * the batch switch the other arguments have no effect; with it, options are collected, input paths
 * are made canonical and out folders are created. Cases therefore use real files in a temporary
 * folder. Two helpers unpack the result, one for tests that expect an error and one for tests that
 * expect arguments.
 */
#include "../support/temp_dir.hpp"
#include "batch/command_line.hpp"
#include "batch/usage_text.hpp"

#include <filesystem>
#include <gtest/gtest.h>

namespace ulo::batch {
namespace {

using testing::TempDir;
using Args = std::vector<std::string>;

// Returns a marker text when there is no error, so a case that parses by mistake shows up as a
// message mismatch.
std::string error_of(const Args& args) {
    const auto result = parse(args);
    const auto* error = std::get_if<CommandLineError>(&result);
    return error ? error->message : "(no error)";
}

// An error is recorded as a failure and default arguments are returned, so the caller's checks
// still run without touching a null pointer.
BatchArgs batch_of(const Args& args) {
    auto result = parse(args);
    if (auto* error = std::get_if<CommandLineError>(&result))
        ADD_FAILURE() << error->message;
    auto* batch = std::get_if<BatchArgs>(&result);
    return batch ? *batch : BatchArgs{};
}

TEST(BatchCommandLine, UsageIsTheFixedText) {
    // The size catches text added or lost in the middle, which the checks of start and end would
    // not see.
    EXPECT_EQ(usage_text.size(), 942u);
    EXPECT_TRUE(usage_text.starts_with("Ulo Editor batch mode\n\n  uloeditor -b <file.ulo>..."));
    EXPECT_TRUE(usage_text.ends_with("tags and layers as JSON and exit\n"));
}

TEST(BatchCommandLine, WithoutTheBatchSwitchNothingIsLookedAt) {
    for (const Args& args : {Args{}, Args{"--list", "--help"}, Args{"--scale", "3"}, Args{"missing.ulo"}})
        EXPECT_TRUE(std::holds_alternative<WindowedMode>(parse(args)));
}

TEST(BatchCommandLine, Refusals) {
    TempDir dir;
    const std::string doc = dir.touch("a.ulo");
    const std::string usage(usage_text);
    struct Case {
        Args args;
        std::string message;
    };
    // A missing file list or an unknown option brings the usage text along after a blank line; a
    // bad value or path gets its message alone. Asking for help does not excuse an unknown option.
    // The last case fails because its out folder would have to lie below a regular file.
    const Case cases[] = {
        {{"-b"}, "no .ulo file given\n\n" + usage},
        {{"-b", doc, "--bogus"}, "unknown option: --bogus\n\n" + usage},
        {{"-b", "--help", "--bogus"}, "unknown option: --bogus\n\n" + usage},
        {{"-b", doc, "--tag"}, "--tag needs a value"},
        {{"-b", doc, "--scale", "3"}, "--scale must be 1, 2, 4 or 8 (got 3)"},
        {{"-b", doc, "--scale", "2x"}, "--scale must be 1, 2, 4 or 8 (got 2x)"},
        {{"-b", doc, "--scale", ""}, "--scale must be 1, 2, 4 or 8 (got )"},
        {{"-b", doc, "--scale", "-2"}, "--scale must be 1, 2, 4 or 8 (got -2)"},
        {{"-b", dir / "A.ULO"}, dir / "A.ULO" + ": batch mode takes .ulo files"},
        {{"-b", "-"}, "-: batch mode takes .ulo files"},
        {{"-b", ""}, ": batch mode takes .ulo files"},
        {{"-b", "x.png"}, "x.png: batch mode takes .ulo files"},
        {{"-b", "nope/missing.ulo"}, "nope/missing.ulo: No such file or directory (os error 2)"},
        {{"-b", doc, "--out", doc + "/sub"}, "--out " + doc + "/sub: Not a directory (os error 20)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(error_of(c.args), c.message) << ::testing::PrintToString(c.args);
}

TEST(BatchCommandLine, ReadsEveryOption) {
    TempDir dir;
    const std::string a = dir.touch("a.ulo");
    const std::string b = dir.touch("sub/b.ulo");
    // Repeated recipes add up, while a repeated scale replaces the earlier one: +2 and 08 are both
    // accepted, with plus sign and leading zero, and 8 remains. The path through sub/../sub checks
    // that inputs come back in canonical form.
    const auto args = batch_of({"--recipe",  "r1",         a,         "--batch", dir / "sub/../sub/b.ulo",
                                a,           "--kind",     "png",     "--tag",   "--list",
                                "--split",   "tags",       "--scale", "+2",      "--scale",
                                "08",        "--template", "{title}", "--dir",   "-x",
                                "--no-json", "--recipe",   "r2",      "-b"});
    EXPECT_EQ(args.files, (Args{a, b, a})) << "canonical paths in order, duplicates kept";
    EXPECT_EQ(args.recipes, (Args{"r1", "r2"}));
    EXPECT_EQ(args.kind, "png");
    EXPECT_EQ(args.tag, "--list") << "a value is the next argument whatever it looks like";
    EXPECT_FALSE(args.list);
    EXPECT_EQ(args.split, "tags");
    EXPECT_EQ(args.scale, 8u);
    EXPECT_EQ(args.template_, "{title}");
    EXPECT_EQ(args.dir, "-x");
    EXPECT_FALSE(args.json);
    EXPECT_FALSE(args.out.has_value());
    EXPECT_FALSE(args.help);
}

TEST(BatchCommandLine, HelpNeedsNoFileAndEveryOutFolderIsCreated) {
    TempDir dir;
    EXPECT_TRUE(batch_of({"-b", "--help"}).help);
    const auto args =
        batch_of({"-b", dir.touch("a.ulo"), "--out", dir / "first/x", "--out", dir / "second//y/"});
    // The first folder is created even though the second --out replaces it in the result. The path
    // that is kept has lost its doubled and trailing separators.
    EXPECT_TRUE(std::filesystem::is_directory(dir / "first/x"));
    EXPECT_EQ(args.out, dir / "second/y");
}

TEST(BatchCommandLine, JsonKeepsTheDeclaredKeyOrder) {
    BatchArgs args;
    args.files = {"/d/a.ulo"};
    args.scale = 2;
    // Comparing the dumped text checks the order of the keys as well as their values. Options that
    // were not given appear as null instead of being left out, and help has no key.
    EXPECT_EQ(to_json(args).dump(),
              R"({"files":["/d/a.ulo"],"recipes":[],"kind":null,"tag":null,"split":null,)"
              R"("scale":2,"template":null,"dir":null,"json":true,"out":null,"list":false})");
}

} // namespace
} // namespace ulo::batch
