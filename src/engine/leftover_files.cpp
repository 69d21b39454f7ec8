/*
 * Deletes the temporary files a killed copy of the program left while writing. The program folder
 * is cleared of pending and download files, then unfinished quarantine copies, then incomplete
 * restore points and the pending files inside each remaining snapshot. Last, beside each hive, the
 * user settings file and the autostart entry, only the replaced-file temporaries named after that
 * file are removed.
 */
#include "engine/leftover_files.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/quarantine.h"
#include "platform/application.h"
#include "platform/autostart_entry.h"
#include "platform/machine.h"
#include "platform/restore_points.h"
#include "platform/temporary_files.h"
#include "platform/user_settings.h"

namespace fs = std::filesystem;

namespace {

std::optional<fs::path> HostPath(std::string_view windowsPath) {
    return platform::CurrentMachine().paths().ToHost(windowsPath);
}

// A file reached through a link is replaced where it lives, so its temporary files are there.
fs::path WhereWritten(const fs::path& file) {
    std::error_code error;
    if (fs::is_symlink(file, error)) {
        // When the link cannot be resolved, the link's own path is used.
        const fs::path target = fs::canonical(file, error);
        if (!error) {
            return target;
        }
    }
    return file;
}

void RemoveTemporaryFilesOf(const fs::path& file, std::string_view marker) {
    const fs::path written = WhereWritten(file);
    // Passing the file's name narrows removal to that file's temporaries, leaving others in a
    // shared folder.
    platform::RemoveTemporaryFiles(written.parent_path(), marker, written.filename().string());
}

// The temporary files inside each prefix's restore points.
void RemoveRestorePointLeftovers() {
    // Incomplete restore points go first, so the walk below visits only the ones left.
    platform::RemoveIncompleteRestorePoints();
    std::error_code error;
    // A read error ends that level's walk quietly; each prefix has its own error code, so one bad
    // prefix stops only its own snapshots.
    for (fs::directory_iterator prefix(platform::RestorePointsFolder(), error), end;
         !error && prefix != end; prefix.increment(error)) {
        std::error_code prefixError;
        // symlink_status keeps a link to a folder from being followed out of the restore-point
        // tree.
        if (prefix->symlink_status(prefixError).type() != fs::file_type::directory) {
            continue;
        }
        for (fs::directory_iterator snapshot(prefix->path(), prefixError), none;
             !prefixError && snapshot != none; snapshot.increment(prefixError)) {
            std::error_code entryError;
            if (snapshot->symlink_status(entryError).type() == fs::file_type::directory) {
                platform::RemoveTemporaryFiles(snapshot->path(), platform::kPendingFileMarker);
            }
        }
    }
}

}  // namespace

void RemoveLeftoverTemporaryFiles() {
    // With no host path for the program folder, its two cleanups are skipped and the rest still
    // run.
    if (const std::optional<fs::path> programFolder = HostPath(platform::ProgramFolder())) {
        platform::RemoveTemporaryFiles(*programFolder, platform::kPendingFileMarker);
        platform::RemoveTemporaryFiles(*programFolder, platform::kDownloadMarker);
    }
    RemoveUnfinishedQuarantineCopies();
    RemoveRestorePointLeftovers();
    // Beside files in folders that are not the program's own, only their own temporary files.
    const platform::Prefix& prefix = platform::CurrentMachine().prefix();
    for (const fs::path& file :
         {prefix.systemHive(), prefix.userHive(), prefix.defaultUserHive(),
          fs::path(platform::UserSettingsFilePath()), platform::AutostartEntryPath()}) {
        RemoveTemporaryFilesOf(file, platform::kReplacedFileMarker);
    }
}
