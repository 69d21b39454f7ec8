#pragma once

#include <optional>
#include <string>

#include "platform/file_identity.h"

// The file operations behind hive files: telling whether a file changed, checking that the account
// may write it, and replacing it so that a crash never leaves it half written.
namespace platform {

// Whether the account may write the file or folder: its owner's write bit is set (which even root
// respects here, as Windows' read-only attribute binds every account) and the system agrees.
bool OwnerMayWrite(const std::string& path);

// Replaces the file's content as a PendingFile, keeping the file's mode and owner (a new file
// takes its folder's owner); a file reached through a symbolic link is replaced where it lives. On
// failure the file is left as it was, and false is returned with *error set.
bool ReplaceFileAtomically(const std::string& path, const std::string& content, std::string* error);

}  // namespace platform
