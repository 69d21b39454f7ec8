/*
 * Carries out host file operations with Win32 error codes as their results. Reads open only
 * regular files and pass through ReadPieces. Whole-file writes build a PendingFile, fill it by
 * writing or copying, carry over the old mode and attributes, then Commit it. Moves try a rename
 * first and fall back to copy-then-unlink across devices. Deletes and copies check folder,
 * read-only and in-use status first, so they fail the way Windows would.
 */
#include "platform/host_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <optional>

#include "platform/file_attributes.h"
#include "platform/file_errors.h"
#include "platform/held_entry.h"
#include "platform/pending_file.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

// stat follows links; when it fails, as for a dangling link, lstat describes the link itself, so
// nullopt means the name does not exist at all.
std::optional<struct stat> StatusOf(const fs::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 && ::lstat(path.c_str(), &status) != 0) {
        return std::nullopt;
    }
    return status;
}

// Device and inode together identify a file, whatever path or letter case reached it.
bool IsSameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Reads a descriptor to its end, handing each piece to take (which may stop it with an error).
// With shortReadEnds a piece shorter than asked is the last, as with the files of /proc.
template <typename TakePiece>
long ReadPieces(int from, TakePiece take, bool shortReadEnds = false) {
    std::array<char, 64 * 1024> buffer;  // not cleared: only what read() filled is used
    for (;;) {
        // Each read continues from the descriptor's current position, so a caller that has already
        // read part of it gets the rest.
        const ssize_t got = ::read(from, buffer.data(), buffer.size());
        // A read interrupted by a signal is simply retried.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return Win32ErrorFromErrno(errno);
        }
        if (got == 0) {
            return ERROR_SUCCESS;
        }
        // Any nonzero status from take stops the read at once and becomes the result.
        if (const long status =
                take(std::string_view(buffer.data(), static_cast<std::size_t>(got)))) {
            return status;
        }
        // With a 64 KB buffer, a /proc read returning 3000 bytes ends here without a further read.
        if (shortReadEnds && static_cast<std::size_t>(got) < buffer.size()) {
            return ERROR_SUCCESS;
        }
    }
}

// Writes the pieces one after the other; short ones are gathered first, so that a file made of
// thousands of pieces takes a few writes.
void WriteGathered(std::span<const std::string_view> pieces, PendingFile& to) {
    // With pieces of 100 KB, 200 KB and 10 bytes: the first is gathered, the second would pass 256
    // KB so the 100 KB are written, then the 200 KB and the 10 bytes are gathered and written
    // together at the end.
    constexpr std::size_t kGatherBytes = 256 * 1024;
    std::string gathered;
    gathered.reserve(kGatherBytes);
    for (const std::string_view piece : pieces) {
        if (gathered.size() + piece.size() > kGatherBytes) {
            to.Write(gathered);
            gathered.clear();
        }
        // A piece at least as large as the buffer is written on its own, after whatever was
        // gathered before it.
        if (piece.size() >= kGatherBytes) {
            to.Write(piece);
        } else {
            gathered.append(piece);
        }
    }
    to.Write(gathered);
}

// The mode, Windows attributes and (when asked) times of one file given to another.
void CarryOver(std::optional<std::uint32_t> attributes, const struct stat& status, int to,
               bool times) {
    ::fchmod(to, status.st_mode & 07777);
    // Windows attribute bits are written only when the source had any to read.
    if (attributes) {
        WriteDosAttributeBits(to, *attributes);
    }
    if (times) {
        // The access time comes first and the modification time second, in the order futimens
        // takes them.
        const struct timespec stamps[2] = {status.st_atim, status.st_mtim};
        ::futimens(to, stamps);
    }
}

// Copies a descriptor's content into another, in the kernel where it can.
long CopyContent(int from, int to) {
    for (;;) {
        // With null offsets, both descriptors' positions advance, so the buffered fallback below
        // resumes where the kernel copy stopped.
        const ssize_t copied = ::copy_file_range(from, nullptr, to, nullptr, 128 * 1024, 0);
        // Zero means the source has reached its end.
        if (copied == 0) {
            return ERROR_SUCCESS;
        }
        if (copied < 0 && errno != EINTR) {
            // These errors mean the kernel cannot copy between these two descriptors; any other
            // error is a real failure.
            if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) {
                return Win32ErrorFromErrno(errno);
            }
            // Not between these two: the rest through a buffer.
            return ReadPieces(from, [&](std::string_view piece) { return WriteAll(to, piece); });
        }
    }
}

long CopyToPending(const fs::path& from, PendingFile& pending) {
    Descriptor source;
    struct stat status {};
    // The source is opened before the pending file's status is checked, so a missing or unreadable
    // source reports its own error. ERROR_FILE_NOT_FOUND becomes PATH_NOT_FOUND when the folder is
    // missing too.
    if (const long failed = OpenRegularFile(AT_FDCWD, from.c_str(), true, &source, &status)) {
        return failed == ERROR_FILE_NOT_FOUND ? MissingFileError(from) : failed;
    }
    if (pending.status() != ERROR_SUCCESS) {
        return pending.status();
    }
    return CopyOpenFile(source.get(), status, pending.descriptor());
}

long MoveFileBetweenDevices(const fs::path& from, const struct stat& status, const fs::path& to) {
    // Only files are copied across devices; a folder move between devices is refused.
    if (S_ISDIR(status.st_mode)) {
        return ERROR_NOT_SAME_DEVICE;
    }
    PendingFile pending(to);
    if (const long copied = CopyToPending(from, pending)) {
        return copied;
    }
    if (const long committed = pending.Commit(false)) {
        return committed;
    }
    // The source is removed only after the copy has been committed at the target.
    if (::unlink(from.c_str()) != 0) {
        const long error = Win32ErrorFromErrno(errno);
        ::unlink(to.c_str());  // the original stays; do not leave a second copy behind
        return error;
    }
    return ERROR_SUCCESS;
}

}  // namespace

long CopyOpenFile(int from, const struct stat& status, int to) {
    if (const long copied = CopyContent(from, to)) {
        return copied;
    }
    // Attributes and times are set after the content, since the content writes would otherwise
    // change the modification time again.
    CarryOver(ReadDosAttributeBits(from), status, to, true);
    return ERROR_SUCCESS;
}

long DeleteFileAt(int folder, const char* name, const struct stat& status, const FilesInUse& inUse,
                  bool force) {
    // unlinkat with flags 0 cannot remove a folder, and a folder is refused as Windows refuses
    // DeleteFile on one.
    if (S_ISDIR(status.st_mode)) {
        return ERROR_ACCESS_DENIED;
    }
    // A link's mode says nothing about its target, so links are never treated as read-only or in
    // use.
    if (!force && !S_ISLNK(status.st_mode) && IsReadOnlyMode(status.st_mode)) {
        return ERROR_ACCESS_DENIED;
    }
    // Files a process holds are found by device and inode, whatever name they are opened under.
    if (!S_ISLNK(status.st_mode) && inUse.Contains(status.st_dev, status.st_ino)) {
        return ERROR_SHARING_VIOLATION;
    }
    return ::unlinkat(folder, name, 0) == 0 ? ERROR_SUCCESS : Win32ErrorFromErrno(errno);
}

long MissingFileError(const fs::path& path) {
    std::error_code error;
    // The error_code overload makes an unreadable parent count as missing instead of throwing.
    return fs::is_directory(path.parent_path(), error) ? ERROR_FILE_NOT_FOUND
                                                       : ERROR_PATH_NOT_FOUND;
}

long ReadHostFile(const fs::path& path, std::string* bytes, std::size_t limit) {
    // Cleared first, so every failure leaves bytes empty.
    bytes->clear();
    Descriptor file;
    struct stat status {};
    if (const long opened = OpenRegularFile(AT_FDCWD, path.c_str(), true, &file, &status)) {
        return opened == ERROR_FILE_NOT_FOUND ? MissingFileError(path) : opened;
    }
    // The size is checked before any byte is read; a 5000-byte file with a limit of 4096 is
    // refused at once.
    if (static_cast<std::uint64_t>(status.st_size) > limit) {
        return ERROR_FILE_TOO_LARGE;
    }
    // Definition files run to megabytes: grown piece by piece, the text was copied again at every
    // doubling.
    bytes->reserve(static_cast<std::size_t>(status.st_size));
    const long read = ReadPieces(file.get(), [&](std::string_view piece) {
        // Written as a subtraction because bytes->size() never exceeds limit, so with kNoReadLimit
        // the sum could overflow.
        if (piece.size() > limit - bytes->size()) {
            return ERROR_FILE_TOO_LARGE;  // it grew past the limit while it was read
        }
        bytes->append(piece);
        return ERROR_SUCCESS;
    });
    if (read != ERROR_SUCCESS) {
        bytes->clear();
    }
    return read;
}

std::string ReadFailureText(const fs::path& path, long status) {
    std::string reason;
    // The reasons follow the refusals of ReadHostFile and OpenRegularFile; other codes are shown
    // as numbers.
    switch (status) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            reason = "it does not exist";
            break;
        case ERROR_ACCESS_DENIED:
            reason = "it is a folder, or this account may not read it";
            break;
        case ERROR_BAD_FILE_TYPE:
            reason = "it is a FIFO, socket or device, which is never opened";
            break;
        case ERROR_FILE_TOO_LARGE:
            reason = "it is too large";
            break;
        default:
            reason = "error " + std::to_string(status);
    }
    return "cannot read \"" + path.string() + "\": " + reason;
}

long ReadHostFileInPieces(const fs::path& path,
                          const std::function<long(std::string_view piece)>& take) {
    Descriptor file;
    struct stat status {};
    if (const long opened = OpenRegularFile(AT_FDCWD, path.c_str(), true, &file, &status)) {
        return opened == ERROR_FILE_NOT_FOUND ? MissingFileError(path) : opened;
    }
    // No size limit applies here: take sees every piece and decides when to stop.
    return ReadPieces(file.get(), take);
}

long ReadToEnd(int descriptor, std::string* bytes, bool shortReadEnds) {
    return ReadPieces(
        descriptor,
        [&](std::string_view piece) {
            // Appends without clearing, so bytes may already hold a prefix.
            bytes->append(piece);
            return ERROR_SUCCESS;
        },
        shortReadEnds);
}

long AppendToHostFile(const fs::path& path, std::string_view bytes) {
    // Existing paths are judged by the file a link points to (or the link itself when dangling); a
    // missing file is judged by whether its folder may be written.
    if (const auto status = StatusOf(path)) {
        if (S_ISDIR(status->st_mode) || IsReadOnlyMode(status->st_mode)) {
            return ERROR_ACCESS_DENIED;
        }
        if (!S_ISREG(status->st_mode)) {
            return ERROR_BAD_FILE_TYPE;  // a FIFO would hold the write until someone reads it
        }
    } else if (IsReadOnlyFolder(path.parent_path())) {
        return ERROR_ACCESS_DENIED;
    }
    // Never blocking: a FIFO put there since gives ENXIO rather than a wait.
    const Descriptor file(
        ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666));
    if (file.get() < 0) {
        // ENOENT despite O_CREAT means a folder on the path is missing. The mode 0666 is further
        // narrowed by the umask.
        return errno == ENOENT ? ERROR_PATH_NOT_FOUND : Win32ErrorFromErrno(errno);
    }
    return WriteAll(file.get(), bytes);
}

long ReplaceHostFile(const fs::path& path, std::string_view bytes) {
    // A single string is handed on as a span of one piece.
    return ReplaceHostFile(path, std::span<const std::string_view>(&bytes, 1));
}

long ReplaceHostFile(const fs::path& path, std::span<const std::string_view> pieces) {
    const auto status = StatusOf(path);
    // A missing file is allowed: it is created without attributes to carry.
    if (status && (S_ISDIR(status->st_mode) || IsReadOnlyMode(status->st_mode))) {
        return ERROR_ACCESS_DENIED;
    }
    PendingFile pending(path);
    WriteGathered(pieces, pending);
    // Mode and attributes are carried only from a file that existed, and times are not, so the
    // replacement gets a new modification time.
    if (status && pending.status() == ERROR_SUCCESS) {
        CarryOver(ReadDosAttributeBits(path), *status, pending.descriptor(), false);
    }
    return pending.Commit(true);
}

long DeleteHostFile(const fs::path& path, const FilesInUse& inUse, bool force) {
    struct stat status {};
    // lstat, so a link is deleted itself and a dangling link still counts as existing.
    if (::lstat(path.c_str(), &status) != 0) {
        return MissingFileError(path);
    }
    return DeleteFileAt(AT_FDCWD, path.c_str(), status, inUse, force);
}

long CopyHostFile(const fs::path& from, const fs::path& to) {
    const auto source = StatusOf(from);
    if (!source) {
        return MissingFileError(from);
    }
    if (S_ISDIR(source->st_mode)) {
        return ERROR_ACCESS_DENIED;
    }
    if (const auto target = StatusOf(to)) {
        // Copying a file onto itself, even by another name, is refused before the target is
        // truncated.
        if (IsSameFile(*source, *target)) {
            return ERROR_SHARING_VIOLATION;
        }
        const auto attributes = ReadFileAttributes(to);
        // Only a target whose attributes could be read can be refused for being read-only, hidden
        // or system.
        if (S_ISDIR(target->st_mode) ||
            (attributes && (attributes->readOnly || attributes->hidden || attributes->system))) {
            return ERROR_ACCESS_DENIED;
        }
    }
    PendingFile pending(to);
    if (const long copied = CopyToPending(from, pending)) {
        return copied;
    }
    return pending.Commit(true);
}

long MoveHostFile(const fs::path& from, const fs::path& to) {
    struct stat source {};
    // lstat, so a link is moved as itself.
    if (::lstat(from.c_str(), &source) != 0) {
        return MissingFileError(from);
    }
    struct stat target {};
    if (::lstat(to.c_str(), &target) == 0) {
        // Any other existing target, file or folder, blocks the move.
        if (!IsSameFile(source, target)) {
            return ERROR_ALREADY_EXISTS;
        }
        // The same file under another letter case: a plain rename gives it the new spelling.
        return ::rename(from.c_str(), to.c_str()) == 0 ? ERROR_SUCCESS : Win32ErrorFromErrno(errno);
    }
    const long renamed = RenameWithoutReplacing(from, to);
    if (renamed == ERROR_NOT_SAME_DEVICE) {
        return MoveFileBetweenDevices(from, source, to);
    }
    // The source was found above, so a missing entry here can only be the target's folder.
    return renamed == ERROR_FILE_NOT_FOUND ? ERROR_PATH_NOT_FOUND : renamed;  // the target's folder
}

long HostFileSize(const fs::path& path, std::uint64_t* size) {
    *size = 0;
    // Links are followed; a dangling link gives the size of the link itself.
    const auto status = StatusOf(path);
    if (!status) {
        return MissingFileError(path);
    }
    if (S_ISDIR(status->st_mode)) {
        // *size stays 0 on every failure.
        return ERROR_ACCESS_DENIED;
    }
    *size = static_cast<std::uint64_t>(status->st_size);
    return ERROR_SUCCESS;
}

}  // namespace platform
