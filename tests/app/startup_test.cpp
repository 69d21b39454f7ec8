// The program's start-up, from the splash to the main window, on real settings files, a real
// prefix and a real program folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "forms/form_registry.h"
#include "foundation/brand.h"
#include "foundation/globals.h"
#include "foundation/settings_store.h"
#include "localization/globals.h"
#include "platform/version_block.h"
#include "server/definitions_server_process.h"
#include "startup_fixture.h"
#include "support/scoped_environment.h"
#include "support/temporary_folder.h"
#include "ui/form8.h"
#include "ui/frm_delete.h"
#include "ui/frm_hidden.h"
#include "ui/frm_language.h"
#include "ui/frm_main.h"
#include "ui/frm_signature_updated.h"
#include "ui/frm_splash.h"
#include "ui/globals.h"

using namespace std::chrono_literals;
using forms::MsgBoxResult;
using test_support::ScopedEnvironmentVariable;

namespace {

// Two language groups. The German one uses lower- and mixed-case group and name tags, yet the
// first-run test expects it as the second entry, so these tags must be matched without regard to
// case. Its one translation gives the scan button a caption the test can look for.
constexpr char kLanguageFile[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    "<XML_DIZ_INFO>\r\n"
    "<LANGUAGE_GROUP xml:lang=\"en\">\r\n"
    "\t<LANGUAGE_NAME>English</LANGUAGE_NAME>\r\n"
    "\t<TRANSLATION_ITEMS>\r\n"
    "\t</TRANSLATION_ITEMS>\r\n"
    "</LANGUAGE_GROUP>\r\n"
    "<language_group xml:lang=\"de\">\r\n"
    "\t<Language_Name>Deutsch</Language_Name>\r\n"
    "\t<TRANSLATION_ITEMS>\r\n"
    "\t\t<FrmMain_cmdScan>Jetzt prüfen</FrmMain_cmdScan>\r\n"
    "\t</TRANSLATION_ITEMS>\r\n"
    "</language_group>\r\n"
    "</XML_DIZ_INFO>\r\n";

// Exact text the first-run update question is compared against, with the [ProgramName] placeholder
// written as it stands.
constexpr char kFirstUpdateOffer[] =
    "Thank you for using [ProgramName]!\r\n\r\n"
    "Because this is the first time you have used [ProgramName] we recommend running Live Update "
    "now to download the most recent adware and spyware definitions.\r\n\r\n"
    "Would you like to run Live Update now?";

using StartupSequence = StartupTest;

// No language is saved, so the chooser must come up modally before the main window, any message
// box, opened document or running status. English must already be saved as the default while it is
// open.
TEST_F(StartupSequence, AFirstRunAsksForTheLanguageBeforeAnythingElseShows) {
    program.WriteFile("Localization.xml", kLanguageFile);
    host.ExpectModalOf<FrmLanguageForm>([&](FrmLanguageForm& chooser) {
        // These checks run inside the modal callback, while the chooser is still open, so they fix
        // the order of the start-up steps.
        EXPECT_EQ(UserSetting("Settings", "Language"), "English") << "saved before the question";
        EXPECT_FALSE(FrmMain().Visible());
        EXPECT_TRUE(host.MsgBoxesShown().empty());
        EXPECT_TRUE(host.DocumentsOpened().empty());
        // The running status is written only after the language question.
        EXPECT_EQ(UserSetting("OptionAndSettings", "STATUS"), "<none>");
        // Two groups in the file give exactly two entries. Index 1 is the German one, and the
        // selection starts on the saved default.
        ASSERT_EQ(chooser.Combo1.ListCount(), 2);
        EXPECT_EQ(chooser.Combo1.List(1), "Deutsch");
        EXPECT_EQ(chooser.Combo1.Text(), "English");
        chooser.Combo1.SetListIndex(1);
        // Clicking Command2 after choosing index 1 is what the later checks read as confirming
        // German: it is saved and the window is translated.
        chooser.Command2.Click();
    });
    // This fixture does not mark the machine as used before, so the first-run update offer follows
    // the language choice and is answered No here.
    host.ExpectMsgBox(MsgBoxResult::No);  // a fresh machine is offered an update
    StartProgram();
    EXPECT_EQ(UserSetting("Settings", "Language"), "Deutsch");
    EXPECT_TRUE(FrmMain().Visible());
    EXPECT_EQ(FrmMain().cmdScan.Caption(), "Jetzt prüfen") << "the choice translated the window";
    // Over the whole start, the chooser is the only modal window.
    EXPECT_EQ(host.ModalWindowsShown(), std::vector<std::string>{"frmLanguage"});

    // Any saved language, even one the language file lacks, means the user has chosen.
    SaveSetting(gProgramName, "Settings", "Language", "Klingon");
    EndProgram();
    StartProgram();
    EXPECT_TRUE(FrmMain().Visible());
    // The list still holds only the first start's chooser, so the restart showed no new modal
    // window.
    EXPECT_EQ(host.ModalWindowsShown().size(), 1u);
    EXPECT_EQ(UserSetting("Settings", "Language"), "Klingon");
    // The saved value stays untouched even though it cannot be used; the current language falls
    // back instead.
    EXPECT_EQ(gCurrentLanguage, "English") << "the language file lacks it: English stands in";
    EXPECT_EQ(FrmMain().cmdScan.Caption(), "Scan Now");
}

// A machine marked as used skips both first-run questions. The start is then judged by what it
// leaves behind: captions, files, timers, helper forms and settings.
TEST_F(StartupSequence, TheMainWindowComesUpReadyWithItsHelperWindowsLoadedAndHidden) {
    MarkAsUsedBefore();
    // Two cookie lines and three program-definition lines, so the count of 5 checked below needs
    // both files.
    program.WriteFile("DLBlockedCookies.dat", "a\r\nb\r\n");
    program.WriteFile("ExeDefinition.dat", "c\r\nd\r\ne\r\n");
    StartProgram();
    FrmMainForm& main = FrmMain();

    EXPECT_TRUE(main.Visible());
    // The main window takes its icon from the splash form.
    EXPECT_EQ(main.Icon(), frmSplash().Icon());
    ASSERT_NE(gLanguages, nullptr);
    EXPECT_EQ(gCurrentLanguage, "English");
    EXPECT_EQ(main.Caption(), gLanguages->getMessages("MSG_CAPTION"));
    EXPECT_EQ(main.cmdWebsite.Caption(), gLanguages->getMessages("MSG_WEBSITE"));
    EXPECT_EQ(main.Label22.Caption(), gLanguages->getMessages("MSG_CAPTION2"));

    // The downloaded DL-prefixed file replaces the live one at start: the DL copy is gone and the
    // plain name exists.
    EXPECT_FALSE(std::filesystem::exists(program.path() / "DLBlockedCookies.dat"));
    EXPECT_TRUE(std::filesystem::exists(program.path() / "BlockedCookies.dat"));
    // 2 cookie lines + 3 program lines = 5, so both files were read after the rename.
    EXPECT_EQ(gDefinitionsTotal, 5);

    EXPECT_TRUE(main.frmStatus.Visible());
    EXPECT_EQ(main.frmStatus.Caption(), platform::ProgramVersionBlock().productName + " Status");
    EXPECT_FALSE(main.shpCircle.Visible());
    // Shown in its normal state: the window scrolls and the memory shield rests.
    EXPECT_TRUE(main.tmrScroll.Enabled());
    EXPECT_FALSE(main.tmrMemoryInspected.Enabled());
    EXPECT_TRUE(main.timUpdate.Enabled()) << "the options' first load ticks the automatic update";

    ASSERT_TRUE(forms::IsLoaded<FrmHiddenForm>());
    EXPECT_FALSE(frmHidden().Visible());
    ASSERT_TRUE(forms::IsLoaded<FrmDeleteForm>());
    EXPECT_FALSE(frmDelete().Visible());
    EXPECT_FALSE(forms::IsLoaded<Form8Form>()) << "the help window lives only while it opens";

    // Written once start-up is done: running marker set, restart flag cleared, help-at-start
    // turned off.
    EXPECT_EQ(UserSetting("OptionAndSettings", "STATUS"), "RUNNING");
    EXPECT_EQ(UserSetting("OptionAndSettings", "RESTART"), "False");
    EXPECT_EQ(UserSetting("Settings", "showHelp"), "0");
}

// A copy killed while it wrote leaves hidden temporary files beside what it wrote; the next start
// takes those away, and nothing that only looks like them.
TEST_F(StartupSequence, RemovesTheTemporaryFilesAKilledCopyLeftAndOnlyThose) {
    namespace fs = std::filesystem;
    MarkAsUsedBefore();
    test_support::TemporaryFolder data{"tollenwark-data"};
    // Sends the restore-point data home to a throwaway folder so the leftover planted under it can
    // be checked. The variable is restored when this object leaves scope.
    ScopedEnvironmentVariable dataHome("XDG_DATA_HOME", data.path().string());
    const fs::path prefix = machine.prefix().root();
    const fs::path autostart = config.path() / "autostart";
    // Each entry matches a pattern start-up must remove. These are hidden names ending in a
    // temporary or download suffix plus six letters or digits beside program files, anything under
    // the quarantine staging folder, and the program's own suffix beside the prefix's user and
    // system hives, the settings file and the autostart entry.
    const std::vector<fs::path> leftovers = {
        program.path() / ".FileDefinition.dat.tmp-AbC123",
        program.path() / ".DLFileDefinition.dat.download-x1Y2z3",
        program.path() / "quarantine/.tollenwark-staging/bad.exe",
        program.path() / "quarantine/.tollenwark-staging/Plugins/plugin.txt",
        data.path() / "tollenwark/restore-points/prefix-0123456789abcdef/3/.user.reg.tmp-Gh7Jk8",
        prefix / ".user.reg.tollenwark-Qw3Er5",
        prefix / ".system.reg.tollenwark-Qw3Er6",
        config.path() / "tollenwark/.user-settings.reg.tollenwark-As4Df6",
        autostart / ".tollenwark.desktop.tollenwark-Zx8Cv7",
    };
    // Near misses that must survive: a five-character suffix, an unhidden name, hidden entries in
    // quarantine outside the staging folder, a generic suffix beside a hive, a hive other than
    // user or system, and another autostart entry.
    const std::vector<fs::path> others = {
        program.path() / ".notes.txt.tmp-AbC12",           // not six letters
        program.path() / "FileDefinition.dat.tmp-AbC123",  // not hidden
        // Copies of threats, whatever names they carry.
        program.path() / "quarantine/.Plugins.partial/plugin.txt",
        program.path() / "quarantine/.bad.exe.tmp-Zz9Zz9",
        prefix / ".user.reg.tmp-Qw3Er5",  // not a name of the hive writer
        prefix / ".wine.reg.tollenwark-Qw3Er5",
        autostart / ".other.desktop.tollenwark-Zx8Cv7",
    };
    // One byte in each path of both lists, so existence alone shows what start-up removed.
    for (const auto& files : {leftovers, others}) {
        for (const fs::path& file : files) {
            test_support::WriteHostFile(file, "x");
        }
    }
    // A folder carrying a leftover-style name must remain, so only files of that shape are taken.
    fs::create_directories(program.path() / ".Localization.xml.tmp-AbC123");  // a folder

    StartProgram();

    ASSERT_TRUE(FrmMain().Visible());
    for (const fs::path& file : leftovers) {
        EXPECT_FALSE(fs::exists(file)) << file;
    }
    // The staging subfolder itself is gone too, not only the file inside it.
    EXPECT_FALSE(fs::exists(program.path() / "quarantine/.tollenwark-staging/Plugins"));
    for (const fs::path& file : others) {
        EXPECT_TRUE(fs::exists(file)) << file;
    }
    EXPECT_TRUE(fs::exists(program.path() / ".Localization.xml.tmp-AbC123"));
}

// Without MarkAsUsedBefore, the offer appears. FirstTime must be written already, so answering No
// still keeps the next start quiet.
TEST_F(StartupSequence, AFreshMachineIsOfferedAnUpdateOnce) {
    InitBrandSettings();
    SaveSetting(gProgramName, "Settings", "Language", "English");
    // whileOpen runs while the box is up and proves FirstTime is stored before the answer.
    host.ExpectMsgBox({.answer = MsgBoxResult::No,
                       .text = kFirstUpdateOffer,
                       .title = "Update Now?",
                       .style = forms::MsgBoxYesNo,
                       .whileOpen = [&] { EXPECT_EQ(MachineSetting("FirstTime"), "Yes"); }});
    StartProgram();
    EXPECT_EQ(MachineSetting("FirstTime"), "Yes");

    EndProgram();
    StartProgram();  // no box expected
    // The count covers both starts: one box in total.
    EXPECT_EQ(host.MsgBoxesShown().size(), 1u);
}

TEST_F(StartupSequence, AnsweringYesRunsTheLiveUpdate) {
    // A local server is named through the environment variable, for this test's scope only.
    DefinitionsServerProcess server;
    test_support::ScopedEnvironmentVariable serverVariable("TOLLENWARK_DEFINITIONS_SERVER",
                                                           server.BaseUrl());
    server.Serve("currentDate.txt", "3/16/2006 12:00:00 AM");
    InitBrandSettings();
    SaveSetting(gProgramName, "Settings", "Language", "English");
    host.ExpectMsgBox(MsgBoxResult::Yes);
    StartProgram();

    // Only the date request reaches the server. The served date leaves nothing newer to fetch, yet
    // the notice form still loads.
    ASSERT_EQ(server.RequestLines().size(), 1u);
    EXPECT_TRUE(server.RequestLines()[0].starts_with("GET /asp/currentDateNEW.asp?prog="));
    ASSERT_TRUE(forms::IsLoaded<FrmSignatureUpdatedForm>()) << "the update's notice";
    EXPECT_TRUE(FrmMain().Visible());
}

// The timer follows chkAutomaticUpdate as stored before each start, with a 1000 ms interval every
// time.
TEST_F(StartupSequence, TheAutomaticUpdateIsArmedOnlyWhenChosen) {
    MarkAsUsedBefore();
    StartProgram();
    // The options' first load stores the default 1; a text that is no value counts as absent.
    EXPECT_TRUE(FrmMain().timUpdate.Enabled());

    // "yes" is no numeric value, so it counts as absent and takes the default 1, arming the timer.
    for (const auto& [stored, armed] :
         {std::pair{"1", true}, std::pair{"0", false}, std::pair{"yes", true}}) {
        EndProgram();
        InitBrandSettings();
        SaveSetting(gProgramName, "OptionAndSettings", "chkAutomaticUpdate", stored);
        StartProgram();
        EXPECT_EQ(FrmMain().timUpdate.Enabled(), armed) << stored;
        EXPECT_EQ(FrmMain().timUpdate.Interval(), 1000);
    }
}

// Minimized=Yes gives a minimised window, a single tray icon owned by the main window's handle, no
// taskbar entry and no splash.
TEST_F(StartupSequence, AProgramLeftInTheTrayStartsThereMinimised) {
    MarkAsUsedBefore();
    InitBrandSettings();
    SaveSetting(gProgramName, "Settings", "Minimized", "Yes");
    StartProgram();

    FrmMainForm& main = FrmMain();
    EXPECT_EQ(main.WindowState(), forms::WindowState::Minimized);
    ASSERT_EQ(host.TrayIcons().size(), 1u);
    EXPECT_EQ(host.TrayIcons().front().owner, main.Hwnd());
    EXPECT_FALSE(host.ApplicationInTaskbar()) << "reached through the icon, not the taskbar";
    EXPECT_FALSE(frmSplash().Visible());
}

TEST_F(StartupSequence, AFailingStepOfTheSecondPhaseIsSkipped) {
    MarkAsUsedBefore();
    // Start-up is driven by hand: after the splash is shown, 150 ms on the host clock is enough
    // for the main window to be up.
    frmSplash().Show();
    // Skins asked for, but no skin object: both skinning steps fail.
    gUseSkin = true;
    host.Advance(150ms);

    FrmMainForm& main = FrmMain();
    EXPECT_TRUE(main.Visible());
    // Steps after the failing ones still ran: the caption is set and showHelp is written.
    EXPECT_EQ(main.Label22.Caption(), gLanguages->getMessages("MSG_CAPTION2"));
    EXPECT_EQ(UserSetting("Settings", "showHelp"), "0");
}

TEST_F(StartupSequence, WithSkinsEveryLabelGetsOneSkinLabelCopyInItsContainer) {
    MarkAsUsedBefore();
    frmSplash().Show();
    gUseSkin = true;
    // The splash's skin object makes the skinning steps able to run.
    gSkinObject = &frmSplash().skn;
    host.Advance(150ms);

    FrmMainForm& main = FrmMain();
    const std::vector<forms::ControlArray<forms::SkinLabel>*> arrays = {
        &main.SkinLabel1, &main.SkinLabel2, &main.SkinLabel3,
        &main.SkinLabel4, &main.SkinLabel5, &main.SkinLabel6};
    int labelsWithArray = 0;
    int copies = 0;
    for (forms::Control* control : main.Controls()) {
        // Counts every SkinLabel above element 0 over all six arrays; a control without an index
        // counts as element 0.
        if (control->TypeName() == "SkinLabel" && control->Index().value_or(0) > 0) {
            ++copies;
        }
        if (control->TypeName() != "Label") {
            continue;
        }
        const auto& label = static_cast<const forms::Label&>(*control);
        // The array is picked by container: the first whose element 0 shares the label's
        // container. Labels in any other container are skipped.
        const auto array = std::find_if(arrays.begin(), arrays.end(), [&](auto* candidate) {
            return (*candidate)(0).Container() == label.Container();
        });
        if (array == arrays.end()) {
            continue;
        }
        ++labelsWithArray;
        int found = 0;
        // Element 0 is the design-time one, so copies are looked for from 1 up to UBound.
        for (int index = 1; index <= (*array)->UBound(); ++index) {
            const forms::SkinLabel& copy = (**array)(index);
            if (copy.Caption() == label.Caption() && copy.Left() == label.Left() &&
                copy.Top() == label.Top() && copy.Width() == label.Width() &&
                copy.Visible() == label.Visible()) {
                ++found;
            }
        }
        EXPECT_GE(found, 1) << label.Name();
    }
    EXPECT_GT(labelsWithArray, 10);
    // With at least one match per matched label, equal totals mean exactly one copy each and no
    // stray copies.
    EXPECT_EQ(copies, labelsWithArray) << "one copy per label, none for labels elsewhere";
    // Element 1 of SkinLabel2 sits in the status frame.
    EXPECT_EQ(main.SkinLabel2(1).Container(), &main.frmStatus);
}

TEST_F(StartupSequence, ABannerPushesThePanelsDownAndMakesTheWindowTaller) {
    MarkAsUsedBefore();
    frmSplash().Show();
    gShowBanner = true;
    gBannerURL = "http://127.0.0.1/banner";
    // A fresh design-time form, built before the banner is applied, is the reference for tops and
    // height.
    const FrmMainForm design;
    host.Advance(150ms);

    FrmMainForm& main = FrmMain();
    const double bannerHeight = design.wbBanner.Height();
    // The layout keeps a gap of 120 below the banner.
    EXPECT_EQ(main.frmStatus.Top(), design.frmStatus.Top() + bannerHeight + 120);
    // The other three panels align with the status frame's new top.
    for (const forms::Frame* panel : {&main.frmOptions, &main.frmResults, &main.frmScan}) {
        EXPECT_EQ(panel->Top(), main.frmStatus.Top()) << panel->Name();
    }
    // The window grows by exactly the banner height; the 120 gap is not added to it.
    EXPECT_EQ(main.Height(), design.Height() + bannerHeight);
    ASSERT_NE(gBannerBox, nullptr);
    // The banner browser is moved into gBannerBox, shown in place of the picture, and sent to
    // gBannerURL.
    EXPECT_EQ(main.wbBanner.Container(), gBannerBox);
    EXPECT_TRUE(main.wbBanner.Visible());
    EXPECT_FALSE(main.wbPicture.Visible());
    EXPECT_EQ(main.wbBanner.LastCommand().url, gBannerURL);
}

}  // namespace
