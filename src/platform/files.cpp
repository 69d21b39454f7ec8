/*
 * Maps each Windows path through the PathMapper to a host path and hands the work to the host-file
 * helpers, returning ERROR_PATH_NOT_FOUND whenever a path has no host form. FindFile imitates a
 * Windows directory search. A plain name is resolved to the entry that exists on the host. A name
 * with wildcards scans the folder's entries in sorted order and takes the first one that matches
 * without case and passes the scope filter. Text reads and appends convert between Windows-1252 on
 * disk and UTF-8 in memory.
 */
#include "platform/files.h"

#include <sys/stat.h>

#include <algorithm>
#include <system_error>

#include "platform/host_files.h"
#include "platform/text_case.h"
#include "platform/text_encoding.h"
#include "platform/text_lines.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

// A search finds only entries whose attributes can be read and that are not folders; hidden and
// system files count only in the WithHiddenAndSystem scope.
bool IsFoundBySearch(const fs::path& hostPath, SearchScope scope) {
    const auto attributes = ReadFileAttributes(hostPath);
    return attributes && !attributes->directory &&
           (scope == SearchScope::WithHiddenAndSystem ||
            (!attributes->hidden && !attributes->system));
}

bool HasWildcard(std::string_view name) {
    return name.find_first_of("*?") != std::string_view::npos;
}

// Compares byte for byte, so case folding is the caller's job; MatchesWildcard lowercases both
// sides before calling.
bool MatchesFolded(std::string_view name, std::string_view pattern) {
    // Iterative glob: remember the last "*" and retry from one character further on a mismatch.
    std::size_t n = 0, p = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // Trailing stars match the empty rest of the name, so "abc" matches "abc**".
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

// Sorting makes a wildcard search find the same first match whatever order the host lists entries
// in; a listing error ends the walk and keeps the names gathered so far, or none when the folder
// cannot be opened.
std::vector<std::string> SortedEntryNames(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// True when both paths, links not followed, lead to one inode on one device; false when either
// cannot be examined.
bool IsSameEntry(const fs::path& a, const fs::path& b) {
    struct stat first {};
    struct stat second {};
    return ::lstat(a.c_str(), &first) == 0 && ::lstat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

}  // namespace

// Both separators count, so "C:\dir/file.txt" yields "file.txt"; a path ending in a separator
// yields an empty view.
std::string_view LastPathComponent(std::string_view path) {
    const std::size_t separator = path.find_last_of("\\/");
    return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

// Both sides are folded to lower case first, so "*.TXT" matches "readme.txt".
bool MatchesWildcard(std::string_view name, std::string_view pattern) {
    return MatchesFolded(ToLowerText(name), ToLowerText(pattern));
}

std::optional<std::string> Files::FindFile(std::string_view path, SearchScope scope) const {
    const std::string_view name = LastPathComponent(path);
    // A path ending in a separator names no file, so nothing is found.
    if (name.empty()) {
        return std::nullopt;
    }
    if (!HasWildcard(name)) {
        // Without wildcards the mapper locates the existing host entry, and the name returned is
        // the host's spelling of it.
        const auto host = paths_.FindExisting(path);
        if (!host || !IsFoundBySearch(*host, scope)) {
            return std::nullopt;
        }
        return host->filename().string();
    }
    // The folder part keeps its trailing separator, e.g. "C:\dir\" for "C:\dir\*.txt"; a bare
    // pattern such as "*.txt" searches the current folder ".".
    const std::string folder(path.substr(0, path.size() - name.size()));
    const auto hostFolder = paths_.ToHost(folder.empty() ? "." : folder);
    if (!hostFolder) {
        return std::nullopt;
    }
    for (auto& entry : SortedEntryNames(*hostFolder)) {
        if (MatchesWildcard(entry, name) && IsFoundBySearch(*hostFolder / entry, scope)) {
            return entry;
        }
    }
    return std::nullopt;
}

// Nothing when the path has no host form; otherwise whatever ReadFileAttributes reports for the
// host path.
std::optional<FileAttributes> Files::Attributes(std::string_view path) const {
    const auto host = paths_.ToHost(path);
    return host ? ReadFileAttributes(*host) : std::nullopt;
}

long Files::ReadBytes(std::string_view path, std::string* bytes, std::size_t limit) const {
    // bytes is cleared before the path is mapped, so an unmappable path leaves it empty.
    bytes->clear();
    const auto host = paths_.ToHost(path);
    return host ? ReadHostFile(*host, bytes, limit) : ERROR_PATH_NOT_FOUND;
}

long Files::ReadInPieces(std::string_view path,
                         const std::function<long(std::string_view piece)>& take) const {
    const auto host = paths_.ToHost(path);
    return host ? ReadHostFileInPieces(*host, take) : ERROR_PATH_NOT_FOUND;
}

long Files::ReadTextLines(std::string_view path, std::vector<std::string>* lines,
                          std::size_t limit) const {
    lines->clear();
    std::string bytes;
    // Any non-zero status from the read is passed on unchanged, and lines stays empty.
    if (const long status = ReadBytes(path, &bytes, limit)) {
        return status;
    }
    // The views point into bytes, which lives until the end of the function; each line is
    // converted from Windows-1252 to UTF-8 on its own.
    const std::vector<std::string_view> views = SplitTextLineViews(bytes);
    lines->reserve(views.size());
    for (const std::string_view line : views) {
        lines->push_back(Windows1252ToUtf8(line));
    }
    return ERROR_SUCCESS;
}

long Files::AppendLine(std::string_view path, std::string_view text) const {
    const auto host = paths_.ToHost(path);
    // The text is converted to Windows-1252 and CR LF is added before the append, so the file
    // keeps the 8-bit form that ReadTextLines expects.
    return host ? AppendToHostFile(*host, Utf8ToWindows1252(text) + "\r\n") : ERROR_PATH_NOT_FOUND;
}

long Files::ReplaceBytes(std::string_view path, std::string_view bytes) const {
    const auto host = paths_.ToHost(path);
    return host ? ReplaceHostFile(*host, bytes) : ERROR_PATH_NOT_FOUND;
}

long Files::ReplacePieces(std::string_view path, std::span<const std::string_view> pieces) const {
    const auto host = paths_.ToHost(path);
    return host ? ReplaceHostFile(*host, pieces) : ERROR_PATH_NOT_FOUND;
}

long Files::ReplaceTextLines(std::string_view path, const std::vector<std::string>& lines) const {
    // Lines are joined, the result is converted to Windows-1252, and the whole file is replaced in
    // one step through ReplaceBytes.
    return ReplaceBytes(path, Utf8ToWindows1252(JoinTextLines(lines)));
}

long Files::Delete(std::string_view path) const {
    const auto host = paths_.ToHost(path);
    // A fresh FilesInUse snapshot, taken for the folder that holds dosdevices, is made on every
    // call, so a file a prefix program holds at that moment is refused.
    return host ? DeleteHostFile(*host, FilesInUse::Snapshot(paths_.dosdevices().parent_path()),
                                 false)
                : ERROR_PATH_NOT_FOUND;
}

long Files::Rename(std::string_view from, std::string_view to) const {
    const auto hostFrom = paths_.ToHost(from);
    auto hostTo = paths_.ToHost(to);
    if (!hostFrom || !hostTo) {
        return ERROR_PATH_NOT_FOUND;
    }
    if (IsSameEntry(*hostFrom, *hostTo)) {
        // Only the letter case changes: give the file the name as written.
        hostTo = hostTo->parent_path() / std::string(LastPathComponent(to));
    }
    return MoveHostFile(*hostFrom, *hostTo);
}

long Files::Copy(std::string_view from, std::string_view to) const {
    const auto hostFrom = paths_.ToHost(from);
    const auto hostTo = paths_.ToHost(to);
    return hostFrom && hostTo ? CopyHostFile(*hostFrom, *hostTo) : ERROR_PATH_NOT_FOUND;
}

std::optional<FileIdentity> Files::Identity(std::string_view path) const {
    const auto host = paths_.ToHost(path);
    return host ? IdentityOf(host->string()) : std::nullopt;
}

long Files::Size(std::string_view path, std::uint64_t* size) const {
    *size = 0;
    const auto host = paths_.ToHost(path);
    return host ? HostFileSize(*host, size) : ERROR_PATH_NOT_FOUND;
}

}  // namespace platform
