/*
 * Builds the registry of a Wine prefix over its three hive files, all sharing one HiveWriteGroup
 * so that their edits are stored together. The machine hive's architecture line is read first, so
 * that any hive file made on a first write gets a preamble naming its key root and carrying that
 * same architecture. The group checks whether Wine's server runs each time it asks, and it gets a
 * LiveHives view only when a registry helper program is given.
 */
#include "platform/hive_prefix_registry.h"

#include <string_view>
#include <vector>

#include "platform/hive_file_store.h"
#include "platform/host_files.h"
#include "platform/text_lines.h"

namespace platform {

namespace {

// The architecture line of the prefix's machine hive, which new hives copy: among its first lines.
std::string ArchitectureLine(const std::string& machineHivePath) {
    std::string text;
    ReadHostFile(machineHivePath, &text);
    const std::vector<std::string_view> lines = SplitTextLineViews(text);
    // Only the first eight lines are looked at. When no "#arch=" line is among them, including
    // when the text read is empty, the win64 line is returned.
    for (std::size_t i = 0; i < 8 && i < lines.size(); ++i) {
        if (lines[i].starts_with("#arch=")) {
            return std::string(lines[i]);
        }
    }
    return "#arch=win64";
}

// The result is the version line, the "relative to" line, a blank line, then the architecture
// line, each ended by a newline.
std::string Preamble(const std::string& relativeTo, const std::string& architecture) {
    return "WINE REGISTRY Version 2\n;; All keys relative to " + relativeTo + "\n\n" +
           architecture + "\n";
}

}  // namespace

std::unique_ptr<HiveRegistry> MakePrefixRegistry(
    const std::string& prefixFolder, std::optional<std::vector<std::string>> wineServerRoots,
    const std::optional<std::string>& registryHelper) {
    const std::string machinePath = prefixFolder + "/system.reg";
    const std::string architecture = ArchitectureLine(machinePath);
    HiveSet hives;
    hives.writes = std::make_shared<HiveWriteGroup>(
        prefixFolder,
        [prefixFolder, wineServerRoots] {
            return WineServerRuns(prefixFolder,
                                  wineServerRoots.value_or(WineServerRoots(prefixFolder)));
        },
        registryHelper ? std::make_unique<LiveHives>(prefixFolder, *registryHelper) : nullptr);
    // Each store gets its own preamble but the same architecture line, and a raw pointer to the
    // shared group.
    auto store = [&](const std::string& name, const std::string& relativeTo,
                     const std::string& wineTopKey) {
        FileHiveStore::Options options;
        options.newFilePreamble = Preamble(relativeTo, architecture);
        options.group = hives.writes.get();
        options.wineTopKey = wineTopKey;
        return std::make_unique<FileHiveStore>(prefixFolder + "/" + name, std::move(options));
    };
    hives.machine = store("system.reg", "REGISTRY\\\\Machine", "HKEY_LOCAL_MACHINE");
    hives.user =
        store("user.reg", "REGISTRY\\\\User\\\\" + std::string(kWineUserSid), "HKEY_CURRENT_USER");
    hives.userDefault =
        store("userdef.reg", "REGISTRY\\\\User\\\\.Default", "HKEY_USERS\\.Default");
    return std::make_unique<HiveRegistry>(std::move(hives));
}

}  // namespace platform
