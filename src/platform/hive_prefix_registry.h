#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/hive_registry.h"
#include "platform/hive_server_lock.h"
#include "platform/live_hives.h"

namespace platform {

// The registry of a Wine prefix: system.reg (HKEY_LOCAL_MACHINE), user.reg (HKEY_CURRENT_USER)
// and userdef.reg (HKEY_USERS\.Default) in the prefix folder. While Wine's server runs for the
// prefix, which holds the registry in memory and writes the files over when it saves, the registry
// is read as the prefix's Windows programs see it, through the registry helper (LiveHives; nothing
// reads the files only), and changes go through Wine's own registry tool (see FileHiveStore). The
// server's folder is looked for under the given server roots, by default where Wine puts it
// (WineServerRoots).
std::unique_ptr<HiveRegistry> MakePrefixRegistry(
    const std::string& prefixFolder,
    std::optional<std::vector<std::string>> wineServerRoots = std::nullopt,
    const std::optional<std::string>& registryHelper = RegistryHelperProgram());

}  // namespace platform
