/*
 * Works on files and folders through open directory descriptors rather than path strings, so that
 * a name replaced or turned into a link between a check and an action is noticed instead of
 * followed. HeldEntry::Open walks from "/" to the entry's parent without following links, keeps
 * that folder open and records the entry's status. Every later operation first asks StillTheSame,
 * which compares the current device and inode with that record. Folder trees are checked, copied
 * and deleted through ForEachEntry, which lists names, stats each one without following links and
 * opens sub-folders no deeper than kMaxFolderDepth. Failures are returned as Win32 codes
 * translated from errno.
 */
#include "platform/held_entry.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/file_attributes.h"
#include "platform/file_errors.h"
#include "platform/host_files.h"
#include "platform/pending_file.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

// Win32 codes for a target name that is not one plain entry name and for a tree deeper than
// kMaxFolderDepth.
constexpr long ERROR_INVALID_NAME = 123;
constexpr long ERROR_FILENAME_EXCED_RANGE = 206;
// Deeper folders stay where they are: each level holds a descriptor or two while it is walked.
constexpr int kMaxFolderDepth = 256;

// Reads errno at the moment of the call, so it must come right after the failing system call,
// before anything else can change errno.
long LastError() {
    return Win32ErrorFromErrno(errno);
}

// A sub-folder of an open folder, opened for listing without following a link.
Descriptor OpenSubFolder(int folder, const char* name) {
    // O_NOFOLLOW with O_DIRECTORY makes a link in a folder's place fail to open, so it is never
    // listed as the folder it points to.
    return Descriptor(::openat(folder, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

// A folder of an absolute path, reached from "/" without following a link; each folder on the way
// goes to steps when it is given.
Descriptor WalkToFolder(const fs::path& folder, std::vector<PathStep>* steps) {
    // O_PATH descriptors only locate each folder on the way; nothing along the path is opened for
    // reading.
    Descriptor current(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    struct stat status {};
    if (!current.valid() || ::fstat(current.get(), &status) != 0) {
        return {};
    }
    fs::path walked = "/";
    if (steps) {
        // Each step records the path walked so far together with that folder's device and inode,
        // starting with "/" itself.
        steps->push_back({walked, IdOf(status)});
    }
    // relative_path drops the root, so "/home/user" walks "home" and then "user".
    for (const fs::path& component : folder.relative_path()) {
        if (component.empty()) {
            continue;  // a trailing separator
        }
        Descriptor next(::openat(current.get(), component.c_str(),
                                 O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        // A component that is missing, or that is not a folder (a link included), ends the walk
        // with an invalid descriptor.
        if (!next.valid() || ::fstat(next.get(), &status) != 0 || !S_ISDIR(status.st_mode)) {
            return {};
        }
        walked /= component;
        if (steps) {
            steps->push_back({walked, IdOf(status)});
        }
        // The move assignment closes the previous folder's descriptor, so at most two are open at
        // any time.
        current = std::move(next);
    }
    return current;
}

// The names in an open folder, "." and ".." left out; false when it cannot be listed.
bool ListNames(int folder, std::vector<std::string>* names) {
    // The listing works on a duplicate because closedir closes the descriptor that fdopendir took;
    // the caller's folder stays open.
    const int listing = ::dup(folder);
    DIR* directory = listing >= 0 ? ::fdopendir(listing) : nullptr;
    if (directory == nullptr) {
        if (listing >= 0) {
            ::close(listing);
        }
        return false;
    }
    ::rewinddir(directory);
    // The duplicate shares the caller's read position, hence the rewind beforehand; errno is
    // cleared because readdir returns null both at the end and on failure, and only errno tells
    // the two apart.
    errno = 0;
    while (const dirent* entry = ::readdir(directory)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") {
            names->emplace_back(name);
        }
    }
    const bool listed = errno == 0;
    ::closedir(directory);
    return listed;
}

// The status of the name in an open folder, a link not followed.
std::optional<struct stat> StatusAt(int folder, const char* name) {
    struct stat status {};
    if (::fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
        return std::nullopt;
    }
    return status;
}

// The held folder itself, opened for listing, while it is still the folder that was opened.
Descriptor OpenHeldFolder(const HeldEntry& entry) {
    // The entry must still be the one Open recorded and must be a folder; the opened folder's own
    // device and inode are then compared again, since the name could have changed between the two
    // steps.
    const auto now = entry.StillTheSame();
    if (!now || !S_ISDIR(now->st_mode)) {
        return {};
    }
    Descriptor folder = OpenSubFolder(entry.folder(), entry.name().c_str());
    struct stat status {};
    if (!folder.valid() || ::fstat(folder.get(), &status) != 0 || IdOf(status) != IdOf(*now)) {
        return {};
    }
    return folder;
}

// Keeps the first failure of a run of steps that each go on regardless.
void Note(long& first, long status) {
    // Only the first failure is kept: a sharing violation followed by access denied returns the
    // sharing violation.
    if (first == ERROR_SUCCESS) {
        first = status;
    }
}

// Visits the entries of an open folder, no deeper than a removal goes: visit(name, status, sub)
// gets each one's status (a link not followed) and, for a folder, that folder opened (-1 for
// anything else). Stops at the first failure, or with goOn visits every entry and returns the
// first failure.
template <typename Visit>
long ForEachEntry(int folder, int depth, bool goOn, Visit visit) {
    // Depth is 0 at the folder the walk starts from, so levels 0 through 256 are visited, and the
    // next level fails the whole walk with ERROR_FILENAME_EXCED_RANGE.
    if (depth > kMaxFolderDepth) {
        return ERROR_FILENAME_EXCED_RANGE;
    }
    std::vector<std::string> names;
    // A listing failure is noted, yet with goOn the names read so far are still visited.
    long failure = ListNames(folder, &names) ? ERROR_SUCCESS : LastError();
    for (const std::string& name : names) {
        if (failure != ERROR_SUCCESS && !goOn) {
            break;
        }
        const auto status = StatusAt(folder, name.c_str());
        Descriptor sub;
        // Only folders are opened, so sub is -1 for files, links and anything else; the
        // sub-folder's descriptor closes once visit has returned.
        if (status && S_ISDIR(status->st_mode)) {
            sub = OpenSubFolder(folder, name.c_str());
        }
        // An entry that vanished, or a folder that cannot be opened, counts as a failure with the
        // current errno, and visit is not called for it.
        if (!status || (S_ISDIR(status->st_mode) && !sub.valid())) {
            Note(failure, LastError());
            continue;
        }
        Note(failure, visit(name, *status, sub.get()));
    }
    return failure;
}

// Stops at the first problem. A regular file found in inUse gives ERROR_SHARING_VIOLATION, and an
// entry that is neither a folder, a regular file nor a link gives ERROR_BAD_FILE_TYPE. Links are
// not followed, so what they lead to is never checked.
long CheckTree(int folder, const FilesInUse& inUse, int depth) {
    return ForEachEntry(
        folder, depth, false, [&](const std::string&, const struct stat& status, int sub) -> long {
            if (sub >= 0) {
                return CheckTree(sub, inUse, depth + 1);
            }
            if (S_ISREG(status.st_mode)) {
                return inUse.Contains(status.st_dev, status.st_ino) ? ERROR_SHARING_VIOLATION
                                                                    : ERROR_SUCCESS;
            }
            return S_ISLNK(status.st_mode) ? ERROR_SUCCESS : ERROR_BAD_FILE_TYPE;
        });
}

// The target is created with O_EXCL and O_NOFOLLOW, so any existing name, a link included, fails
// the copy rather than being overwritten.
long CopyFileAt(int fromFolder, const char* name, int toFolder) {
    Descriptor source;
    struct stat status {};
    if (const long opened = OpenRegularFile(fromFolder, name, false, &source, &status)) {
        return opened;
    }
    Descriptor target(
        ::openat(toFolder, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!target.valid()) {
        return LastError();
    }
    return CopyOpenFile(source.get(), status, target.get());
}

// Where the link `name` of an open folder leads; nothing when it is no link or cannot be read.
std::optional<std::string> LinkTargetAt(int folder, const char* name) {
    std::array<char, 4096> target{};
    // readlinkat writes no terminating zero, so the string is built from the returned length.
    const ssize_t length = ::readlinkat(folder, name, target.data(), target.size() - 1);
    if (length < 0) {
        return std::nullopt;
    }
    return std::string(target.data(), static_cast<std::size_t>(length));
}

// The link is recreated with the same target text, relative or absolute, without resolving it.
long CopyLinkAt(int fromFolder, const char* name, int toFolder, const char* toName) {
    const auto target = LinkTargetAt(fromFolder, name);
    if (!target) {
        return LastError();
    }
    return ::symlinkat(target->c_str(), toFolder, toName) == 0 ? ERROR_SUCCESS : LastError();
}

// Copies depth-first and stops at the first failure, leaving what was already copied in place.
// Links are copied as links and other non-folders through CopyFileAt, which refuses anything that
// is not a regular file. Folders are created with mode 0777, reduced by the umask, and then filled
// recursively.
long CopyTree(int from, int to, int depth) {
    return ForEachEntry(from, depth, false,
                        [&](const std::string& name, const struct stat& status, int sub) -> long {
                            if (S_ISLNK(status.st_mode)) {
                                return CopyLinkAt(from, name.c_str(), to, name.c_str());
                            }
                            if (sub < 0) {
                                return CopyFileAt(from, name.c_str(), to);
                            }
                            if (::mkdirat(to, name.c_str(), 0777) != 0) {
                                return LastError();
                            }
                            // The new folder is reopened by its name, and a link put there in
                            // between is refused by O_NOFOLLOW.
                            const Descriptor toSub = OpenSubFolder(to, name.c_str());
                            return toSub.valid() ? CopyTree(sub, toSub.get(), depth + 1)
                                                 : LastError();
                        });
}

// Goes on past failures so that as much as possible is removed, and returns the first failure; a
// sub-folder is unlinked only after its own contents were all removed.
long DeleteTree(int folder, const FilesInUse& inUse, int depth) {
    struct stat own {};
    // A read-only folder is first made writable for its owner, since removing entries needs write
    // permission on the folder; the result of fchmod is not checked, so a refusal shows up as the
    // entries' failures.
    if (depth <= kMaxFolderDepth && ::fstat(folder, &own) == 0 && IsReadOnlyMode(own.st_mode)) {
        ::fchmod(folder, own.st_mode | S_IWUSR);  // an account other than root needs it
    }
    return ForEachEntry(folder, depth, true,
                        [&](const std::string& name, const struct stat& status, int sub) -> long {
                            if (sub < 0) {
                                return DeleteFileAt(folder, name.c_str(), status, inUse, true);
                            }
                            if (const long emptied = DeleteTree(sub, inUse, depth + 1)) {
                                return emptied;
                            }
                            return ::unlinkat(folder, name.c_str(), AT_REMOVEDIR) == 0
                                       ? ERROR_SUCCESS
                                       : LastError();
                        });
}

}  // namespace

// A negative value means no descriptor is held, and -1 is what a moved-from Descriptor keeps.
Descriptor::~Descriptor() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

Descriptor::Descriptor(Descriptor&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)) {}

// Closes the descriptor currently held before taking over the other's; self-assignment is skipped
// so that a descriptor is never closed under itself.
Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
    if (this != &other) {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
        descriptor_ = std::exchange(other.descriptor_, -1);
    }
    return *this;
}

EntryId IdOf(const struct stat& status) {
    return {status.st_dev, status.st_ino};
}

long OpenRegularFile(int folder, const char* name, bool followLink, Descriptor* file,
                     struct stat* status) {
    // A descriptor that only locates the entry: getting it opens nothing, not even a FIFO.
    const Descriptor located(
        ::openat(folder, name, O_PATH | O_CLOEXEC | (followLink ? 0 : O_NOFOLLOW)));
    // A folder gives ERROR_ACCESS_DENIED and any other non-regular entry ERROR_BAD_FILE_TYPE; with
    // followLink false a link is examined as itself and so also gives ERROR_BAD_FILE_TYPE.
    if (!located.valid() || ::fstat(located.get(), status) != 0) {
        return LastError();
    }
    if (S_ISDIR(status->st_mode)) {
        return ERROR_ACCESS_DENIED;
    }
    if (!S_ISREG(status->st_mode)) {
        return ERROR_BAD_FILE_TYPE;
    }
    // Reopened through that descriptor: the very file it located, whatever the name is now.
    const std::string self = "/proc/self/fd/" + std::to_string(located.get());
    Descriptor opened(::open(self.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    // status was filled from the locating descriptor, so it describes the very file returned in
    // file.
    if (!opened.valid()) {
        return LastError();
    }
    *file = std::move(opened);
    return ERROR_SUCCESS;
}

// Refuses relative paths and the root itself: "/a/b/../c/" is normalized to "/a/c", whose parent
// /a is walked and held, with the name "c".
std::optional<HeldEntry> HeldEntry::Open(const fs::path& path) {
    fs::path normal = path.lexically_normal();
    if (!normal.is_absolute()) {
        return std::nullopt;
    }
    if (!normal.has_filename()) {
        normal = normal.parent_path();  // a trailing separator
    }
    if (normal == normal.root_path()) {
        return std::nullopt;
    }
    HeldEntry entry;
    entry.folder_ = WalkToFolder(normal.parent_path(), &entry.folders_);
    if (!entry.folder_.valid()) {
        return std::nullopt;
    }
    entry.path_ = normal;
    entry.name_ = normal.filename().string();
    // The entry need not exist; opened_ then stays empty, and StillTheSame never succeeds for it.
    entry.opened_ = StatusAt(entry.folder(), entry.name_.c_str());
    return entry;
}

// Succeeds only while the name in the held folder leads, link not followed, to the device and
// inode recorded when Open ran; the status returned is the current one, so size or mode may have
// changed.
std::optional<struct stat> HeldEntry::StillTheSame() const {
    const auto now = StatusAt(folder(), name_.c_str());
    if (!now || !opened_ || IdOf(*now) != IdOf(*opened_)) {
        return std::nullopt;
    }
    return now;
}

// Rejects an empty name, ".", "..", and any name containing a slash or a zero byte, so the name
// stays a single entry of its folder.
bool IsPlainEntryName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

long CopyHeldFile(const HeldEntry& from, const fs::path& to, std::string_view toName,
                  const fs::path& temporaryFolder) {
    if (!IsPlainEntryName(toName)) {
        return ERROR_INVALID_NAME;
    }
    Descriptor source;
    struct stat status {};
    if (const long opened =
            OpenRegularFile(from.folder(), from.name().c_str(), false, &source, &status)) {
        return opened;
    }
    if (!from.opened() || IdOf(status) != IdOf(*from.opened())) {
        return ERROR_FILE_NOT_FOUND;  // another file took its name since it was checked
    }
    const fs::path target = to / std::string(toName);
    struct stat existing {};
    // lstat sees a link as itself, so a link already at that name also counts as existing; when
    // the name is the source itself the result is ERROR_ACCESS_DENIED, otherwise
    // ERROR_ALREADY_EXISTS.
    if (::lstat(target.c_str(), &existing) == 0) {
        return IdOf(existing) == IdOf(status) ? ERROR_ACCESS_DENIED : ERROR_ALREADY_EXISTS;
    }
    PendingFile pending(target, temporaryFolder);
    if (pending.status() != ERROR_SUCCESS) {
        return pending.status();
    }
    // The content is written into the PendingFile's descriptor, and the copy's status is then
    // whatever Commit returns.
    if (const long copied = CopyOpenFile(source.get(), status, pending.descriptor())) {
        return copied;
    }
    return pending.Commit(false);
}

long CopyHeldLink(const HeldEntry& from, const fs::path& to, std::string_view toName) {
    if (!IsPlainEntryName(toName)) {
        return ERROR_INVALID_NAME;
    }
    const auto now = from.StillTheSame();
    if (!now || !S_ISLNK(now->st_mode)) {
        return ERROR_FILE_NOT_FOUND;
    }
    // The destination folder is walked without following links, and the new link is made in it
    // with the source link's own target text.
    const Descriptor target = WalkToFolder(to, nullptr);
    if (!target.valid()) {
        return ERROR_PATH_NOT_FOUND;
    }
    return CopyLinkAt(from.folder(), from.name().c_str(), target.get(),
                      std::string(toName).c_str());
}

long DeleteHeldFile(const HeldEntry& entry, const FilesInUse& inUse, bool force) {
    const auto now = entry.StillTheSame();
    return now ? DeleteFileAt(entry.folder(), entry.name().c_str(), *now, inUse, force)
               : ERROR_FILE_NOT_FOUND;
}

FileComparison CompareHeldFile(const HeldEntry& entry, const fs::path& other) {
    // Links are compared by their target text, so two links match only when their texts are equal
    // and a link against a non-link is Different. A missing name also yields no link text and ends
    // up Unreadable below. other is looked up by its path, so links among its folders are
    // followed.
    const auto link = LinkTargetAt(entry.folder(), entry.name().c_str());
    const auto otherLink = LinkTargetAt(AT_FDCWD, other.c_str());
    if (link || otherLink) {
        return link == otherLink ? FileComparison::Same : FileComparison::Different;
    }
    Descriptor first;
    Descriptor second;
    struct stat firstStatus {};
    struct stat secondStatus {};
    if (OpenRegularFile(entry.folder(), entry.name().c_str(), false, &first, &firstStatus) ||
        OpenRegularFile(AT_FDCWD, other.c_str(), false, &second, &secondStatus)) {
        return FileComparison::Unreadable;
    }
    if (IdOf(firstStatus) == IdOf(secondStatus)) {
        return FileComparison::SameEntry;
    }
    if (firstStatus.st_size != secondStatus.st_size) {
        return FileComparison::Different;
    }
    // Piece by piece, so that two large files never stand in memory.
    std::vector<char> a(64 * 1024);
    std::vector<char> b(a.size());
    for (;;) {
        // Each piece read from the first file is matched by reading the second until it has as
        // many bytes, since a read may return fewer than asked: 65536 bytes from the first, then
        // 40960 and 24576 from the second, gives a gotB of 65536 before the comparison.
        const ssize_t gotA = ::read(first.get(), a.data(), a.size());
        if (gotA < 0) {
            return FileComparison::Unreadable;
        }
        std::size_t gotB = 0;
        while (gotB < static_cast<std::size_t>(gotA)) {
            const ssize_t got =
                ::read(second.get(), b.data() + gotB, static_cast<std::size_t>(gotA) - gotB);
            if (got <= 0) {
                // The second file ending early although the sizes matched means it changed during
                // the reading, and that is reported as Different.
                return got < 0 ? FileComparison::Unreadable : FileComparison::Different;
            }
            gotB += static_cast<std::size_t>(got);
        }
        if (gotA == 0) {
            return FileComparison::Same;
        }
        if (std::memcmp(a.data(), b.data(), gotB) != 0) {
            return FileComparison::Different;
        }
    }
}

// Checks the whole tree before anything is removed and reports the first held, unusual or
// unreadable entry.
long CheckHeldFolder(const HeldEntry& folder, const FilesInUse& inUse) {
    const Descriptor opened = OpenHeldFolder(folder);
    return opened.valid() ? CheckTree(opened.get(), inUse, 0) : ERROR_PATH_NOT_FOUND;
}

long MoveHeldEntry(const HeldEntry& from, const fs::path& to, std::string_view toName) {
    if (!IsPlainEntryName(toName)) {
        return ERROR_INVALID_NAME;
    }
    if (IsReadOnlyFolder(to)) {
        return ERROR_ACCESS_DENIED;  // as for every new entry, root or not
    }
    const Descriptor target = WalkToFolder(to, nullptr);
    if (!target.valid()) {
        return ERROR_PATH_NOT_FOUND;
    }
    // Checked after the destination walk, right before the rename.
    if (!from.StillTheSame()) {
        return ERROR_FILE_NOT_FOUND;
    }
    return RenameWithoutReplacing(from.folder(), from.name().c_str(), target.get(),
                                  std::string(toName).c_str());
}

long CopyHeldFolder(const HeldEntry& from, const fs::path& to, std::string_view toName) {
    if (!IsPlainEntryName(toName)) {
        return ERROR_INVALID_NAME;
    }
    if (IsReadOnlyFolder(to)) {
        return ERROR_ACCESS_DENIED;
    }
    const Descriptor source = OpenHeldFolder(from);
    const Descriptor located = WalkToFolder(to, nullptr);
    if (!source.valid() || !located.valid()) {
        return ERROR_PATH_NOT_FOUND;
    }
    // The walk's O_PATH descriptor is reopened through "." to get a real descriptor, which the
    // syncfs call below needs.
    const Descriptor target(::openat(located.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const std::string name(toName);
    // mkdirat fails when the name exists, so a copy never merges into an existing folder.
    if (!target.valid() || ::mkdirat(target.get(), name.c_str(), 0777) != 0) {
        return LastError();
    }
    const Descriptor copy = OpenSubFolder(target.get(), name.c_str());
    if (!copy.valid()) {
        return LastError();
    }
    // On failure the partly filled copy stays where it is.
    if (const long copied = CopyTree(source.get(), copy.get(), 0)) {
        return copied;
    }
    // One flush for the whole tree instead of one per file.
    return ::syncfs(target.get()) == 0 ? ERROR_SUCCESS : LastError();
}

// Empties the folder first, going on past failures, and removes the folder itself only when
// everything inside it went; after a failure the folder remains with whatever could not be
// removed.
long DeleteHeldFolder(const HeldEntry& folder, const FilesInUse& inUse) {
    const Descriptor opened = OpenHeldFolder(folder);
    if (!opened.valid()) {
        return ERROR_PATH_NOT_FOUND;
    }
    if (const long emptied = DeleteTree(opened.get(), inUse, 0)) {
        return emptied;
    }
    return ::unlinkat(folder.folder(), folder.name().c_str(), AT_REMOVEDIR) == 0 ? ERROR_SUCCESS
                                                                                 : LastError();
}

}  // namespace platform
