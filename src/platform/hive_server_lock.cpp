#include "platform/hive_server_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string_view>

#include "platform/file_errors.h"
#include "platform/held_entry.h"
#include "platform/host_files.h"
#include "platform/text_lines.h"

namespace platform {

namespace {

bool LockIsHeld(const std::string& lockPath) {
    // Opened as every file the program reads: a FIFO put there is never opened.
    Descriptor file;
    struct stat status {};
    if (OpenRegularFile(AT_FDCWD, lockPath.c_str(), true, &file, &status) != ERROR_SUCCESS) {
        return false;
    }
    // Only asks who holds the lock, so a server starting meanwhile is never in our way.
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    return ::fcntl(file.get(), F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}

}  // namespace

std::vector<std::string> WineServerRoots(const std::string& prefixFolder) {
    std::vector<std::string> roots;
    std::string text;
    ReadHostFile(prefixFolder + "/wineserver", &text);
    const std::vector<std::string_view> lines = SplitTextLineViews(text);
    const std::string named = lines.empty() ? "" : std::string(lines.front());
    if (!named.empty() && named.find('/') == std::string::npos && named != "." && named != "..") {
        roots.push_back("/tmp/" + named);
    }
    roots.push_back("/tmp/.wine-" + std::to_string(::getuid()));
    return roots;
}

std::string WineServerFolder(const std::string& prefixFolder, const std::string& serverRoot) {
    struct stat status {};
    if (::stat(prefixFolder.c_str(), &status) != 0) {
        return "";
    }
    char name[64];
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
