#include "engine/quarantine.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "engine/process_stopping.h"
#include "engine/quarantine_log.h"
#include "forms/host.h"
#include "foundation/file_queries.h"
#include "foundation/path_text.h"
#include "foundation/registry_access.h"
#include "platform/file_attributes.h"
#include "platform/held_entry.h"
#include "platform/machine.h"
#include "platform/pending_file.h"
#include "platform/text_case.h"

namespace fs = std::filesystem;
using platform::HeldEntry;

namespace {

constexpr int kDeletionPasses = 8;
// Copies are made here and take their names in the quarantine only when whole, so that whatever
// a killed copy left behind is known by where it lies, never by a name a threat could carry.
constexpr std::string_view kStagingFolderName = ".tollenwark-staging";

platform::Machine& Machine() {
    return platform::CurrentMachine();
}

// A directory search for path finds an ordinary file called name (letter case aside).
bool IsFileAt(std::string_view path, std::string_view name) {
    const auto found = Machine().files().FindFile(path, platform::SearchScope::OrdinaryFiles);
    return found && platform::EqualsIgnoringCase(*found, name);
}

// The quarantine folder as the host finds it, links followed.
std::optional<fs::path> QuarantineHostFolder() {
    const auto host = Machine().paths().ToHost(QuarantineFolder());
    if (!host) {
        return std::nullopt;
    }
    std::error_code error;
    const fs::path resolved = fs::weakly_canonical(*host, error);
    return error ? *host : resolved;
}

// The staging folder, made when missing; nothing when it cannot be made or something else stands
// under its name.
std::optional<fs::path> StagingFolder(const fs::path& quarantine) {
    if (platform::IsReadOnlyFolder(quarantine)) {
        return std::nullopt;  // no new entry there, as Windows refuses one, root or not
    }
    const fs::path staging = quarantine / std::string(kStagingFolderName);
    std::error_code error;
    fs::create_directory(staging, error);
    struct stat status {};
    if (::lstat(staging.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
        return std::nullopt;
    }
    return staging;
}

// The staging folder goes again once empty, so the quarantine shows only copies and the log.
void RemoveEmptyStagingFolder(const fs::path& staging) {
    ::rmdir(staging.c_str());
}

// Deletes what a copy cut short left in the staging folder under name: it is the program's own.
void DeleteStaged(const fs::path& staged) {
    const auto held = HeldEntry::Open(staged);
    if (!held || !held->opened()) {
        return;
    }
    if (S_ISDIR(held->opened()->st_mode)) {
        platform::DeleteHeldFolder(*held, platform::FilesInUse());
    } else {
        platform::DeleteHeldFile(*held, platform::FilesInUse(), true);
    }
}

bool IsFolder(const HeldEntry& entry) {
    return entry.opened() && S_ISDIR(entry.opened()->st_mode);
}

// Whether the row names a file: the entry the guard held (a link is one), or without one what a
// search of the path finds.
bool NamesFile(std::string_view path, const RemovalCheck& check) {
    return check.entry ? check.entry->opened() && !IsFolder(*check.entry) : FileExists(path);
}

// The run's snapshot of what is in use; a check made without one looks afresh each time.
platform::FilesInUseOnce& FilesInUseOf(const RemovalCheck& check) {
    if (check.inUse) {
        return *check.inUse;
    }
    static platform::FilesInUseOnce afresh{fs::path()};
    afresh = platform::FilesInUseOnce(Machine().prefix().root());
    return afresh;
}

// The quarantine's entry whose name equals candidate without letter case, as Windows finds it.
std::optional<std::string> TakenInQuarantine(const fs::path& quarantine,
                                             const std::string& candidate) {
    return platform::FindEntryIgnoringCase(quarantine, candidate);
}

// The names a copy may take: the quarantine's own records keep theirs, so a threat carrying one
// of them is kept under a numbered name instead.
std::string FreeCandidate(std::string_view name, int& attempt) {
    std::string candidate;
    do {
        candidate = QuarantineNameCandidate(name, attempt++);
    } while (IsQuarantineRecordName(candidate));
    return candidate;
}

// Copies the held file (a link: the link itself) into the quarantine under name, never replacing
// an entry there. A file's copy is made whole in the staging folder first.
long CopyIntoQuarantine(const HeldEntry& entry, const fs::path& quarantine,
                        const std::string& name) {
    if (entry.opened() && S_ISLNK(entry.opened()->st_mode)) {
        return platform::CopyHeldLink(entry, quarantine, name);
    }
    const auto staging = StagingFolder(quarantine);
    if (!staging) {
        return platform::ERROR_PATH_NOT_FOUND;
    }
    // Flushed, and put in place in the quarantine, before the original goes.
    const long status = platform::CopyHeldFile(entry, quarantine, name, *staging);
    RemoveEmptyStagingFolder(*staging);
    return status;
}

// A file's copy in the quarantine folder.
struct QuarantineCopy {
    std::string name;      // as it stands in the folder
    bool madeNow = false;  // false: the same content stood there already
};

std::optional<QuarantineCopy> SecureCopyOf(const HeldEntry& entry) {
    const auto quarantine = QuarantineHostFolder();
    if (!quarantine || !entry.StillTheSame()) {
        return std::nullopt;
    }
    for (int attempt = 0;;) {
        const std::string candidate = FreeCandidate(entry.name(), attempt);
        if (const auto taken = TakenInQuarantine(*quarantine, candidate)) {
            switch (platform::CompareHeldFile(entry, *quarantine / *taken)) {
                case platform::FileComparison::Same:
                    return QuarantineCopy{*taken, false};
                case platform::FileComparison::SameEntry:
                    return std::nullopt;  // the file is that copy: it is not its own copy
                case platform::FileComparison::Different:
                case platform::FileComparison::Unreadable:
                    continue;
            }
        }
        const long copied = CopyIntoQuarantine(entry, *quarantine, candidate);
        if (copied == platform::ERROR_SUCCESS) {
            return QuarantineCopy{candidate, true};
        }
        if (copied != platform::ERROR_ALREADY_EXISTS) {
            return std::nullopt;
        }
    }
}

// The folder lands under the first free name, moved there in one rename when the quarantine lies
// on its file system. Otherwise it is copied into the staging folder and takes its name in the
// quarantine only when the copy is whole, so that a copy cut short (a full disk, the program
// killed) never stands in the quarantine as if it were whole; the original goes only then. A
// folder holding a file in use or a FIFO, socket or device stays as it is.
void QuarantineFolderTree(const HeldEntry& folder, platform::FilesInUseOnce& inUse) {
    const auto quarantine = QuarantineHostFolder();
    if (!quarantine || platform::CheckHeldFolder(folder, inUse.Get()) != platform::ERROR_SUCCESS) {
        return;
    }
    std::string candidate;
    for (int attempt = 0;;) {
        candidate = FreeCandidate(folder.name(), attempt);
        if (TakenInQuarantine(*quarantine, candidate)) {
            continue;
        }
        const long moved = platform::MoveHeldEntry(folder, *quarantine, candidate);
        if (moved == platform::ERROR_SUCCESS) {
            return;
        }
        if (moved != platform::ERROR_ALREADY_EXISTS) {
            break;  // another file system, or a rename refused: copy it
        }
    }
    const auto staging = StagingFolder(*quarantine);
    if (!staging) {
        return;
    }
    const fs::path staged = *staging / candidate;
    DeleteStaged(staged);
    const long copied = platform::CopyHeldFolder(folder, *staging, candidate);
    const auto whole = copied == platform::ERROR_SUCCESS ? HeldEntry::Open(staged) : std::nullopt;
    const bool landed =
        whole && platform::MoveHeldEntry(*whole, *quarantine, candidate) == platform::ERROR_SUCCESS;
    if (!landed) {
        DeleteStaged(staged);  // the original stays
    }
    RemoveEmptyStagingFolder(*staging);
    if (!landed) {
        return;
    }
    platform::SyncFolder(*quarantine);
    platform::DeleteHeldFolder(folder, inUse.Get());
}

// The one entry a file gets in the quarantine log from a removal: written once the removal has
// made the file's copy or deleted the file, whichever comes first, and never twice.
class FileLogEntry {
  public:
    explicit FileLogEntry(std::string_view path) : path_(path) {}

    // The file's copy is in place; one made just now is a copy this removal took.
    void Copied(const QuarantineCopy& copy) {
        copyName_ = copy.name;
        if (copy.madeNow) {
            Write();
        }
    }
    // Deletes the held file (only ever after its copy is in place). A file that is gone already
    // is not asked about; what the prefix's programs hold is looked at once for the whole run.
    long Delete(const HeldEntry& entry, platform::FilesInUseOnce& inUse) {
        if (!entry.StillTheSame()) {
            return platform::ERROR_FILE_NOT_FOUND;
        }
        const long deleted = platform::DeleteHeldFile(entry, inUse.Get(), false);
        if (deleted == platform::ERROR_SUCCESS) {
            Write();
        }
        return deleted;
    }

  private:
    void Write() {
        if (!written_) {
            LogQuarantinedFile(path_, copyName_);
            written_ = true;
        }
    }

    std::string path_;
    std::string copyName_;
    bool written_ = false;
};

// Deletes the copied file in up to eight passes, yielding between them; a file that went, or is
// gone already, is not tried again.
void DeleteInPasses(const HeldEntry& entry, platform::FilesInUseOnce& inUse, FileLogEntry& log) {
    for (int pass = 1; pass <= kDeletionPasses; ++pass) {
        const long deleted = log.Delete(entry, inUse);
        if (deleted == platform::ERROR_SUCCESS || deleted == platform::ERROR_FILE_NOT_FOUND) {
            return;
        }
        forms::DoEvents();
    }
}

int QuarantineModule(std::string_view path, const RemovalCheck& check, std::int32_t windowHandle,
                     FileLogEntry& log) {
    if (path.find('\\') == std::string_view::npos) {
        return kFileNotRemoved;
    }
    if (!NamesFile(path, check)) {
        return kFileNotPresent;
    }
    const auto& entry = check.entry;
    if (!entry) {
        return kFileNotRemoved;
    }
    RegisterServer(windowHandle, path, false);
    const auto copy = SecureCopyOf(*entry);
    if (!copy) {
        return kFileNotRemoved;
    }
    log.Copied(*copy);
    return log.Delete(*entry, FilesInUseOf(check)) == platform::ERROR_SUCCESS ? kFileRemoved
                                                                              : kFileNotRemoved;
}

bool QuarantineAnyPath(std::string_view path, const RemovalCheck& check, FileLogEntry& log) {
    if (path.find('\\') == std::string_view::npos) {
        return false;
    }
    const auto& entry = check.entry;
    if (!entry) {
        return FileExists(path) || FolderExists(path);  // there or not, not for a removal to take
    }
    if (IsFolder(*entry)) {
        QuarantineFolderTree(*entry, FilesInUseOf(check));
        return true;
    }
    if (const auto copy = SecureCopyOf(*entry)) {
        log.Copied(*copy);
        DeleteInPasses(*entry, FilesInUseOf(check), log);
    }
    return true;
}

}  // namespace

bool IsQuarantineRecordName(std::string_view name) {
    static const std::string log(QuarantineLogName());
    return platform::EqualsIgnoringCase(name, log) ||
           platform::EqualsIgnoringCase(name, kStagingFolderName);
}

void RemoveUnfinishedQuarantineCopies() {
    const auto quarantine = QuarantineHostFolder();
    const fs::path staging =
        quarantine ? *quarantine / std::string(kStagingFolderName) : fs::path();
    std::error_code error;
    for (fs::directory_iterator entry(staging, error), end; !error && entry != end;
         entry.increment(error)) {
        DeleteStaged(entry->path());
    }
    RemoveEmptyStagingFolder(staging);
}

std::string QuarantineNameCandidate(std::string_view name, int attempt) {
    std::string candidate(name);
    if (attempt > 0) {
        candidate += "." + std::to_string(attempt);
    }
    return candidate;
}

bool QuarantineFile(std::string_view path, const RemovalCheck& check, std::string_view) {
    const auto& entry = check.entry;
    if (!entry || !NamesFile(path, check)) {
        return false;
    }
    FileLogEntry log(path);
    bool deletionTried = false;
    std::optional<QuarantineCopy> copy;
    for (int pass = 1; pass <= kDeletionPasses && entry->StillTheSame(); ++pass) {
        if (!copy && (copy = SecureCopyOf(*entry))) {
            log.Copied(*copy);
        }
        if (copy) {
            deletionTried = true;
            if (log.Delete(*entry, FilesInUseOf(check)) == platform::ERROR_SUCCESS) {
                break;
            }
        }
        forms::DoEvents();
    }
    return deletionTried;
}

int StopAndQuarantineFile(std::string_view path, const RemovalCheck& check) {
    const std::size_t separator = path.rfind('\\');
    if (separator == std::string_view::npos) {
        return kFileNotRemoved;
    }
    const std::string_view name = path.substr(separator + 1);
    if (check.entry ? !NamesFile(path, check) : !IsFileAt(path, name)) {
        return kFileNotPresent;
    }
    if (!check.entry) {
        return kFileNotRemoved;  // no program is stopped for a file the removal may not take
    }
    if (!KillProcessByName(std::string(name))) {
        return kProgramStillRunning;
    }
    FilesInUseOf(check).Forget();  // a program it stopped held its files
    return QuarantineFile(path, check, name) ? kFileRemoved : kFileNotRemoved;
}

int QuarantineAndDeleteModule(std::string_view path, const RemovalCheck& check,
                              std::int32_t windowHandle) {
    FileLogEntry log(path);
    return QuarantineModule(path, check, windowHandle, log);
}

bool QuarantinePath(std::string_view path, const RemovalCheck& check) {
    FileLogEntry log(path);
    return QuarantineAnyPath(path, check, log);
}

void QuarantineLibrary(std::string_view path, const RemovalCheck& check,
                       std::int32_t windowHandle) {
    FileLogEntry log(path);
    QuarantineModule(path, check, windowHandle, log);
    QuarantineAnyPath(path, check, log);
}

void QuarantineAndKillFile(std::string_view path, const RemovalCheck& check) {
    const auto& entry = check.entry;
    const auto copy = entry && !IsFolder(*entry) ? SecureCopyOf(*entry) : std::nullopt;
    if (copy) {
        FileLogEntry log(path);
        log.Copied(*copy);
        log.Delete(*entry, FilesInUseOf(check));
    }
}
