// The memory phase of a scan and the older platform family's check, on a scripted process table
// (wine_programs_test.cpp runs real Windows programs under Wine).
#include "engine/memory_scan.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/globals.h"
#include "engine/spyware_alert.h"
#include "forms/form_registry.h"
#include "foundation/exclusion_list.h"
#include "foundation/globals.h"
#include "foundation/settings_store.h"
#include "memory_fixture.h"
#include "ui/frm_main.h"
#include "ui/frm_spyware_found_alert.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace std::string_literals;
using forms::MsgBoxResult;
using platform::ProcessId;

constexpr char kBadToolRecord[] = "badtool.exe=Bad Tool|[progfil]Bad";
constexpr char kBadTool[] = "C:\\Program Files\\Bad\\badtool.exe";

int IconOfLastLine() {
    forms::ListView& log = FrmMain().lvwSpywareFound;
    return log.ListItems(log.ListItems.Count()).SmallIcon();
}

void StartScan() {
    FrmMain().cmdScan.SetEnabled(false);
}

// --- The newer platform family.

class MemoryPhase : public FakeMemoryTest {
  protected:
    static constexpr ProcessId kBadToolId = 42;

    void RunBadTool() { Run(kBadToolId, kBadTool); }
    // BadToolStopped compares the whole terminated list to this one id, so stopping any other
    // process, or stopping this one twice, also fails it.
    bool BadToolStopped() const {
        return processes.terminated == std::vector<ProcessId>{kBadToolId};
    }
};

TEST_F(MemoryPhase, StopsAListedProgramAndLogsIt) {
    // Only the second record matches a running process: other.exe is listed but never runs, and
    // neither services.exe nor the Good folder's badtool.exe is listed for its folder.
    WriteProgramDefinitions({"other.exe=Other|[windir]", kBadToolRecord});
    Run(10, "C:\\windows\\system32\\services.exe");
    RunBadTool();
    Run(43, "C:\\Program Files\\Good\\badtool.exe");
    StartScan();
    ScanMemoryByPlatform();
    EXPECT_EQ(ScanLog(), std::vector<std::string>{
                             "Detected in the memory : BADTOOL.EXE was stopped from running."});
    EXPECT_EQ(IconOfLastLine(), 3);
    EXPECT_TRUE(BadToolStopped());
    EXPECT_EQ(gSoftwareFound, 1);
    // The count shows every running process, matched or not: three here.
    EXPECT_EQ(Main().lblTotalNoOfRunningItems.Caption(), "3");
    // Two definition records plus three processes;
    // ExaminesEveryProcessBeyondTheFirstHundredAndTwentyEight gives 1 + 300 the same way.
    EXPECT_EQ(gMemoryInspected, 2 + 3);
    // The cache is built from the definitions, not the processes. Each record's folder token is
    // expanded and its file name appended, all upper-cased, and the paths are joined between "|"
    // marks. That is why OTHER.EXE appears although it never ran.
    EXPECT_EQ(gModulePathCache, "|C:\\WINDOWS\\OTHER.EXE|C:\\PROGRAM FILES\\BAD\\BADTOOL.EXE|");
}

TEST_F(MemoryPhase, AScanStopsAPlantedProgramAndCountsIt) {
    // Cookies and registry are turned off in the stored settings, one written as "0" and one as
    // "False", so the expected log holds only the memory phase's line.
    SaveSetting(gProgramName, "OptionAndSettings", "chkScanCookies", "0");
    SaveSetting(gProgramName, "OptionAndSettings", "chkScanRegistry", "False");
    WriteProgramDefinitions({kBadToolRecord});
    WriteEveryDefinitionFile();
    RunBadTool();
    // The click runs the whole scan before it returns: the status already reads complete and the
    // Scan button is enabled again.
    Main().cmdScanNow.Click();
    EXPECT_EQ(ScanLog(), std::vector<std::string>{
                             "Detected in the memory : BADTOOL.EXE was stopped from running."});
    EXPECT_TRUE(BadToolStopped());
    EXPECT_EQ(gSoftwareFound, 1);
    EXPECT_EQ(Main().lblStatus(0).Caption(), "Scanning complete.");
    EXPECT_TRUE(Main().cmdScan.Enabled());
}

TEST_F(MemoryPhase, AnExcludedProgramIsListedAsExcludedAndKeepsRunning) {
    WriteProgramDefinitions({kBadToolRecord});
    ASSERT_TRUE(AddExclusion("BADTOOL.EXE"));
    RunBadTool();
    StartScan();
    ScanMemoryByPlatform();
    // A second pass logs the exclusion again, so an excluded program is reported on every pass,
    // never stopped and never counted as found.
    ScanMemoryByPlatform();
    EXPECT_EQ(ScanLog(),
              (std::vector<std::string>{"EXCLUDED: BADTOOL.EXE", "EXCLUDED: BADTOOL.EXE"}));
    EXPECT_EQ(IconOfLastLine(), 5);
    EXPECT_TRUE(processes.terminated.empty());
    EXPECT_EQ(gSoftwareFound, 0);
}

TEST_F(MemoryPhase, AProgramInAnotherFolderIsNotTheOneListed) {
    // Same file name, but the record's folder differs from the one it runs in, so the newer family
    // leaves it alone.
    WriteProgramDefinitions({"badtool.exe=Bad Tool|[progfil]Elsewhere"});
    RunBadTool();
    StartScan();
    ScanMemoryByPlatform();
    EXPECT_TRUE(ScanLog().empty());
    EXPECT_TRUE(processes.terminated.empty());
}

TEST_F(MemoryPhase, AStoppedScanReportsNothingAndAMissingFileMatchesNothing) {
    WriteProgramDefinitions({kBadToolRecord});
    RunBadTool();
    // With the stop flag set, the pass returns without logging or building the path cache.
    gStopScan = true;
    ScanMemoryByPlatform();  // the shield after a stopped scan
    EXPECT_TRUE(ScanLog().empty());
    EXPECT_EQ(gModulePathCache, "");

    gStopScan = false;
    // Without ExeDefinition.dat nothing can match, yet the running process is still counted: "1".
    fs::remove(program.path() / "ExeDefinition.dat");
    StartScan();
    ScanMemoryByPlatform();
    EXPECT_TRUE(ScanLog().empty());
    EXPECT_TRUE(processes.terminated.empty());
    EXPECT_EQ(Main().lblTotalNoOfRunningItems.Caption(), "1");
}

class MemoryPhaseTable : public FakeMemoryTest {};

TEST_F(MemoryPhaseTable, ExaminesEveryProcessBeyondTheFirstHundredAndTwentyEight) {
    WriteProgramDefinitions({kBadToolRecord});
    // 299 harmless processes come first, so the listed one is the 300th, past any cut at 128
    // entries.
    for (ProcessId id = 100; id < 399; ++id) {
        Run(id, "C:\\Program Files\\Tool\\tool" + std::to_string(id) + ".exe");
    }
    Run(399, kBadTool);
    StartScan();
    ScanMemoryByPlatform();
    EXPECT_EQ(processes.terminated, std::vector<ProcessId>{399});
    EXPECT_EQ(Main().lblTotalNoOfRunningItems.Caption(), "300");
    // One definition record plus 300 processes.
    EXPECT_EQ(gMemoryInspected, 301);
}

TEST_F(MemoryPhaseTable, LeavesTheSystemsOwnProgramsAndTheHelperAlone) {
    // Each record names a running process, yet none may be stopped. The helper is exempt although
    // its folder matches the record.
    WriteProgramDefinitions({"svchost.exe=Fake Host|[system]", "notepad.exe=Pad|[windir]",
                             "AdwareProcessHelper.exe=Helper|[progfil]Bad"});
    // Gives the system copy of svchost.exe the company text that vouches for it, so process 10 is
    // left running.
    machine.prefix().WriteFile("windows/system32/svchost.exe",
                               "MZ StringFileInfo CompanyName\0MICROSOFT Corporation\0\0\0"s);
    Run(10, "C:\\windows\\system32\\svchost.exe");
    Run(11, "C:\\Program Files\\Bad\\adwareprocesshelper.exe");
    Run(12, "D:\\Old\\SYSTEM32\\..\\windows\\notepad.exe");  // listed, but its path is not
    StartScan();
    ScanMemoryByPlatform();
    EXPECT_TRUE(processes.terminated.empty());
    EXPECT_TRUE(ScanLog().empty());
    EXPECT_EQ(gSoftwareFound, 0);

    // The system's file put in place of a running program's file vouches for nothing.
    Run(13, "C:\\windows\\system32\\svchost.exe").fileReplaced = true;
    ScanMemoryByPlatform();
    // Only 13 is stopped. Process 10 has the same path but its file was not replaced, so it still
    // runs.
    EXPECT_EQ(processes.terminated, std::vector<ProcessId>{13});
}

TEST_F(MemoryPhaseTable, ASystemFolderPathMatchesWhateverStandsBeforeSystem32) {
    // A [system] record matches by the part of the path from System32 on, so a copy under
    // E:\Backup\System32 counts as listed and is stopped.
    WriteProgramDefinitions({"spy.exe=Spy|[system]"});
    Run(20, "E:\\Backup\\System32\\spy.exe");
    StartScan();
    ScanMemoryByPlatform();
    EXPECT_EQ(processes.terminated, std::vector<ProcessId>{20});
    EXPECT_EQ(ScanLog(), std::vector<std::string>{
                             "Detected in the memory : SPY.EXE was stopped from running."});
}

TEST_F(MemoryPhaseTable, AProgramThatCannotBeStoppedIsNotLoggedAsStopped) {
    WriteProgramDefinitions({kBadToolRecord});
    // The fake refuses every termination; the log says so, and the program still counts as found.
    Run(30, kBadTool).refusedTerminations = platform::FakeProcess::kRefusesForever;
    StartScan();
    ScanMemoryByPlatform();
    EXPECT_EQ(ScanLog(), std::vector<std::string>{
                             "Detected in the memory : BADTOOL.EXE could not be stopped."});
    EXPECT_EQ(gSoftwareFound, 1);
}

TEST_F(MemoryPhaseTable, OutsideAScanEachProgramWaitsForItsAlert) {
    WriteProgramDefinitions({kBadToolRecord, "spy.exe=Spy|[progfil]Bad"});
    Run(40, kBadTool);
    Run(41, "C:\\Program Files\\Bad\\spy.exe");
    std::vector<std::string> alerted;
    // The hook runs on every DoEvents while an alert waits; gAlertAnswered keeps it from clicking
    // an alert it has already answered. It answers Yes to the first alert and No to the second.
    host.OnEveryDoEvents([&](int) {
        if (!gAlertAnswered && forms::IsLoaded<FrmSpywareFoundAlertForm>()) {
            FrmSpywareFoundAlertForm& alert = frmSpywareFoundAlert();
            alerted.push_back(alert.lblAlertFileName.Caption());
            (alerted.size() == 1 ? alert.cmdYes : alert.cmdNO).Click();
        }
    });
    ScanMemoryByPlatform();
    EXPECT_EQ(alerted, (std::vector<std::string>{"BADTOOL.EXE", "SPY.EXE"}));
    // Yes stopped process 40, and No wrote SPY.EXE, upper-cased and ended by CRLF, into the
    // exclusion file. Outside a scan nothing goes to the log.
    EXPECT_EQ(processes.terminated, std::vector<ProcessId>{40});
    EXPECT_EQ(ExclusionFileText(), "SPY.EXE\r\n");
    EXPECT_TRUE(ScanLog().empty());
}

// --- The older platform family.

class OlderFamily : public FakeMemoryTest {
  protected:
    // Reporting a VER_PLATFORM_WIN32_WINDOWS version makes ScanMemoryByPlatform take the older
    // family's path for every test of this fixture.
    OlderFamily() {
        machine.machine().OverrideVersion(
            platform::OsVersion{platform::VER_PLATFORM_WIN32_WINDOWS, 4, 90, 3000});
        processes.snapshotOnly = true;
    }

    std::string QuestionText() const {
        // The prompt expected outside a scan, word for word; the "[ProgramName]" placeholder stays
        // in it as written.
        return "[ProgramName] has found [BADTOOL.EXE] using you system memory. Click YES to stop "
               "[BADTOOL.EXE] from using your system memory. Otherwise click No.";
    }
};

TEST_F(OlderFamily, InsideAScanStopsTheProgramAndKeepsTheDefinitionsForLater) {
    // "spy.exe" carries no folder and matches spy.exe in C:\Temp; inside a scan the older family
    // stops both without asking.
    WriteProgramDefinitions({kBadToolRecord, "spy.exe"});
    Run(50, "C:\\Program Files\\Bad\\BadTool.exe");
    Run(51, "C:\\Temp\\spy.exe");
    StartScan();
    ScanMemoryByPlatform();
    EXPECT_EQ(ScanLog(),
              (std::vector<std::string>{
                  "Detected in the memory : BADTOOL.EXE and was stopped being from ruuning.",
                  "Detected in the memory : SPY.EXE and was stopped being from ruuning."}));
    EXPECT_EQ(processes.terminated, (std::vector<ProcessId>{50, 51}));
    // The older family adds the number of definition records on each pass: 2 here, 4 after the
    // next one.
    EXPECT_EQ(gMemoryInspected, 2);
    EXPECT_EQ(Main().lblTotalNoOfRunningItems.Caption(), "2");

    // The definitions are read once: a later run counts them without the file.
    fs::remove(program.path() / "ExeDefinition.dat");
    Run(52, "C:\\Temp\\spy.exe");
    ScanMemoryByPlatform();
    EXPECT_EQ(processes.terminated.back(), 52u);
    EXPECT_EQ(gMemoryInspected, 4);
    // Three processes run now, and all are counted.
    EXPECT_EQ(Main().lblTotalNoOfRunningItems.Caption(), "3");
}

TEST_F(OlderFamily, OutsideAScanYesStopsAndNoExcludesForGood) {
    WriteProgramDefinitions({kBadToolRecord});
    Run(60, kBadTool);
    // The first answer is No. It adds BADTOOL.EXE to the exclusion file and leaves the program
    // running.
    host.ExpectMsgBox({MsgBoxResult::No, QuestionText(), gProgramName + "  - Alert",
                       forms::MsgBoxYesNo | forms::MsgBoxQuestion, nullptr});
    ScanMemoryByPlatform();
    EXPECT_EQ(ExclusionFileText(), "BADTOOL.EXE\r\n");
    EXPECT_TRUE(processes.terminated.empty());

    ScanMemoryByPlatform();  // not asked again
    EXPECT_EQ(host.MsgBoxesShown().size(), 1u);
    // The second pass logs the exclusion even outside a scan.
    EXPECT_EQ(ScanLog(), std::vector<std::string>{"EXCLUDED: BADTOOL.EXE"});

    // Clearing the in-memory exclusion list is enough to be asked again, although the file still
    // holds the name.
    gExclusionList.clear();
    host.ExpectMsgBox(MsgBoxResult::Yes, QuestionText());
    ScanMemoryByPlatform();
    EXPECT_EQ(processes.terminated, std::vector<ProcessId>{60});
    EXPECT_EQ(gSoftwareFound, 1);
}

TEST_F(OlderFamily, WithoutDefinitionsOrWithAnotherPlatformNothingIsLooked) {
    // No definitions are written, so nothing is examined and the running count stays "0".
    Run(70, kBadTool);
    ScanMemoryByPlatform();
    EXPECT_EQ(Main().lblTotalNoOfRunningItems.Caption(), "0");

    WriteProgramDefinitions({kBadToolRecord});
    // With a version of neither family, the pass never touches the process table and leaves the
    // name cache empty.
    machine.machine().OverrideVersion(platform::OsVersion{3, 1, 0, 0});
    ScanMemoryByPlatform();
    EXPECT_TRUE(processes.calls.empty());
    EXPECT_EQ(gProcessNameCache, "");
}

}  // namespace
