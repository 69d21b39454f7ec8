#pragma once

#include <filesystem>

// The programs and libraries Wine itself places in a prefix (wineboot makes them, and an update of
// Wine renews them) carry a mark of their own in their MS-DOS header. A folder that holds one is a
// folder of the Windows installation, whatever its name and whichever Wine made it.
namespace platform {

// Whether the regular file's header carries Wine's mark; anything else (a link, a FIFO, a device)
// is never opened and carries none.
bool IsWinePlacedFile(const std::filesystem::path& file);

// Whether the folder's tree, its links not followed, holds such a file.
bool HoldsWinePlacedFile(const std::filesystem::path& folder);

}  // namespace platform
