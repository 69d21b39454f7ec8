/*
 * Recognizes a file that Wine placed by reading the bytes after its MS-DOS header and comparing
 * them with Wine's two marks, and walks a folder tree until the first such file.
 */
#include "platform/wine_placed_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <string_view>
#include <system_error>

#include "platform/file_errors.h"
#include "platform/held_entry.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

// Where Wine writes its mark: right after the 64 bytes of the MS-DOS header.
constexpr off_t kMarkOffset = 64;
// Each mark is matched as a prefix of what is read; both fit within the 32 bytes read.
constexpr std::array<std::string_view, 2> kMarks = {"Wine builtin DLL", "Wine placeholder DLL"};

}  // namespace

bool IsWinePlacedFile(const fs::path& file) {
    Descriptor opened;
    struct stat status {};
    // A file that cannot be opened as a regular file counts as unmarked.
    if (OpenRegularFile(AT_FDCWD, file.c_str(), false, &opened, &status) != ERROR_SUCCESS) {
        return false;
    }
    std::array<char, 32> header{};
    const ssize_t got = ::pread(opened.get(), header.data(), header.size(), kMarkOffset);
    // A failed read, or a file that ends at or before the mark position, carries no mark.
    if (got <= 0) {
        return false;
    }
    const std::string_view read(header.data(), static_cast<std::size_t>(got));
    for (const std::string_view mark : kMarks) {
        if (read.starts_with(mark)) {
            return true;
        }
    }
    return false;
}

bool HoldsWinePlacedFile(const fs::path& folder) {
    std::error_code error;
    // Directory links are not followed by default and unreadable folders are skipped; any other
    // error ends the walk with false.
    for (fs::recursive_directory_iterator
             it(folder, fs::directory_options::skip_permission_denied, error),
         end;
         !error && it != end; it.increment(error)) {
        std::error_code entryError;
        // Links are not regular by their own status, so they are never opened; an entry whose
        // status cannot be read is skipped.
        if (it->symlink_status(entryError).type() == fs::file_type::regular &&
            IsWinePlacedFile(it->path())) {
            return true;
        }
    }
    return false;
}

}  // namespace platform
