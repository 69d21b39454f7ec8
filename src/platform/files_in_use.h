#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

// The files that running processes hold, which Windows would refuse to delete: programs and
// libraries that a program of the protected prefix maps (its own file among them), files that one
// holds open (Wine's server among them, which keeps the files its programs opened), and files under
// a lock. Of the host's own programs only the file each runs is kept: what they map or hold open
// besides is no part of the installation. Sharing modes that Wine keeps to itself cannot be seen
// from here.
namespace platform {

class FilesInUse {
  public:
    // Walks /proc once; processes that cannot be read are passed over. The mapped and open files
    // are those of the processes Wine runs for prefixFolder (none when it is empty), never this
    // process'.
    static FilesInUse Snapshot(const std::filesystem::path& prefixFolder = {});

    bool Contains(const std::filesystem::path& hostPath) const;
    bool Contains(dev_t device, ino_t inode) const;

    // One line of /proc/<pid>/maps or of /proc/locks, for the snapshot and its tests.
    void AddMapsLine(std::string_view line);
    void AddLocksLine(std::string_view line);
    // The program file a process runs (its /proc/<pid>/exe).
    void AddExecutable(const std::filesystem::path& exeLink);
    // Every file /proc/<pid>/fd of a process shows open.
    void AddOpenFiles(const std::filesystem::path& descriptorFolder);

  private:
    std::set<std::pair<dev_t, ino_t>> files_;
};

// What the prefix's programs hold, looked at once for a whole removal: the snapshot is taken when a
// deletion first needs one (a removal of files that are gone already takes none), and again only
// after Forget, once the removal stopped a program whose files were in it.
class FilesInUseOnce {
  public:
    explicit FilesInUseOnce(std::filesystem::path prefixFolder)
        : prefixFolder_(std::move(prefixFolder)) {}

    const FilesInUse& Get();
    void Forget() { snapshot_.reset(); }

  private:
    std::filesystem::path prefixFolder_;
    std::optional<FilesInUse> snapshot_;
};

}  // namespace platform
