/*
 * Builds the one machine a bench run scans and switches its definition files between benchmarks.
 * The constructor does all set-up in a fixed order: it points WINEPREFIX at the temporary prefix,
 * loads brand and language settings, plants the hits of records 0, 100, 200 and so on as files,
 * folders, registry keys and cookie files, answers the first-run questions, and writes the program
 * folder's files. It then encodes the five full definition files once and keeps them in Parts.
 * UseDefinitions, UseOwnDefinitions and RestoreAllDefinitions rewrite those files from that copy,
 * using Parts::written to skip a file that already holds what is wanted, and each ends by
 * recounting gDefinitionsTotal.
 */
#include "bench_machine.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <stdexcept>

#include "bench_definitions.h"
#include "bench_size.h"
#include "foundation/brand.h"
#include "foundation/definition_files.h"
#include "foundation/globals.h"
#include "foundation/machine_settings.h"
#include "foundation/settings_store.h"
#include "localization/globals.h"
#include "platform/machine.h"
#include "platform/wine_hive_text.h"
#include "support/scoped_environment.h"
#include "support/temporary_folder.h"
#include "support/temporary_prefix.h"
#include "support/temporary_program_folder.h"
#include "support/user_folders.h"

namespace fs = std::filesystem;

namespace bench {
namespace {

// The Windows CSIDL number of the cookies folder, handed to specialFolders().Path in PlantCookies.
constexpr int CSIDL_COOKIES = 33;

// UseDefinitions walks this map in enum order, and UseOwnDefinitions looks a kind up with at(), so
// each kind it is given must be listed here.
const std::map<DefinitionKind, std::string_view> kDefinitionFiles = {
    {DefinitionKind::Files, kFileDefinitionFile},
    {DefinitionKind::Folders, kDirectoryDefinitionFile},
    {DefinitionKind::Registry, kRegistryDefinitionFile},
    {DefinitionKind::Programs, kExeDefinitionFile},
    {DefinitionKind::Cookies, kBlockedCookiesFile},
};

// Home and XDG folders below one temporary folder, so nothing of the real user's is touched.
struct IsolatedHome {
    test_support::TemporaryFolder root{"tollenwark-bench"};
    // For each user-folder variable, makes the folder owner-only and points the variable at it, so
    // settings saved later in the run land below root.
    IsolatedHome() {
        for (const auto& [variable, name] : test_support::kUserFolderVariables) {
            fs::create_directories(root.path() / name);
            fs::permissions(root.path() / name, fs::perms::owner_all);
            test_support::SetEnvironmentVariable(variable, (root.path() / name).string());
        }
    }
};

// Creates the parent folders first, because the host side of the cookie folder need not exist yet;
// binary mode writes the bytes unchanged.
void WriteHostFile(const fs::path& file, std::string_view bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

// Planted to match FileRecords and FolderRecords. For example, i = 200 gives Vendor((200 + 2) %
// 50) = 2, so the files are Program Files/Vendor2/tool200.exe and Program
// Files/Vendor2/Folder200/readme.txt; 100,000 records plant 1,000 of each.
void PlantFilesAndFolders(const test_support::TemporaryPrefix& prefix) {
    for (int i = 0; i < Records(); i += kHitEvery) {
        const std::string folder = "Program Files/" + VendorFolder(i);
        prefix.WriteFile(folder + "/tool" + std::to_string(i) + ".exe", "x");
        prefix.WriteFile(folder + "/Folder" + std::to_string(i) + "/readme.txt", "x");
    }
}

// Appended to the machine hive in one write: a registry write per key would rewrite the hive each
// time.
void PlantRegistryKeys(const test_support::TemporaryPrefix& prefix) {
    platform::WineHiveText hive("REGISTRY\\Machine", std::time(nullptr));
    for (int i = 0; i < Records(); i += kHitEvery) {
        hive.Key(RegistryKeyPath(i));
        hive.String("Value", "planted");
    }
    const std::string& text = hive.text();
    // Cutting at the first newline before a '[' drops what the hive text puts ahead of its first
    // key section, so only key sections are appended to the prefix's existing system.reg.
    std::ofstream(prefix.root() / "system.reg", std::ios::app) << text.substr(text.find("\n["));
}

// The cookie folder's Windows path is mapped to a host path, and an empty result ends the set-up.
// Only sites 0 to CookieFiles() - 1 get a file. With 100,000 records, the blocked site0.com,
// site100.com … site900.com have files, ten hits in all.
void PlantCookies(platform::Machine& machine, const std::string& userName) {
    const auto folder = machine.paths().ToHost(machine.specialFolders().Path(CSIDL_COOKIES));
    if (!folder) {
        throw std::runtime_error("the bench prefix has no cookie folder");
    }
    for (int i = 0; i < CookieFiles(); ++i) {
        WriteHostFile(*folder / (userName + "@" + CookieHost(i) + "[1].txt"),
                      "id\n" + std::to_string(i) + "\n" + CookieHost(i) + ".com/\n1024\n");
    }
}

// The main window starts without its first-run questions: a language chosen, the help seen, the
// first update offered.
void AnswerFirstRun() {
    SaveSetting(gProgramName, "Settings", "Language", "English");
    SaveSetting(gProgramName, "Settings", "showHelp", "0");
    SaveMachineSetting(gProgramName, "Settings", "FirstTime", "Yes");
}

}  // namespace

// Members are built in declaration order, so home has set its environment variables before machine
// and program are constructed, and it is destroyed after them.
struct BenchMachine::Parts {
    IsolatedHome home;
    test_support::TemporaryMachine machine;
    test_support::TemporaryProgramFolder program;
    std::map<DefinitionKind, std::string> fullFiles;
    // A kind with no entry has unknown contents, which forces the next UseDefinitions to write its
    // file.
    std::map<DefinitionKind, bool> written;  // whether the full file is in place
};

BenchMachine::BenchMachine() : parts_(std::make_unique<Parts>()) {
    test_support::SetEnvironmentVariable("WINEPREFIX", parts_->machine.prefix().root().string());
    InitBrandSettings();
    gLanguages = std::make_unique<clsLanguages>();
    gLanguages->LoadDefaultMessages();
    PlantFilesAndFolders(parts_->machine.prefix());
    PlantRegistryKeys(parts_->machine.prefix());
    PlantCookies(parts_->machine.machine(), parts_->machine.prefix().userName());
    AnswerFirstRun();
    parts_->program.WriteFile(std::string(kSafetyFile), "");
    fs::copy_file(fs::path(TOLLENWARK_BUILT_DATA) / "Localization.xml",
                  programFolder() / "Localization.xml");
    // Encoded once here and kept in memory, so later switches and restores copy these bytes
    // instead of rebuilding the records.
    parts_->fullFiles = {
        {DefinitionKind::Files, EncodedDefinitionFile(FileRecords())},
        {DefinitionKind::Folders, EncodedDefinitionFile(FolderRecords())},
        {DefinitionKind::Registry, EncodedDefinitionFile(RegistryRecords())},
        {DefinitionKind::Programs, EncodedDefinitionFile(ProgramRecords())},
        {DefinitionKind::Cookies, EncodedDefinitionFile(BlockedCookieRecords())},
    };
    // written is still empty, so all five files are written here.
    UseAllDefinitions();
}

BenchMachine::~BenchMachine() {
    ResetLocalizationGlobals();
}

// A file is written only when its wanted state differs from the one recorded. After
// UseAllDefinitions, calling UseDefinitions({Registry}) empties the other four files and leaves
// the registry file alone.
void BenchMachine::UseDefinitions(std::initializer_list<DefinitionKind> kinds) {
    for (const auto& [kind, fileName] : kDefinitionFiles) {
        const bool full = std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
        const auto written = parts_->written.find(kind);
        if (written == parts_->written.end() || written->second != full) {
            parts_->program.WriteFile(std::string(fileName), full ? parts_->fullFiles[kind] : "");
            parts_->written[kind] = full;
        }
    }
    gDefinitionsTotal = CountDefinitions();
}

void BenchMachine::UseOwnDefinitions(DefinitionKind kind, const std::vector<std::string>& lines) {
    // Empties every file, writing only those not already empty, before the caller's lines replace
    // the one file of kind.
    UseDefinitions({});
    parts_->program.WriteFile(std::string(kDefinitionFiles.at(kind)), EncodedDefinitionFile(lines));
    parts_->written.erase(kind);  // neither full nor empty: written again at the next use
    gDefinitionsTotal = CountDefinitions();
}

void BenchMachine::UseAllDefinitions() {
    UseDefinitions({DefinitionKind::Files, DefinitionKind::Folders, DefinitionKind::Registry,
                    DefinitionKind::Programs, DefinitionKind::Cookies});
}

void BenchMachine::RestoreAllDefinitions() {
    // Forgetting every recorded state makes UseDefinitions write all five full files, even where
    // written says they are already full.
    parts_->written.clear();
    UseAllDefinitions();
}

void BenchMachine::SetOptionalPhases(bool cookies, bool memory, bool registry) {
    // The cookie option is saved as "1"/"0", the other two as "True"/"False".
    const auto flag = [](bool on) { return on ? "True" : "False"; };
    SaveSetting(gProgramName, "OptionAndSettings", "chkScanCookies", cookies ? "1" : "0");
    SaveSetting(gProgramName, "OptionAndSettings", "chkSweepMemory", flag(memory));
    SaveSetting(gProgramName, "OptionAndSettings", "chkScanRegistry", flag(registry));
}

const fs::path& BenchMachine::programFolder() const {
    return parts_->program.path();
}

const test_support::TemporaryPrefix& BenchMachine::prefix() const {
    return parts_->machine.prefix();
}

BenchMachine& TheBenchMachine() {
    // A function-local static: built on the first call, with the language's thread-safe
    // initialisation, and destroyed at process exit.
    static BenchMachine machine;
    return machine;
}

}  // namespace bench
