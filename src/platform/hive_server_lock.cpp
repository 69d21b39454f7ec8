/*
 * Tells whether a Wine server is running for a prefix by looking for a held lock on its server
 * folder's "lock" file. WineServerRoots lists the candidate roots, WineServerFolder names the
 * per-prefix folder under one root, and WineServerRuns tries each root in order through
 * LockIsHeld. The lock is only queried, never taken.
 */
#include "platform/hive_server_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/held_entry.h"
#include "platform/host_files.h"
#include "platform/registry.h"

namespace platform {

namespace {

bool LockIsHeld(const std::string& lockPath) {
    // Opened as every file the program reads: a FIFO put there is never opened.
    Descriptor file;
    struct stat status {};
    // A missing lock file, or a folder with no server folder in it, counts as no server.
    if (OpenRegularFile(AT_FDCWD, lockPath.c_str(), true, &file, &status) != ERROR_SUCCESS) {
        return false;
    }
    // Only asks who holds the lock, so a server starting meanwhile is never in our way.
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    // F_GETLK sets l_type to F_UNLCK when nothing would block a write lock over the whole file
    // (zero start and length), so any other value means a process holds a lock on it.
    return ::fcntl(file.get(), F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}

}  // namespace

std::vector<std::string> WineServerRoots(const std::string& prefixFolder) {
    std::vector<std::string> temporaryFolders;
    const char* named = std::getenv("TMPDIR");
    // Only an absolute TMPDIR is used; a relative or empty value is ignored.
    if (named && named[0] == '/') {
        std::string folder = named;
        // Trailing slashes are dropped but "/" itself is kept, so "/var/tmp//" becomes "/var/tmp"
        // and "/tmp/" becomes "/tmp", which then also stops /tmp from being listed twice.
        while (folder.size() > 1 && folder.back() == '/') {
            folder.pop_back();
        }
        temporaryFolders.push_back(folder);
    }
    if (temporaryFolders.empty() || temporaryFolders.front() != "/tmp") {
        temporaryFolders.push_back("/tmp");
    }
    // Never more than a name; a FIFO put there is refused without waiting on it.
    std::string rootName;
    if (ReadHostFile(prefixFolder + "/wineserver", &rootName, 4096) != ERROR_SUCCESS) {
        rootName.clear();
    }
    // Only the first line counts, so "root\n" gives "root".
    rootName = rootName.substr(0, rootName.find_first_of("\r\n"));
    // A name that could leave the temporary folder is dropped, leaving only .wine-<uid>.
    if (rootName.find('/') != std::string::npos || rootName == "." || rootName == "..") {
        rootName.clear();
    }
    std::vector<std::string> roots;
    for (const std::string& folder : temporaryFolders) {
        if (!rootName.empty()) {
            roots.push_back(folder + "/" + rootName);
        }
        // Under each folder the named root comes before .wine-<uid>.
        roots.push_back(folder + "/.wine-" + std::to_string(::getuid()));
    }
    return roots;
}

std::string WineServerFolder(const std::string& prefixFolder, const std::string& serverRoot) {
    struct stat status {};
    if (::stat(prefixFolder.c_str(), &status) != 0) {
        return "";
    }
    char name[64];
    // A device of 0x803 and an inode of 0x1a2b give "/server-803-1a2b"; two 64-bit hex numbers
    // plus the text take at most 42 bytes, within the 64-byte buffer.
    std::snprintf(name, sizeof name, "/server-%llx-%llx",
                  static_cast<unsigned long long>(status.st_dev),
                  static_cast<unsigned long long>(status.st_ino));
    return serverRoot + name;
}

bool WineServerRuns(const std::string& prefixFolder, const std::vector<std::string>& serverRoots) {
    for (const auto& root : serverRoots) {
        const std::string folder = WineServerFolder(prefixFolder, root);
        if (!folder.empty() && LockIsHeld(folder + "/lock")) {
            return true;
        }
    }
    return false;
}

}  // namespace platform
