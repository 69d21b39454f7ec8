/*
 * Builds and drives one run of the real program for the end-to-end tests. A session lays out home,
 * config, data, cache and runtime folders below its root and copies the build's program folder.
 * Start points the program at those folders through environment variables. Seed functions build a
 * SettingsSeed that SeedUserSettings writes as a registry-style text file, and Setting reads
 * values back from that same file, so both go through SettingsFile and SettingsKeyHeader. Settings
 * are seeded before Start; until Start has made the process, Id gives -1 and Running and End give
 * false.
 */
#include "e2e/program_session.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "platform/restore_points.h"
#include "support/user_folders.h"

namespace e2e {

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string kProduct = TOLLENWARK_PRODUCT_NAME;
const std::string kCompany = TOLLENWARK_COMPANY_NAME;

// The settings file's key header: "[Tollenwark\\Settings]", backslashes doubled.
std::string SettingsKeyHeader(const std::string& section) {
    // SeedUserSettings writes section headers with this function and Setting looks them up with
    // it, so the writer and the reader must agree on it.
    return "[" + kProduct + "\\\\" + section + "]";
}

fs::path SettingsFile(const fs::path& root) {
    return root / "config" / "tollenwark" / "user-settings.reg";
}

}  // namespace

// What the build lays beside the binary: the data folder's entries, the encoded definitions and
// the compiled help, when there is one.
void CopyProgramFolder(const fs::path& target) {
    const fs::path build = TOLLENWARK_BUILD_FOLDER;
    std::vector<fs::path> items;
    // Data-folder entries are taken by name only and copied from the build folder, so the build
    // must have laid each one there; the throwing fs::copy fails on a missing one.
    for (const auto& entry : fs::directory_iterator(TOLLENWARK_DATA_FOLDER)) {
        items.push_back(build / entry.path().filename());
    }
    for (const auto& entry : fs::directory_iterator(build)) {
        if (entry.path().extension() == ".dat" || entry.path().filename() == "Help.chm") {
            items.push_back(entry.path());
        }
    }
    fs::create_directories(target);
    for (const fs::path& item : items) {
        // Without an overwrite option, fs::copy throws if a file already exists at the target, so
        // target is expected to be fresh. Recursive copies subfolders whole.
        fs::copy(item, target / item.filename(), fs::copy_options::recursive);
    }
}

std::string GeneralDateText(std::time_t when) {
    std::tm local{};
    ::localtime_r(&when, &local);
    // Hours 0 and 12 give 0 under % 12 and are shown as 12, so hour 0 is 12 AM. Hour 14, minute 5
    // and second 9 give "2:05:09 PM"; month and day are not padded.
    const int hour12 = local.tm_hour % 12 == 0 ? 12 : local.tm_hour % 12;
    char text[64];
    std::snprintf(text, sizeof text, "%d/%d/%d %d:%02d:%02d %s", local.tm_mon + 1, local.tm_mday,
                  local.tm_year + 1900, hour12, local.tm_min, local.tm_sec,
                  local.tm_hour < 12 ? "AM" : "PM");
    return text;
}

SettingsSeed QuietScheduledScan(std::time_t scanAt) {
    return {
        {"Settings",
         {{"Language", "English"}, {"showHelp", "0"}, {"Minimized", "Yes"}, {"chkAutoDel", "1"}}},
        {"OptionAndSettings",
         {{"chkMakeLog", "1"},
          {"chkSweepMemory", "1"},
          {"chkScanRegistry", "1"},
          {"chkScanCookies", "1"},
          {"chkSendData", "0"},
          {"chkAutomaticUpdate", "0"},
          {"chkRunAtStartup", "0"},
          {"chkAutomaticScanYesOrNo", "1"},
          {"Day", "7"},
          {"Time", GeneralDateText(scanAt)},
          {"Date", "Null"},
          {"optMemorySheildOn", "False"},
          {"optMemorySheildOff", "True"},
          {"optIEHomePageSheildOn", "False"},
          {"optIEHomePageSheildOff", "True"}}},
    };
}

void RestoreHomePageSilently(SettingsSeed& seed, const std::string& protectedPage) {
    // operator[] creates the section when the seed lacks it. The shield keys that
    // QuietScheduledScan set to off are overwritten here.
    auto& options = seed["OptionAndSettings"];
    options["optIEHomePageSheildOn"] = "True";
    options["optIEHomePageSheildOff"] = "False";
    options["optAlwaysnotifybeforerestoring"] = "False";
    options["optRestoredefaultwithoutnotification"] = "True";
    options["Homepage"] = protectedPage;
}

ProgramSession::ProgramSession(const fs::path& root, const WinePrefix& prefix)
    : root_(root), prefix_(prefix), programFolder_(root / "program") {
    for (const char* folder : {"home", "config", "data", "cache", "runtime"}) {
        fs::create_directories(root_ / folder);
    }
    // owner_all replaces every permission bit, so the runtime folder ends with mode 0700.
    fs::permissions(root_ / "runtime", fs::perms::owner_all);
    CopyProgramFolder(programFolder_);
}

ProgramSession::~ProgramSession() = default;

fs::path ProgramSession::RestorePointsFolder() const {
    // The folder's name is the program's, below this session's data folder.
    const fs::path name =
        platform::RestorePointsFolderOf(platform::Prefix(prefix_.folder())).filename();
    return root_ / "data" / "tollenwark" / "restore-points" / name;
}

void ProgramSession::SeedMachineSettings() const {
    const std::string key = "HKLM\\SOFTWARE\\" + kCompany + "\\" + kProduct + "\\Settings";
    prefix_.AddValue(key, "FirstTime", "Yes");
}

void ProgramSession::SeedUserSettings(const SettingsSeed& seed) const {
    std::ostringstream text;
    text << "WINE REGISTRY Version 2\n";
    for (const auto& [section, values] : seed) {
        text << "\n" << SettingsKeyHeader(section) << " 0\n";
        for (const auto& [key, value] : values) {
            text << "\"" << key << "\"=\"" << value << "\"\n";
        }
    }
    fs::create_directories(SettingsFile(root_).parent_path());
    // Binary mode keeps the "\n" line ends exactly as written. Each call replaces the whole file.
    std::ofstream(SettingsFile(root_), std::ios::binary) << text.str();
}

void ProgramSession::Start(const std::string& display) {
    ChildEnvironment environment = prefix_.Environment();
    for (const auto& [name, folder] : test_support::kUserFolderVariables) {
        // Each user-folder variable points below this session's root, so the program's per-user
        // files stay inside the session.
        environment.Set(name, (root_ / folder).string());
    }
    environment.Set("TOLLENWARK_PROGRAM_FOLDER", programFolder_.string());
    // Nothing listens there: no request of the program leaves this machine.
    environment.Set("TOLLENWARK_DEFINITIONS_SERVER", "http://127.0.0.1:9");
    // An empty display selects Qt's offscreen platform. Any other value uses xcb and also sets
    // DISPLAY.
    environment.Set("QT_QPA_PLATFORM", display.empty() ? "offscreen" : "xcb");
    if (!display.empty()) {
        environment.Set("DISPLAY", display);
    }
    // The program's output goes to program-output.txt, which Output reads back for failure
    // messages.
    process_ = std::make_unique<BackgroundProcess>(std::vector<std::string>{TOLLENWARK_PROGRAM},
                                                   environment, root_ / "program-output.txt");
}

pid_t ProgramSession::Id() const {
    return process_ ? process_->id() : -1;
}

bool ProgramSession::Running() {
    return process_ && process_->Running();
}

bool ProgramSession::End() {
    if (!process_) {
        return false;
    }
    process_->Signal(SIGTERM);
    // Gives true only if the process ended within 30 seconds after SIGTERM; only whether
    // WaitForEnd returned a value counts.
    return process_->WaitForEnd(30s).has_value();
}

std::string ProgramSession::ProgramFolderText(const std::string& fileName) const {
    return ReadWholeFile(programFolder_ / fileName);
}

std::optional<std::string> ProgramSession::Setting(const std::string& section,
                                                   const std::string& key) const {
    return TextValueInHiveFile(SettingsFile(root_), SettingsKeyHeader(section), key);
}

std::string ProgramSession::Output() const {
    return ReadWholeFile(root_ / "program-output.txt");
}

void WaitForScheduledRemoval(ProgramSession& program) {
    // The wait also stops when the program exits, so a crash fails at once rather than after 120
    // s. For that reason the assertion below needs both the report and a program that is still
    // running.
    const bool reported = WaitUntil(
        [&] { return fs::exists(program.programFolder() / "Scan_Log.txt") || !program.Running(); },
        120s);
    ASSERT_TRUE(reported && program.Running()) << "no scheduled scan report; the program said:\n"
                                               << program.Output();
    // The removal's last step adds what it removed to the running total.
    const bool removed =
        WaitUntil([&] { return program.Setting("Settings", "lblDefRemoved").has_value(); }, 120s);
    ASSERT_TRUE(removed) << "the removal after the scheduled scan did not finish; the program "
                            "said:\n"
                         << program.Output();
    // Past the count the scan handler only repaints and switches its timers back on.
    std::this_thread::sleep_for(2s);
}

}  // namespace e2e
