#pragma once

#include <optional>
#include <string>

// What tells one state of a file from another without reading it.
namespace platform {

// A rewrite changes the file's size or time, and a replacement by rename (as every writer of the
// program's own files replaces them) its inode.
struct FileIdentity {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    long long size = 0;
    long long modifiedSeconds = 0;
    long long modifiedNanoseconds = 0;
    bool operator==(const FileIdentity&) const = default;
};

// The identity of the file a host path names, links followed; nothing when it does not exist.
std::optional<FileIdentity> IdentityOf(const std::string& path);

}  // namespace platform
