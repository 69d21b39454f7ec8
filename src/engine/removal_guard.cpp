#include "engine/removal_guard.h"

#include <sys/stat.h>

#include <algorithm>
#include <system_error>

#include "engine/quarantine_log.h"
#include "foundation/folder_tokens.h"
#include "platform/application.h"
#include "platform/path_mapper.h"
#include "platform/prefix.h"
#include "platform/restore_points.h"
#include "platform/shell_folder_table.h"
#include "platform/user_settings.h"
#include "platform/windows_environment.h"
#include "platform/windows_path.h"
#include "platform/wine_placed_files.h"

namespace fs = std::filesystem;
using Place = RemovalGuard::Place;

namespace {

constexpr int kWindowsFolderCsidl = 36;

std::optional<platform::EntryId> IdAt(const fs::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return std::nullopt;
    }
    return platform::IdOf(status);
}

// The place as the host finds it: links followed, "." and ".." applied, no trailing "/".
Place PlaceOf(const fs::path& hostPath) {
    std::error_code error;
    fs::path resolved = fs::weakly_canonical(hostPath, error);
    if (error) {
        resolved = hostPath.lexically_normal();
    }
    if (!resolved.has_filename() && resolved.has_relative_path()) {
        resolved = resolved.parent_path();
    }
    return {resolved, IdAt(resolved)};
}

// The same place, by its identity where both exist (a folder mounted twice is one place), else by
// its path.
// The entry a host path names, as a removal acts on it: the folders on the way followed, the last
// name not (a shell folder that is a link is that link).
Place EntryPlaceOf(const fs::path& hostPath) {
    fs::path path = hostPath;
    if (!path.has_filename() && path.has_relative_path()) {
        path = path.parent_path();
    }
    const fs::path entry = PlaceOf(path.parent_path()).path / path.filename();
    struct stat status {};
    if (::lstat(entry.c_str(), &status) != 0) {
        return {entry, std::nullopt};
    }
    return {entry, platform::IdOf(status)};
}

bool IsPlace(const Place& step, const Place& place) {
    return (step.id && place.id && *step.id == *place.id) || step.path == place.path;
}

bool IsAnyOf(const Place& step, const std::vector<Place>& places) {
    return std::any_of(places.begin(), places.end(),
                       [&](const Place& place) { return IsPlace(step, place); });
}

// The place and every folder above it, up to "/".
void AddWithFoldersAbove(const Place& place, std::vector<Place>& places) {
    places.push_back(place);
    for (fs::path folder = place.path; folder.has_relative_path();) {
        folder = folder.parent_path();
        places.push_back({folder, IdAt(folder)});
    }
}

bool IsHiddenName(const fs::path& path) {
    return path.filename().string().starts_with('.');
}

}  // namespace

RemovalGuard::RemovalGuard(platform::Machine& machine)
    : machine_(machine),
      inUse_(std::make_shared<platform::FilesInUseOnce>(machine.prefix().root())) {
    const platform::PathMapper& paths = machine.paths();
    prefix_ = PlaceOf(machine.prefix().root());
    home_ = PlaceOf(platform::HomeFolder());
    const Place hostRoot = PlaceOf("/");
    std::vector<Place> kept = {hostRoot, prefix_, home_};  // nor any folder above one
    for (const auto& [letter, folder] : paths.LinkedDrives()) {
        const Place drive = PlaceOf(folder);
        kept.push_back(drive);
        if (IsPlace(drive, hostRoot)) {
            continue;  // the host's root is no storage of the installation
        }
        storage_.push_back(drive);
        if (drive.path != prefix_.path && platform::IsWithinHostFolder(drive.path, prefix_.path)) {
            prefixDrives_.push_back(drive);
        }
    }
    for (const std::string& folder : FolderTokenExpander(machine).TokenFolders()) {
        if (const auto host = paths.ToHost(folder)) {
            kept.push_back(PlaceOf(*host));
            kept.push_back(EntryPlaceOf(*host));
        }
    }
    // The folders a shell-folder link of a drive leads to, where wineboot links them to the host.
    for (const platform::ShellFolder& shellFolder : platform::ShellFolders()) {
        const std::string folder = machine.specialFolders().Path(shellFolder.csidl);
        const auto parsed = platform::ParseWindowsPath(folder);
        const auto drive = parsed ? paths.DriveFolder(parsed->drive) : std::nullopt;
        const auto link = parsed ? paths.ToHost(folder) : std::nullopt;
        struct stat status {};
        if (!drive || !link || IsPlace(PlaceOf(*drive), hostRoot) ||
            ::lstat(link->c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            continue;
        }
        const Place target = PlaceOf(*link);
        if (target.id && !IsPlace(target, hostRoot)) {
            storage_.push_back(target);
        }
    }
    // The Windows folder's tree, and where the installation keeps its programs and profiles.
    if (const auto windows = paths.ToHost(machine.specialFolders().Path(kWindowsFolderCsidl))) {
        windowsFolder_ = PlaceOf(*windows);
    }
    for (const std::string& folder : platform::InstallationRootFolders(machine.registry())) {
        if (const auto host = paths.ToHost(folder)) {
            installationRoots_.push_back(PlaceOf(*host));
            kept.push_back(installationRoots_.back());
            kept.push_back(EntryPlaceOf(*host));
        }
    }
    for (const std::string& folder : {platform::ProgramFolder(), QuarantineFolder()}) {
        if (const auto host = paths.ToHost(folder)) {
            keptInside_.push_back(PlaceOf(*host));
        }
    }
    keptInside_.push_back(PlaceOf(platform::ExecutablePath().parent_path()));
    keptInside_.push_back(PlaceOf(fs::path(platform::UserSettingsFilePath()).parent_path()));
    keptInside_.push_back(PlaceOf(platform::RestorePointsFolder()));
    for (const std::vector<Place>* places : {&kept, &keptInside_}) {
        for (const Place& place : *places) {
            AddWithFoldersAbove(place, holders_);
        }
    }
}

// No folder of the Windows folder's tree goes whole: what a fresh prefix holds there differs with
// Wine's version and the prefix's architecture, and a removal takes the files a definition names
// inside it one by one all the same. Below the program-files and profile folders, a folder goes
// whole unless Wine placed a program or library of its own in it.
bool RemovalGuard::IsFolderTheInstallationNeeds(const std::vector<Place>& chain) const {
    bool belowRoot = false;
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
        if (windowsFolder_ && IsPlace(chain[i], *windowsFolder_)) {
            return true;
        }
        belowRoot = belowRoot || IsAnyOf(chain[i], installationRoots_);
    }
    return belowRoot && platform::HoldsWinePlacedFile(chain.back().path);
}

RemovalCheck RemovalGuard::Check(std::string_view windowsPath) const {
    const auto parsed = platform::ParseWindowsPath(windowsPath);
    if (!parsed) {
        return {RemovalVerdict::Refused, std::nullopt, nullptr};
    }
    const platform::PathMapper& paths = machine_.paths();
    const auto drive = paths.DriveFolder(parsed->drive);
    const auto host = paths.ToHost(windowsPath);
    std::error_code error;
    if (!drive || !host || !fs::is_directory(*drive, error)) {
        return {RemovalVerdict::Unmapped, std::nullopt, nullptr};
    }
    if (parsed->components.empty()) {
        return {RemovalVerdict::Refused, std::nullopt, nullptr};  // a drive's own folder
    }
    // Links are followed in the folders on the way, as Windows and Wine follow them, never in the
    // last name: a removal of a link takes the link, and what it leads to stays wherever it is.
    const fs::path named = host->has_filename() ? *host : host->parent_path();
    const fs::path folder = fs::canonical(named.parent_path(), error);
    if (error) {
        return {RemovalVerdict::Absent, std::nullopt,
                nullptr};  // no folder there, or a link to nothing
    }
    auto entry = platform::HeldEntry::Open(folder / named.filename());
    if (!entry) {
        return {RemovalVerdict::Refused, std::nullopt, nullptr};  // a link put on the way since
    }
    if (!entry->opened()) {
        return {RemovalVerdict::Absent, std::nullopt, nullptr};
    }
    // The entry and the folders above it, as the walk that holds it met them.
    std::vector<Place> chain;
    for (const platform::PathStep& step : entry->folders()) {
        chain.push_back({step.path, step.id});
    }
    chain.push_back({entry->path(), platform::IdOf(*entry->opened())});

    bool stored = false;
    bool inPrefixDrive = false;
    for (std::size_t i = 0; i < chain.size(); ++i) {
        if (IsAnyOf(chain[i], keptInside_)) {
            return {RemovalVerdict::Refused, std::nullopt, nullptr};
        }
        stored = stored || (i + 1 < chain.size() && IsAnyOf(chain[i], storage_));
        inPrefixDrive = inPrefixDrive || IsAnyOf(chain[i], prefixDrives_);
    }
    if (!stored || IsAnyOf(chain.back(), holders_)) {
        return {RemovalVerdict::Refused, std::nullopt, nullptr};
    }
    // Below the prefix's own drives, neither the prefix folder nor the home folder stands in
    // the way, wherever the prefix lies (~/.wine among the home folder's hidden entries).
    for (std::size_t i = 0; i + 1 < chain.size() && !inPrefixDrive; ++i) {
        if (IsPlace(chain[i], prefix_) ||
            (IsPlace(chain[i], home_) && IsHiddenName(chain[i + 1].path))) {
            return {RemovalVerdict::Refused, std::nullopt, nullptr};
        }
    }
    if (S_ISDIR(entry->opened()->st_mode) && IsFolderTheInstallationNeeds(chain)) {
        return {RemovalVerdict::Refused, std::nullopt, nullptr};
    }
    return {RemovalVerdict::Allowed, std::move(entry), inUse_};
}
