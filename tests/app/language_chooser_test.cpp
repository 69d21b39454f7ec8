// The language chooser: its list, the choice of a language, the language file's download and
// opening the file for translating.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "forms/form_registry.h"
#include "forms/message_box.h"
#include "foundation/globals.h"
#include "foundation/settings_store.h"
#include "localization/globals.h"
#include "menus_fixture.h"
#include "platform/http.h"
#include "server/definitions_server_process.h"
#include "support/background_requests.h"
#include "support/scoped_environment.h"
#include "support/temporary_folder.h"
#include "ui/frm_about.h"
#include "ui/frm_language.h"
#include "ui/frm_website.h"

namespace {

using Names = std::vector<std::string>;
using test_support::ReadHostFileOrEmpty;

// Builds one LANGUAGE_GROUP block with CRLF line ends and tab indents; the items are expected to
// come already indented by two tabs, each ending in CRLF. The xml:lang attribute is always "xx".
std::string Group(const std::string& name, const std::string& items) {
    return "<LANGUAGE_GROUP xml:lang=\"xx\">\r\n\t<LANGUAGE_NAME>" + name +
           "</LANGUAGE_NAME>\r\n\t<TRANSLATION_ITEMS>\r\n" + items +
           "\t</TRANSLATION_ITEMS>\r\n</LANGUAGE_GROUP>\r\n";
}

// Wraps the groups in the XML declaration and the XML_DIZ_INFO root, with no line break after the
// closing tag, so a saved file compares equal to this plus "\r\n" (see the download tests).
std::string LanguageFile(const std::string& groups) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<XML_DIZ_INFO>\r\n" + groups +
           "</XML_DIZ_INFO>";
}

// Carries every key the tests read in German: the main window's scan button, the chooser's done
// button, the chooser's title and the message shown after a download.
const std::string kGerman = Group("Deutsch",
                                  "\t\t<FrmMain_cmdScan>Jetzt prüfen</FrmMain_cmdScan>\r\n"
                                  "\t\t<frmLanguage_Command2>Fertig</frmLanguage_Command2>\r\n"
                                  "\t\t<MSG_TITLELANGUAGE>Sprachauswahl</MSG_TITLELANGUAGE>\r\n"
                                  "\t\t<MSG_DOWNLOADED>Geladen.</MSG_DOWNLOADED>\r\n");
const std::string kEnglish =
    Group("English", "\t\t<FrmMain_cmdScan>Scan Now</FrmMain_cmdScan>\r\n");
const std::string kFrench =
    Group("Français", "\t\t<FrmMain_cmdScan>Analyser</FrmMain_cmdScan>\r\n");

// Copies the combo's entries in index order, 0 to ListCount() - 1; an empty list gives an empty
// vector.
Names ListOf(const forms::ComboBox& combo) {
    Names entries;
    for (int i = 0; i < combo.ListCount(); ++i) {
        entries.push_back(combo.List(i));
    }
    return entries;
}

// Sets gProgramId to 21, the number that appears in the served path
// "Languages/21/Localization.xml", and starts each test in English.
class LanguageChooser : public MenusTest {
  protected:
    LanguageChooser() {
        gProgramId = 21;
        gCurrentLanguage = "English";
    }

    void WriteLanguageFile(const std::string& bytes) {
        program.WriteFile("Localization.xml", bytes);
    }
    std::string LanguageFileNow() const {
        return ReadHostFileOrEmpty(program.path() / "Localization.xml");
    }
    std::string SavedLanguage() const {
        return GetSetting(gProgramName, "Settings", "Language", "<none>");
    }

    // Presses "Check for language updates" and lets the download run to its end.
    void Download(FrmLanguageForm& chooser) {
        chooser.Command1.Click();
        // Advances the host until Downloading() turns false; a failed ASSERT here only returns
        // from this helper, not from the test that called it.
        ASSERT_TRUE(test_support::AdvanceUntil(host, [&] { return !chooser.Downloading(); }));
    }

    // Picks a list entry as the user does.
    static void Pick(FrmLanguageForm& chooser, const std::string& language) {
        const Names entries = ListOf(chooser.Combo1);
        const auto found = std::find(entries.begin(), entries.end(), language);
        ASSERT_NE(found, entries.end()) << language;
        // Setting the list index fires the same selection handling as a user's pick.
        chooser.Combo1.SetListIndex(static_cast<int>(found - entries.begin()));
    }
};

TEST_F(LanguageChooser, ListsEveryGroupInFileOrderAndShowsTheSavedLanguage) {
    // English appears twice and a final group never closes: the expected list keeps the duplicate
    // in file order and leaves out the broken group.
    WriteLanguageFile(
        LanguageFile(kEnglish + kFrench + kGerman + kEnglish +
                     "<LANGUAGE_GROUP>\r\n<LANGUAGE_NAME>Broken</LANGUAGE_NAME>\r\n"));
    Main();
    FrmLanguageForm& chooser = frmLanguage();
    EXPECT_EQ(ListOf(chooser.Combo1), (Names{"English", "Français", "Deutsch", "English"}));
    EXPECT_EQ(chooser.Combo1.Text(), "English") << "nothing saved yet";
    chooser.Unload();

    // A later frmLanguage() call loads a fresh chooser, which reads this saved value into the
    // combo's text even though no group has that name.
    SaveSetting(gProgramName, "Settings", "Language", "Klingon");
    EXPECT_EQ(frmLanguage().Combo1.Text(), "Klingon") << "shown even when the list lacks it";
}

TEST_F(LanguageChooser, WithoutALanguageFileTheListIsEmptyAndNothingOpens) {
    Main();
    FrmLanguageForm& chooser = frmLanguage();
    EXPECT_EQ(chooser.Combo1.ListCount(), 0);
    // With no language file there is nothing to open, and the title falls back to the English
    // "Language Selection".
    chooser.Command3.Click();
    EXPECT_TRUE(host.DocumentsOpened().empty());
    EXPECT_EQ(chooser.Caption(), "Language Selection");
}

TEST_F(LanguageChooser, AChoiceTranslatesBothWindowsAtOnceAndIsSaved) {
    WriteLanguageFile(LanguageFile(kEnglish + kFrench + kGerman));
    FrmMainForm& main = Main();
    FrmLanguageForm& chooser = frmLanguage();

    // One pick updates the main window and the chooser at once, and stores the choice in both the
    // setting and gCurrentLanguage.
    Pick(chooser, "Deutsch");
    EXPECT_EQ(main.cmdScan.Caption(), "Jetzt prüfen");
    EXPECT_EQ(chooser.Command2.Caption(), "Fertig");
    EXPECT_EQ(SavedLanguage(), "Deutsch");
    EXPECT_EQ(gCurrentLanguage, "Deutsch");

    Pick(chooser, "Français");
    EXPECT_EQ(main.cmdScan.Caption(), "Analyser");
    EXPECT_EQ(SavedLanguage(), "Français");

    // The chooser opened again comes up in the chosen language, its title too.
    chooser.Unload();
    Pick(frmLanguage(), "Deutsch");
    frmLanguage().Unload();
    EXPECT_EQ(frmLanguage().Caption(), "Sprachauswahl");
}

TEST_F(LanguageChooser, TheHintEntryIsNoLanguage) {
    // The hint group has no items; picking it saves nothing, and the main window stays English.
    WriteLanguageFile(LanguageFile(kGerman + Group("Choose Language Here", "")));
    FrmMainForm& main = Main();
    FrmLanguageForm& chooser = frmLanguage();
    Pick(chooser, "Choose Language Here");
    EXPECT_EQ(SavedLanguage(), "<none>");
    EXPECT_EQ(main.cmdScan.Caption(), "Scan Now");
}

TEST_F(LanguageChooser, TranslateThisProgramOpensTheLanguageFile) {
    WriteLanguageFile(LanguageFile(kEnglish));
    Main();
    frmLanguage().Command3.Click();
    // Command3 hands the file's full path in the program folder to the host's document opener;
    // Command2 then unloads the chooser.
    EXPECT_EQ(host.DocumentsOpened(), Names{ProgramFile("Localization.xml")});
    frmLanguage().Command2.Click();
    EXPECT_FALSE(forms::IsLoaded<FrmLanguageForm>());
}

// The browser keeps the program alive after the main window closed; the chooser must not outlive
// it: a choice made there would load a new main window, whose start-up replaces the language
// object the choice is running on, and a download running there (a second click on it starts
// none) would replace the file and speak after the program's end. It is abandoned instead.
TEST_F(LanguageChooser, GoesWithTheMainWindowAndNeverLoadsANewOne) {
    const std::string oldFile = LanguageFile(kEnglish + kGerman);
    WriteLanguageFile(oldFile);
    DefinitionsServerOptions trickling;
    // Makes the served answer arrive slowly, so the download is still running when the main window
    // closes.
    trickling.trickleMs = 20;
    DefinitionsServerProcess slow(trickling);
    test_support::ScopedEnvironmentVariable slowServer("TOLLENWARK_LANGUAGE_SERVER",
                                                       slow.BaseUrl());
    slow.Serve("Languages/21/Localization.xml", LanguageFile(kEnglish + kGerman + kFrench));
    FrmMainForm& main = Main();
    // Opens the chooser through the main window's menu, as a user does.
    main.mnuLanguageItem(0).Click();
    FrmLanguageForm& chooser = frmLanguage();
    frmAbout().lblWebsite.Click();
    chooser.Command1.Click();
    // Waits until the server has seen the request, so the download is in flight before the second
    // click and the close.
    ASSERT_TRUE(test_support::AdvanceUntil(host, [&] { return !slow.RequestLines().empty(); }));
    chooser.Command1.Click();  // one download at a time: this one starts none
    main.Close();
    // Ten HTTP wait ticks give an abandoned download the chance to write the file or show a box;
    // the checks below expect that it did neither.
    for (int look = 0; look < 10; ++look) {
        host.Advance(platform::kHttpWaitTick);
    }

    EXPECT_EQ(slow.RequestLines().size(), 1u);
    EXPECT_EQ(LanguageFileNow(), oldFile);
    EXPECT_TRUE(host.MsgBoxesShown().empty());
    EXPECT_TRUE(forms::IsLoaded<FrmWebsiteForm>());
    EXPECT_FALSE(forms::IsLoaded<FrmLanguageForm>()) << "unloaded with the main window";
    // A choice still reaching the chooser's object (its window is gone) changes no main window.
    Pick(chooser, "Deutsch");
    EXPECT_FALSE(forms::IsLoaded<FrmMainForm>());
    EXPECT_FALSE(host.ProcessHasEnded());
}

// Each test gets its own definitions server, reached through the variable with a trailing "/", and
// an English-only old file to compare against.
class LanguageDownload : public LanguageChooser {
  protected:
    void Offer(const std::string& answer) const {
        server.Serve("Languages/21/Localization.xml", answer);
    }

    // Expects the failure message in the current language, answered with Ok.
    void ExpectFailureBox() {
        host.ExpectMsgBox(forms::MsgBoxResult::Ok, gLanguages->getMessages("MSG_LANGUAGE_FAILED"));
    }

    DefinitionsServerProcess server;
    test_support::ScopedEnvironmentVariable serverVariable{"TOLLENWARK_LANGUAGE_SERVER",
                                                           server.BaseUrl() + "/"};
    const std::string oldFile = LanguageFile(kEnglish);
};

TEST_F(LanguageDownload, ANewFileReplacesTheOldOneByteForByteAndIsListed) {
    WriteLanguageFile(oldFile);
    const std::string newFile = LanguageFile(kEnglish + kFrench);
    Offer("\xEF\xBB\xBF" + newFile);
    Main();
    FrmLanguageForm& chooser = frmLanguage();
    forms::TestHost::ExpectedMsgBox box;
    box.text = "The newest language file has been downloaded.";
    box.style = forms::MsgBoxOkOnly;
    host.ExpectMsgBox(box);

    Download(chooser);

    EXPECT_EQ(server.RequestLines(), Names{"GET /Languages/21/Localization.xml HTTP/1.1"});
    EXPECT_EQ(LanguageFileNow(), newFile + "\r\n") << "from the first \"<\", letters intact";
    EXPECT_EQ(ListOf(chooser.Combo1), (Names{"English", "Français"}));
    Pick(chooser, "Français");
    EXPECT_EQ(FrmMain().cmdScan.Caption(), "Analyser");
}

TEST_F(LanguageDownload, AnAnswerThatIsNoWholeLanguageFileLeavesTheOldOneAndSaysSo) {
    WriteLanguageFile(oldFile);
    Main();
    FrmLanguageForm& chooser = frmLanguage();
    const std::vector<std::string> answers = {
        "",  // nothing served: the server's error page
        "<html><body>Service unavailable</body></html>",
        // Items, but the group never closes: what a cut-off file looks like.
        "<XML_DIZ_INFO><LANGUAGE_GROUP><LANGUAGE_NAME>Deutsch</LANGUAGE_NAME><TRANSLATION_ITEMS>",
        LanguageFile(kGerman),  // whole, but without the English the old file has
    };
    for (const std::string& answer : answers) {
        // With an empty answer nothing is served at the path, so the server answers with its error
        // page.
        if (!answer.empty()) {
            Offer(answer);
        }
        ExpectFailureBox();
        Download(chooser);
        EXPECT_EQ(LanguageFileNow(), oldFile) << answer;
    }
    // With the server stopped the request cannot connect, and the old file must still stay, with
    // one more failure box.
    server.Stop();
    ExpectFailureBox();
    Download(chooser);
    EXPECT_EQ(LanguageFileNow(), oldFile) << "no server";
    // One box per attempt: four answers plus the attempt with no server gives 5.
    EXPECT_EQ(host.MsgBoxesShown().size(), answers.size() + 1);
    EXPECT_EQ(ListOf(chooser.Combo1), Names{"English"});
}

// A language the user added by hand stays beside the server's, however often a newer file comes.
TEST_F(LanguageDownload, ALanguageOfTheOldFileThatTheNewOneLacksIsKeptAfterItsOwn) {
    WriteLanguageFile(LanguageFile(kEnglish + kGerman));
    Main();
    FrmLanguageForm& chooser = frmLanguage();
    // German is missing from both offers, so it is appended after the offered groups each time,
    // and the list follows the latest file's order.
    for (const std::string& offered : {kEnglish + kFrench, kFrench + kEnglish}) {
        Offer(LanguageFile(offered));
        host.ExpectMsgBox(forms::MsgBoxResult::Ok, gLanguages->getMessages("MSG_DOWNLOADED"));
        Download(chooser);
        EXPECT_EQ(LanguageFileNow(),
                  LanguageFile(offered + kGerman.substr(0, kGerman.size() - 2) + "\r\n") + "\r\n");
    }
    EXPECT_EQ(ListOf(chooser.Combo1), (Names{"Français", "English", "Deutsch"}));
}

TEST_F(LanguageDownload, AFileThatCannotBeReplacedIsNotReportedAsDownloaded) {
    WriteLanguageFile(oldFile);
    // Without owner write permission the replacement cannot be written, so the failure box is
    // expected instead of MSG_DOWNLOADED.
    std::filesystem::permissions(program.path() / "Localization.xml",
                                 std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    Offer(LanguageFile(kEnglish + kGerman));
    Main();
    ExpectFailureBox();
    Download(frmLanguage());
    EXPECT_EQ(LanguageFileNow(), oldFile);
}

}  // namespace
