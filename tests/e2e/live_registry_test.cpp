// The program on a real Wine prefix while Windows programs of the prefix run, so that Wine's server
// holds the registry and its hive files lag behind: the program sees the registry as the Windows
// programs do, and never keeps Wine's server alive by itself.
#include <filesystem>
#include <thread>

#include "e2e/wine_program_test.h"
#include "platform/hive_server_lock.h"
#include "support/scoped_environment.h"
#include "support/temporary_folder.h"
#include "support/wait_until.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test_support::WaitUntil;

const std::string kStartPageKey = "HKCU\\Software\\Microsoft\\Internet Explorer\\Main";
const std::string kProtectedPage = "http://protected.example/start.html";
// Traces the sample definitions name for "TrayHelper X" and "PingBeacon".
const std::string kRunKey = "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";
const std::string kVolatileKey = "Software\\TrayHelperX";
const std::string kSavedKey = "HKLM\\Software\\PingBeacon";

class LiveRegistryTest : public WineProgramTest {
  protected:
    // A Windows program that keeps a volatile key named by the definitions, and with it Wine's
    // server, running until it is ended.
    std::unique_ptr<BackgroundProcess> RunVolatileKeyProgram() {
        auto running = prefix.RunInBackground(
            {"wine", TOLLENWARK_VOLATILE_KEY_PROGRAM, kVolatileKey, "Mode", "silent"},
            root.path() / "volatile-key-output.txt");
        EXPECT_TRUE(WaitUntil([&] { return prefix.KeyExists("HKCU\\" + kVolatileKey); }, 60s))
            << "the volatile key was not made";
        return running;
    }

    bool ServerRuns() const {
        const std::string folder = prefix.folder().string();
        return platform::WineServerRuns(folder, platform::WineServerRoots(folder));
    }

    // Starts the program with a scheduled scan and removal `after` from now, and the home-page
    // shield restoring silently.
    void StartWithScanIn(std::chrono::seconds after) {
        SettingsSeed seed = QuietScheduledScan(std::time(nullptr) + after.count());
        RestoreHomePageSilently(seed, kProtectedPage);
        program.SeedUserSettings(seed);
        program.Start();
    }

    // Whether the program's registry helper runs (its path stands in a process' arguments).
    static bool HelperRuns() {
        for (const auto& entry : fs::directory_iterator("/proc")) {
            const std::string arguments = ReadWholeFile(entry.path() / "cmdline");
            if (arguments.find("tollenwark-registry.exe") != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::string Said() { return "; the program said:\n" + program.Output(); }
};

TEST_F(LiveRegistryTest, SeesTheRegistryAsTheRunningWindowsProgramsDo) {
    // In the hive files before any Windows program runs.
    prefix.AddValue(kStartPageKey, "Start Page", kProtectedPage);
    prefix.AddValue(kSavedKey, "Channel", "nightly");
    program.SeedMachineSettings();
    prefix.StopServer();
    const auto windowsProgram = RunVolatileKeyProgram();

    // A Run value written through Wine just before the scheduled scan, a volatile key, a key in
    // the files: each found and removed, as the Windows programs see it.
    const auto scanAt = std::chrono::steady_clock::now() + 25s;
    StartWithScanIn(25s);
    std::this_thread::sleep_until(scanAt - 2s);
    prefix.AddValue(kRunKey, "TrayHelperX", "C:\\windows\\trayhelper.exe");
    WaitForScheduledRemoval(program);
    ASSERT_TRUE(windowsProgram->Running()) << "the Windows program ended early";
    const struct {
        std::string what;
        std::function<bool()> stillThere;
    } traces[] = {
        {"a Run value written 2 s before the scan",
         [&] { return prefix.QueryValue(kRunKey, "TrayHelperX").has_value(); }},
        {"a volatile key", [&] { return prefix.KeyExists("HKCU\\" + kVolatileKey); }},
        {"a key of the hive files", [&] { return prefix.KeyExists(kSavedKey); }},
    };
    for (const auto& trace : traces) {
        EXPECT_FALSE(trace.stillThere()) << trace.what << " was not removed" << Said();
    }

    // Started again while the hive files still hold what was removed: nothing is found again.
    ASSERT_TRUE(program.End()) << Said();
    const fs::path report = program.programFolder() / "Scan_Log.txt";
    fs::remove(report);
    StartWithScanIn(15s);
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(report); }, 90s)) << "no second report" << Said();
    std::this_thread::sleep_for(1s);  // the report is written whole
    EXPECT_EQ(ThreatsInReport(TextLines(report)).total, "0")
        << "the scan after the restart found what was removed" << Said();

    // A start page changed through Wine is put back within one shield period (5 s).
    prefix.AddValue(kStartPageKey, "Start Page", "http://searchswap.example/");
    EXPECT_TRUE(
        WaitUntil([&] { return prefix.QueryValue(kStartPageKey, "Start Page") == kProtectedPage; },
                  7s, 250ms))
        << "the start page was not restored within the shield's period" << Said();
}

// The program reads the registry through a Windows program of its own while Wine's server runs;
// once the user's last Windows program ends, the server ends as it would without the program.
// Debian's Wine puts the server's folder under TMPDIR when it is set.
TEST_F(LiveRegistryTest, WinesServerEndsWithTheLastWindowsProgramOfTheUser) {
    program.SeedMachineSettings();
    prefix.StopServer();
    const test_support::TemporaryFolder temporary;
    for (const bool ownTemporaryFolder : {false, true}) {
        SCOPED_TRACE(ownTemporaryFolder ? "TMPDIR set" : "TMPDIR unset");
        std::optional<test_support::ScopedEnvironmentVariable> tmpdir;
        if (ownTemporaryFolder) {
            tmpdir.emplace("TMPDIR", temporary.path().string());
        } else {
            tmpdir.emplace("TMPDIR", std::nullopt);
        }
        auto windowsProgram = RunVolatileKeyProgram();
        ASSERT_TRUE(ServerRuns()) << "Wine's server was not found";
        StartWithScanIn(3600s);
        ASSERT_TRUE(WaitUntil(HelperRuns, 30s))
            << "the shield did not read the registry live" << Said();

        windowsProgram->Signal(SIGKILL);
        windowsProgram->WaitForEnd(10s);
        // Wine's own delay after its last program, and two seconds for the helper to notice.
        EXPECT_TRUE(WaitUntil([&] { return !ServerRuns(); }, 8s)) << "Wine's server keeps running";
        std::this_thread::sleep_for(12s);  // two shield ticks more
        EXPECT_FALSE(ServerRuns()) << "the program started Wine's server again";
        EXPECT_TRUE(program.Running()) << Said();
        ASSERT_TRUE(program.End()) << Said();
    }
}

}  // namespace
}  // namespace e2e
