/*
 * Splits and joins 8-bit text by lines in two dialects. SplitTextLineViews ends a line at LF and
 * drops a CR just before it, while the CR LF functions end a line only at CR LF, which FindCrLf
 * finds. CrLfLineSplitter keeps the bytes of the line under way between Add calls, so a line or a
 * CR LF split across two pieces still comes out whole. CrLfLineCounter and CountCrLfLines count
 * lines through the splitter. Finish must be called to get a last line that has no CR LF.
 */
#include "platform/text_lines.h"

#include <algorithm>

namespace platform {

// All blanks, or empty text, gives an empty view; "  ab " gives "ab".
std::string_view TrimBlanks(std::string_view text, std::string_view blanks) {
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::vector<std::string> SplitTextLines(std::string_view bytes) {
    const std::vector<std::string_view> views = SplitTextLineViews(bytes);
    return {views.begin(), views.end()};
}

std::vector<std::string_view> SplitTextLineViews(std::string_view bytes) {
    std::vector<std::string_view> lines;
    // "a\r\nb" gives "a" and "b", "a\n" gives only "a", and empty bytes give no line, so a last
    // line exists only when bytes follow the last LF.
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.emplace_back(line);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    }
    return lines;
}

std::size_t CountTextLines(std::string_view bytes) {
    // One line per LF, plus one for bytes after the last LF: "a\nb" counts 2 and "a\n" counts 1,
    // as SplitTextLineViews would.
    const auto lineEnds = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
    return bytes.empty() || bytes.back() == '\n' ? lineEnds : lineEnds + 1;
}

std::vector<std::string_view> SplitCrLfLineViews(std::string_view bytes) {
    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start < bytes.size();) {
        // With no CR LF left the line runs to the end, and start then passes the size, which ends
        // the loop.
        const std::size_t end = std::min(FindCrLf(bytes, start), bytes.size());
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

std::size_t CountCrLfLines(std::string_view bytes) {
    CrLfLineCounter counter;
    counter.Add(bytes);
    return counter.Lines();
}

void CrLfLineCounter::Add(std::string_view piece) {
    // Each whole line is only counted; Lines adds one more for the line still under way.
    splitter_.Add(piece, [this](std::string_view) {
        ++endedLines_;
        return true;
    });
}

bool CrLfLineSplitter::Add(std::string_view piece, const EachLine& each) {
    if (piece.empty()) {
        return true;
    }
    std::size_t start = 0;
    if (!partial_.empty()) {
        // The line under way ends at the first CR LF, which may begin with its last byte.
        if (partial_.back() == '\r' && piece.front() == '\n') {
            partial_.pop_back();
            start = 1;
        } else {
            // FindCrLf never matches an LF at position 0, so a piece that starts with LF does not
            // end a partial line that lacks a closing CR.
            const std::size_t end = FindCrLf(piece, 0);
            if (end == std::string_view::npos) {
                partial_.append(piece);
                return true;
            }
            partial_.append(piece.substr(0, end));
            start = end + 2;
        }
        const bool goOn = each(partial_);
        partial_.clear();
        if (!goOn) {
            return false;
        }
    }
    for (std::size_t end = FindCrLf(piece, start); end != std::string_view::npos;
         end = FindCrLf(piece, start)) {
        if (!each(piece.substr(start, end - start))) {
            return false;
        }
        start = end + 2;
    }
    // Empty when the piece ended with CR LF, so LineUnderWay then reports no line.
    partial_.assign(piece.substr(start));
    return true;
}

bool CrLfLineSplitter::Finish(const EachLine& each) {
    if (partial_.empty()) {
        return true;
    }
    // The moved-from string is cleared because its contents are unspecified after a move, which
    // leaves the splitter empty for reuse.
    const std::string last = std::move(partial_);
    partial_.clear();
    return each(last);
}

// Sized first: whole files are joined here.
std::string JoinTextLines(const std::vector<std::string>& lines) {
    std::size_t size = 0;
    for (const auto& line : lines) {
        size += line.size() + 2;
    }
    std::string bytes;
    bytes.reserve(size);
    for (const auto& line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    return bytes;
}

}  // namespace platform
