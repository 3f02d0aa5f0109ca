/*
 * Checks that a byte stream is cut into the same lines however its pieces are divided. Most tests
 * use a helper that feeds the pieces in order and then calls finish for what remains.
 */
#include "agent_proc/line_splitter.hpp"

#include <gtest/gtest.h>

namespace ulo::agent_proc {
namespace {

using Lines = std::vector<std::string>;

// The stream arrives in the given pieces; the result is every line it yields, the last one included.
Lines split(const std::vector<std::string_view>& pieces) {
    LineSplitter splitter;
    Lines lines;
    for (const std::string_view piece : pieces) {
        for (std::string& line : splitter.feed(piece))
            lines.push_back(std::move(line));
    }
    // finish gives nothing when the stream ended right after a line end, so no empty line is
    // added.
    if (auto last = splitter.finish())
        lines.push_back(std::move(*last));
    return lines;
}

TEST(LineSplitter, CutsAtLineEndsWhereverThePiecesBreak) {
    EXPECT_EQ(split({"one\ntwo\n"}), (Lines{"one", "two"}));
    EXPECT_EQ(split({"o", "ne\nt", "wo", "\n"}), (Lines{"one", "two"}));
    EXPECT_EQ(split({"\n\nx\n"}), (Lines{"", "", "x"}));
    EXPECT_EQ(split({}), Lines{});
}

TEST(LineSplitter, DropsOnlyTheCarriageReturnBeforeALineEnd) {
    EXPECT_EQ(split({"crlf\r\n"}), Lines{"crlf"});
    // The carriage return ends one piece and the line feed starts the next, so it cannot be judged
    // until more arrives.
    EXPECT_EQ(split({"split\r", "\n"}), Lines{"split"});
    EXPECT_EQ(split({"a\rb\n"}), Lines{"a\rb"});
    EXPECT_EQ(split({"last\r"}), Lines{"last\r"});
}

TEST(LineSplitter, KeepsALastLineWithoutLineEnd) {
    EXPECT_EQ(split({"done\nunfinished"}), (Lines{"done", "unfinished"}));
}

TEST(LineSplitter, ReplacesInvalidUtf8AndGoesOn) {
    EXPECT_EQ(split({"bad \xFF byte\nnext\n"}), (Lines{"bad \xEF\xBF\xBD byte", "next"}));
    // A character cut between two reads is whole again.
    EXPECT_EQ(split({"\xE3\x81", "\x82\n"}), Lines{"\xE3\x81\x82"});
}

TEST(LineSplitter, KeepsOnlyTheStartOfAnOverlongLine) {
    // At most four bytes of a line are kept.
    LineSplitter splitter(4);
    EXPECT_EQ(splitter.feed("abcdefgh"), Lines{});
    // "ijk" still belongs to the first line, which is already full, so "abcd" comes out; "xy"
    // fits, and "longer" waits as "long".
    EXPECT_EQ(splitter.feed("ijk\nxy\nlonger"), (Lines{"abcd", "xy"}));
    EXPECT_EQ(splitter.finish(), "long");
}

} // namespace
} // namespace ulo::agent_proc
