/*
 * Checks that the text-line helpers agree with one another. KeptTextLinePieces must give the same
 * bytes as splitting at CR LF, filtering and joining, and must do so in as few pieces as the
 * dropped lines allow. The line counters and the streaming CR LF splitter must find as many lines
 * as splitting the whole text, however the input is cut into three parts.
 */
#include "platform/text_lines.h"

#include <gtest/gtest.h>

#include <string>

using namespace platform;

namespace {

// What filtering must give: the kept lines of the split at CR LF, joined again.
template <typename Keep>
std::string SplitFilteredJoined(std::string_view bytes, Keep keep) {
    // The reference result: each line the predicate keeps is copied, then all of them are joined
    // by JoinTextLines.
    std::vector<std::string> kept;
    for (const std::string_view line : SplitCrLfLineViews(bytes)) {
        if (keep(line)) {
            kept.emplace_back(line);
        }
    }
    return JoinTextLines(kept);
}

// Joins every piece KeptTextLinePieces hands to the callback and, when asked, reports how many
// calls there were.
template <typename Keep>
std::string Pieced(std::string_view bytes, Keep keep, std::size_t* pieces = nullptr) {
    std::string joined;
    std::size_t count = 0;
    KeptTextLinePieces(bytes, keep, [&](std::string_view piece) {
        joined += piece;
        ++count;
    });
    if (pieces != nullptr) {
        *pieces = count;
    }
    return joined;
}

TEST(KeptTextLinePieces, GiveTheBytesOfTheKeptLinesWithEveryLineEndedInCrLf) {
    const auto keepAll = [](std::string_view) { return true; };
    const auto dropX = [](std::string_view line) { return !line.starts_with('x'); };
    const auto dropAll = [](std::string_view) { return false; };
    // The inputs mix CR LF, bare LF, bare CR, empty lines and a last line with no ending.
    for (const std::string_view bytes :
         {"", "a", "a\r\nb\r\n", "a\nb\n", "x1\r\na\r\nx2\r\nb\r\nc", "a\r\n\r\nx\n\nb\r",
          "\r\r\n\n\r\nx\r\ny\r\r\n", "x\r\na\nb\r\nc\r\nx\r\n", "\n\n\r\n"}) {
        EXPECT_EQ(Pieced(bytes, keepAll), SplitFilteredJoined(bytes, keepAll)) << bytes;
        EXPECT_EQ(Pieced(bytes, dropX), SplitFilteredJoined(bytes, dropX)) << bytes;
        // When every line is dropped, nothing at all is produced, not even a line ending.
        EXPECT_EQ(Pieced(bytes, dropAll), "") << bytes;
    }
}

TEST(KeptTextLinePieces, CountTheDroppedLinesAndCopyUnbrokenRunsWhole) {
    std::size_t pieces = 0;
    const std::string bytes = "a\r\nb\r\nx\r\nc\r\nd\r\n";
    EXPECT_EQ(Pieced(
                  bytes, [](std::string_view) { return true; }, &pieces),
              bytes);
    // All lines are kept and the input is already CR LF ended, so the whole input comes as a
    // single piece.
    EXPECT_EQ(pieces, 1u);
    // The return value counts dropped lines: only "x" is dropped, giving 1.
    EXPECT_EQ(
        KeptTextLinePieces(
            bytes, [](std::string_view line) { return line != "x"; }, [&](std::string_view) {}),
        1u);
    EXPECT_EQ(Pieced(
                  bytes, [](std::string_view line) { return line != "x"; }, &pieces),
              "a\r\nb\r\nc\r\nd\r\n");
    // Dropping "x" splits the input into two unbroken runs, "a\r\nb\r\n" and "c\r\nd\r\n", so
    // there are two pieces.
    EXPECT_EQ(pieces, 2u);
}

TEST(TextLines, CountsTheLinesThatSplittingFinds) {
    for (const std::string_view bytes : {"", "\n", "\r\n", "one", "one\r\n", "one\ntwo",
                                         "one\r\ntwo\r\n", "\n\n\nlast", "a\rb\r\n", "a\r\n\r\n"}) {
        EXPECT_EQ(CountTextLines(bytes), SplitTextLineViews(bytes).size())
            << testing::PrintToString(bytes);
        EXPECT_EQ(CountCrLfLines(bytes), SplitCrLfLineViews(bytes).size())
            << testing::PrintToString(bytes);
        // Read in three pieces cut anywhere, as a file comes in, the lines stay the same.
        const std::vector<std::string_view> whole = SplitCrLfLineViews(bytes);
        // Both cut points range from 0 to the size with first <= second, so empty pieces occur,
        // and a CR LF can be split across pieces; "a\r\n" cut at 2, 3 gives "a\r", "\n" and "".
        for (std::size_t first = 0; first <= bytes.size(); ++first) {
            for (std::size_t second = first; second <= bytes.size(); ++second) {
                // A fresh counter and splitter for each cut, so no state carries over between
                // cuts.
                CrLfLineCounter counter;
                CrLfLineSplitter splitter;
                std::vector<std::string> lines;
                const auto take = [&lines](std::string_view line) {
                    lines.emplace_back(line);
                    return true;
                };
                for (const std::string_view piece :
                     {bytes.substr(0, first), bytes.substr(first, second - first),
                      bytes.substr(second)}) {
                    counter.Add(piece);
                    splitter.Add(piece, take);
                }
                // Finish is called after the last piece so that lines the splitter still holds,
                // such as a last line with no ending, reach `take`.
                splitter.Finish(take);
                EXPECT_EQ(counter.Lines(), whole.size())
                    << testing::PrintToString(bytes) << " cut at " << first << ", " << second;
                EXPECT_EQ(lines, std::vector<std::string>(whole.begin(), whole.end()))
                    << testing::PrintToString(bytes) << " cut at " << first << ", " << second;
            }
        }
    }
}

}  // namespace
