/*
 * Makes and ends restore points of a Wine prefix as numbered folders inside a per-user folder
 * named after the prefix root and a hash of it. A begin builds the snapshot in a temporary folder:
 * the registry as Wine's server exports it when the server holds it, else copies of the hive
 * files, plus a note. It then renames that folder to the next free number and prunes the oldest.
 * An end appends an end time to the numbered folder's note. RemoveIncompleteRestorePoints deletes
 * temporary folders that a killed process left behind.
 */
#include "platform/restore_points.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/file_attributes.h"
#include "platform/file_errors.h"
#include "platform/host_files.h"
#include "platform/pending_file.h"
#include "platform/temporary_files.h"
#include "platform/us_date.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

bool IsUtf8Continuation(char byte) {
    // Bytes of the form 10xxxxxx continue a multi-byte UTF-8 character; the mask keeps the top two
    // bits.
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

std::string CutToCharacters(const std::string& text, std::size_t limit) {
    std::size_t characters = 0;
    for (std::size_t position = 0; position < text.size(); ++position) {
        // Only lead bytes are counted, thanks to the short-circuit, so the cut falls before a
        // whole character. For "aéb" with limit 2, lead bytes sit at 0, 1 and 3, and position 3 is
        // the third, giving "aé".
        if (!IsUtf8Continuation(text[position]) && characters++ == limit) {
            return text.substr(0, position);
        }
    }
    return text;
}

// What a restore point is built under until it is whole: ".restore-point.tmp-XXXXXX".
constexpr std::string_view kBuildingName = "restore-point";

// A restore point's number is its folder's name; anything else in the folder is not one.
std::optional<std::int64_t> NumberOf(const fs::directory_entry& entry) {
    const std::string name = entry.path().filename().string();
    std::int64_t number = 0;
    const auto [last, failure] = std::from_chars(name.data(), name.data() + name.size(), number);
    // The whole name must parse to a positive number, so "12" counts but "12a", "0", "-3",
    // overflowing digits and the temporary building folders do not.
    if (failure != std::errc() || last != name.data() + name.size() || number <= 0) {
        return std::nullopt;
    }
    return number;
}

std::vector<std::int64_t> NumbersIn(const fs::path& folder) {
    std::vector<std::int64_t> numbers;
    std::error_code error;
    // Iteration stops at the first error; a missing folder gives an empty list.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (const auto number = NumberOf(*it)) {
            numbers.push_back(*number);
        }
    }
    // Ascending, so back() is the highest number and the front holds the oldest.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

long MakeBuildingFolder(const fs::path& folder, fs::path* building) {
    std::error_code error;
    // A failure here is not reported itself; the read-only check or mkdtemp then fails instead.
    fs::create_directories(folder, error);
    if (IsReadOnlyFolder(folder)) {
        return ERROR_ACCESS_DENIED;
    }
    std::string pattern = TemporaryFilePattern(folder / kBuildingName, kPendingFileMarker);
    // mkdtemp fills in the pattern's X's and creates the folder atomically, so two processes never
    // build in the same one.
    if (::mkdtemp(pattern.data()) == nullptr) {
        return Win32ErrorFromErrno(errno);
    }
    *building = pattern;
    return ERROR_SUCCESS;
}

// Gives the whole restore point the next number; a number another process took meanwhile is
// skipped.
long Number(const fs::path& folder, const fs::path& building, std::int64_t* number) {
    const auto numbers = NumbersIn(folder);
    // Starts one past the highest number, or 1 in an empty folder. With 3 and 7 present it tries
    // 8, and 9 if another process took 8 meanwhile.
    for (std::int64_t next = numbers.empty() ? 1 : numbers.back() + 1;; ++next) {
        const long renamed = RenameWithoutReplacing(building, folder / std::to_string(next));
        if (renamed != ERROR_ALREADY_EXISTS) {
            *number = renamed == ERROR_SUCCESS ? next : 0;
            return renamed;
        }
    }
}

void KeepTheNewest(const fs::path& folder) {
    const auto numbers = NumbersIn(folder);
    // Removes all but the last kKeptRestorePoints from the front of the ascending list. With 5
    // kept and 7 present, i runs 0 and 1. Adding i rather than subtracting avoids unsigned
    // underflow when fewer exist.
    for (std::size_t i = 0; i + kKeptRestorePoints < numbers.size(); ++i) {
        std::error_code error;
        fs::remove_all(folder / std::to_string(numbers[i]), error);
    }
}

long CopyHives(const Prefix& prefix, const fs::path& snapshot) {
    for (const fs::path& hive :
         {prefix.systemHive(), prefix.userHive(), prefix.defaultUserHive()}) {
        std::error_code error;
        // A hive that does not exist is skipped; a read or write failure ends the copy with its
        // code.
        if (!fs::exists(hive, error)) {
            continue;
        }
        std::string bytes;
        if (const long status = ReadHostFile(hive, &bytes)) {
            return status;
        }
        if (const long status = ReplaceHostFile(snapshot / hive.filename(), bytes)) {
            return status;
        }
    }
    return ERROR_SUCCESS;
}

std::string NoteText(const Prefix& prefix, const RestorePointInfo& info, bool exported) {
    return "Description: " + CutToCharacters(info.description, kRestorePointDescriptionLimit) +
           "\nType: " + std::to_string(info.restorePointType) +
           "\nPrefix: " + prefix.root().string() + "\nBegan: " + FormatGeneralDate(LocalNow()) +
           "\nRegistry: " +
           (exported ? "exported through Wine, whose server held it (the keys the change touches)"
                     : "copies of the hive files") +
           "\n";
}

long BeginRestorePoint(const Prefix& prefix, const RestorePointInfo& info, Registry* registry,
                       const std::vector<RegRoot>& changing, std::int64_t* number) {
    *number = 0;
    const fs::path folder = RestorePointsFolderOf(prefix);
    fs::path building;
    if (const long status = MakeBuildingFolder(folder, &building)) {
        return status;
    }
    const std::optional<long> exported =
        registry ? registry->ExportWhileHeld(building, changing) : std::nullopt;
    long status = exported ? *exported : CopyHives(prefix, building);
    if (status == ERROR_SUCCESS) {
        status = ReplaceHostFile(building / kRestorePointNoteName,
                                 NoteText(prefix, info, exported.has_value()));
    }
    if (status == ERROR_SUCCESS) {
        // Numbering comes last, so a numbered folder always holds its registry and its note.
        status = Number(folder, building, number);
    }
    std::error_code error;
    if (status != ERROR_SUCCESS) {
        fs::remove_all(building, error);  // a snapshot without all its hives would mislead
        return status;
    }
    // Pruning runs only after a restore point was made whole.
    KeepTheNewest(folder);
    return ERROR_SUCCESS;
}

long EndRestorePoint(const Prefix& prefix, std::int64_t number) {
    const fs::path note =
        RestorePointsFolderOf(prefix) / std::to_string(number) / kRestorePointNoteName;
    std::error_code error;
    // Only a number whose note exists can be ended; zero and negatives are refused.
    if (number <= 0 || !fs::is_regular_file(note, error)) {
        return ERROR_INVALID_PARAMETER;
    }
    return AppendToHostFile(note, "Ended: " + FormatGeneralDate(LocalNow()) + "\n");
}

// A prefix's folder: the restore points a killed process was building in it.
void RemoveIncompleteIn(const fs::path& folder) {
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code entryError;
        // symlink_status keeps links from being followed, so only real folders with the building
        // name and pending marker are removed.
        if (it->symlink_status(entryError).type() == fs::file_type::directory &&
            IsTemporaryFileName(it->path().filename().string(), kPendingFileMarker,
                                kBuildingName)) {
            fs::remove_all(it->path(), entryError);
        }
    }
}

}  // namespace

fs::path RestorePointsFolder() {
    return PerUserDataFolder() / "restore-points";
}

fs::path RestorePointsFolderOf(const Prefix& prefix) {
    std::error_code error;
    // Resolving links and ".." lets two spellings of one prefix share a folder; on failure a
    // lexical form is used.
    fs::path root = fs::weakly_canonical(prefix.root(), error);
    if (error) {
        root = prefix.root().lexically_normal();
    }
    // A trailing separator leaves an empty filename; its parent restores the last component.
    if (!root.has_filename()) {
        root = root.parent_path();
    }
    // FNV-1a: the same path gives the same folder in every build.
    std::uint64_t hash = 14695981039346656037ULL;
    // Mixes each byte of the root path into a 64-bit FNV-1a hash.
    for (const unsigned char byte : root.string()) {
        hash = (hash ^ byte) * 1099511628211ULL;
    }
    char digits[17];
    // Sixteen zero-padded hex digits plus the terminating NUL fill the 17 bytes.
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
    // Keeps the prefix's own folder name readable while the hash separates equally named prefixes.
    return RestorePointsFolder() / (root.filename().string() + "-" + digits);
}

bool RestorePointsSupported(const OsVersion& version) {
    // On that platform id, only minor version 90 qualifies; on NT, 5.1 or any later major version
    // does.
    if (version.platformId == VER_PLATFORM_WIN32_WINDOWS) {
        return version.minor == 90;
    }
    return version.platformId == VER_PLATFORM_WIN32_NT &&
           (version.major > 5 || (version.major == 5 && version.minor == 1));
}

bool SetRestorePoint(const Prefix& prefix, const RestorePointInfo& info, StateMgrStatus* status,
                     Registry* registry, const std::vector<RegRoot>& changing) {
    // The sequence number stays 0 unless a begin succeeds or an end is asked for.
    status->sequenceNumber = 0;
    if (info.eventType == BEGIN_SYSTEM_CHANGE) {
        status->status =
            BeginRestorePoint(prefix, info, registry, changing, &status->sequenceNumber);
    } else if (info.eventType == END_SYSTEM_CHANGE) {
        status->status = EndRestorePoint(prefix, info.sequenceNumber);
        // An end echoes the caller's number even when it failed.
        status->sequenceNumber = info.sequenceNumber;
    } else {
        status->status = ERROR_INVALID_PARAMETER;
    }
    return status->status == ERROR_SUCCESS;
}

void RemoveIncompleteRestorePoints() {
    RemoveIncompleteIn(
        RestorePointsFolder());  // where they were made before each prefix had its own
    std::error_code error;
    // Each prefix's own folder is searched too; links are not followed.
    for (fs::directory_iterator it(RestorePointsFolder(), error), end; !error && it != end;
         it.increment(error)) {
        std::error_code entryError;
        if (it->symlink_status(entryError).type() == fs::file_type::directory) {
            RemoveIncompleteIn(it->path());
        }
    }
}

}  // namespace platform
