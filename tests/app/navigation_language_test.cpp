// The program's language file: complete for the main window, the language chooser and the
// messages, and switching the main window between its languages.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "foundation/globals.h"
#include "localization/globals.h"
#include "localization/language_file.h"
#include "localization/translatable_texts.h"
#include "platform/text_case.h"
#include "platform/text_lines.h"
#include "support/forms_fixture.h"
#include "support/temporary_folder.h"
#include "support/temporary_program_folder.h"
#include "ui/frm_language.h"
#include "ui/frm_main.h"

namespace fs = std::filesystem;

namespace {

// data/Localization.xml of the source tree: three parent_path steps lead from this file past
// tests/app and tests to the root.
const fs::path kLanguageFile =
    fs::path(__FILE__).parent_path().parent_path().parent_path() / "data" / "Localization.xml";

using Group = std::map<std::string, std::string>;  // upper-cased key -> text

// The items of a group as the file writes them, one "<KEY>text</KEY>" per line.
Group GroupItems(const std::string& fileText, const std::string& language) {
    // A missing group fails the test, but parsing goes on over empty text and gives an empty
    // group.
    const std::optional<std::string> items = LanguageGroupItems(fileText, language);
    EXPECT_TRUE(items) << language;
    Group group;
    // A line must be one element whose closing tag repeats its key. For example, "
    // <FRMMAIN_CMDSCAN>Scan Now</FRMMAIN_CMDSCAN>" yields key FRMMAIN_CMDSCAN and text "Scan Now".
    // Groups 1 and 3 are compared below.
    const std::regex item(R"(\s*<([^>]+)>(.*)</([^>]+)>\s*)");
    for (const std::string& line : SplitItemLines(items.value_or(""))) {
        // Blank lines, made only of spaces and tabs, are skipped.
        if (line.find_first_not_of(" \t") == std::string::npos) {
            continue;
        }
        std::smatch match;
        EXPECT_TRUE(std::regex_match(line, match, item) && match[1] == match[3])
            << language << ": " << line;
        // Keys are upper-cased, so two items that differ only in case count as a repeat.
        const std::string key = platform::ToUpperText(match[1].str());
        EXPECT_FALSE(group.contains(key)) << language << " repeats " << key;
        group[key] = match[2];
    }
    return group;
}

// The text a control shows for a file text.
std::string Shown(const std::string& fileText) {
    // The program name, company and website replace the identity placeholders first, and then the
    // first character is upper-cased, giving the text a control shows after a switch.
    return platform::UpperCaseFirstCharacter(
        ReplaceIdentityPlaceholders(fileText, gProgramName, gCompanyName, gWebsite));
}

// Texts come in the window's control order, and each control's texts in the order
// TranslatableTexts gives them. ExpectTranslated pairs texts before and after a switch by this
// position.
std::vector<TranslatableText> TextsOf(forms::Form& window) {
    std::vector<TranslatableText> texts;
    for (forms::Control* control : window.Controls()) {
        for (TranslatableText& text : TranslatableTexts(window, *control)) {
            texts.push_back(std::move(text));
        }
    }
    return texts;
}

class LanguageFileOfTheProgram : public FormsTest {
  protected:
    LanguageFileOfTheProgram() {
        // Globals are reset so that names or a language from an earlier test cannot leak into this
        // one; the identity set next is what Shown puts in.
        ResetFoundationGlobals();
        ResetLocalizationGlobals();
        gProgramName = "Tollenwark";
        gCompanyName = "Tollenwark Labs";
        gWebsite = "tollenwark.example";
        // The program reads the copy in its temporary folder, while fileText keeps the source's
        // text for the test's own parsing.
        fs::copy_file(kLanguageFile, program.path() / "Localization.xml");
        fileText = test_support::ReadHostFileOrEmpty(kLanguageFile);
        gLanguages = std::make_unique<clsLanguages>();
        // Default messages are loaded before any switch, so getMessages answers even before
        // ChangeLanguage runs.
        gLanguages->LoadDefaultMessages();
    }

    // The upper-cased keys of the message table, as its template lists them.
    std::set<std::string> MessageKeys() const {
        // Writes the template Localization.txt into the program folder, then reads it back.
        gLanguages->makeLocalizationFile();
        std::set<std::string> keys;
        // Only lines that start with exactly two tabs and a MSG_ tag count as message keys.
        const std::regex item(R"(\t\t<(MSG_[A-Z0-9_]+)>.*)");
        for (const std::string& line : platform::SplitTextLines(
                 test_support::ReadHostFileOrEmpty(program.path() / "Localization.txt"))) {
            std::smatch match;
            if (std::regex_match(line, match, item)) {
                keys.insert(match[1]);
            }
        }
        return keys;
    }

    // Translates the window and checks every text: the file's text where the group holds the
    // key, the text it had before everywhere else.
    void ExpectTranslated(forms::Form& window, const std::string& language,
                          const std::vector<TranslatableText>& before) {
        const Group group = GroupItems(fileText, language);
        gLanguages->ChangeLanguage(window, language);
        const std::vector<TranslatableText> after = TextsOf(window);
        // Texts are paired by position, so the sizes must agree first; ASSERT ends the check when
        // they don't.
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t i = 0; i < after.size(); ++i) {
            const auto found = group.find(platform::ToUpperText(before[i].key));
            // A key the group lacks keeps the text it had before the switch.
            const std::string expected =
                found == group.end() ? before[i].text : Shown(found->second);
            EXPECT_EQ(after[i].text, expected) << language << ": " << before[i].key;
        }
    }

    // The temporary folder the program runs from and reads Localization.xml in.
    test_support::TemporaryProgramFolder program;
    // The source file's text, which GroupItems parses.
    std::string fileText;
};

// Captions the program sets from its state, so the file leaves them alone.
const std::set<std::string> kStateCaptions = {"FRMMAIN_LBLDEFCOUNT",
                                              "FRMMAIN_LBLVERSION",
                                              "FRMMAIN_LBLDEFVERSION",
                                              "FRMMAIN_LBLDEFREMOVED",
                                              "FRMMAIN_LBLLASTSCAN",
                                              "FRMMAIN_LBLLASTFULLSCAN",
                                              "FRMMAIN_LBLMEMORYINSPECTED",
                                              "FRMMAIN_LBLREGISTRYINSPECTED",
                                              "FRMMAIN_LBLFILESFOLDERINSPECTED",
                                              "FRMMAIN_LBLTOTALNOOFRUNNINGITEMS",
                                              "FRMMAIN_LBLSOFTWAREFOUND",
                                              "FRMMAIN_LBLTRACESFOUND",
                                              "FRMMAIN_LBLREMOVEPICSOFTWAREFOUND",
                                              "FRMMAIN_LBLLASTUPDATE",
                                              "FRMMAIN_LBLHIDE"};

}  // namespace

TEST_F(LanguageFileOfTheProgram, EveryLanguageHoldsEveryTextOfTheTranslatedWindowsAndMessages) {
    // The file holds exactly these three groups, in this order.
    EXPECT_EQ(LanguageGroupNames(fileText),
              (std::vector<std::string>{"English", "German", "French"}));

    FrmMainForm main;
    FrmLanguageForm chooser;
    std::set<std::string> controlKeys;
    std::set<std::string> expected = MessageKeys();
    // The template's 74 message keys; adding or dropping a message changes this number.
    ASSERT_EQ(expected.size(), 74u);
    for (forms::Form* window : std::initializer_list<forms::Form*>{&main, &chooser}) {
        for (const TranslatableText& text : TextsOf(*window)) {
            const std::string key = platform::ToUpperText(text.key);
            controlKeys.insert(key);
            // A window text is required only when its design text is neither empty nor "-" and it
            // is not a state caption. Every control key, required or not, may still appear in a
            // group.
            if (!text.text.empty() && text.text != "-" && !kStateCaptions.contains(key)) {
                expected.insert(key);
            }
        }
    }

    for (const char* language : {"English", "German", "French"}) {
        const Group group = GroupItems(fileText, language);
        std::set<std::string> keys;
        for (const auto& [key, text] : group) {
            keys.insert(key);
            EXPECT_FALSE(text.empty()) << language << ": " << key;
            // Each group key must name a control of the two windows or be a message key.
            EXPECT_TRUE(controlKeys.contains(key) || key.starts_with("MSG_"))
                << language << " names no control: " << key;
        }
        for (const std::string& key : expected) {
            EXPECT_TRUE(keys.contains(key)) << language << " lacks " << key;
        }
    }
}

TEST_F(LanguageFileOfTheProgram, SwitchingToGermanAndBackChangesExactlyWhatTheFileHolds) {
    FrmMainForm window;
    // The design texts, kept to check which texts come back after German and then English.
    const std::vector<TranslatableText> design = TextsOf(window);

    ExpectTranslated(window, "German", design);
    EXPECT_EQ(window.cmdScan.Caption(), "Jetzt prüfen");
    EXPECT_EQ(window.frmStatus.Caption(), "Tollenwark-Status");
    EXPECT_EQ(window.lblLastScan.Caption(), "Never") << "a value the program sets stays";
    EXPECT_EQ(gLanguages->getMessages("MSG_STOP"), "Möchten Sie die Prüfung wirklich anhalten?");
    EXPECT_EQ(gLanguages->getMessages("MSG_PAUSED"),
              "Tollenwark wurde angehalten.  Klicken Sie auf OK, um fortzufahren.");

    // The baseline is now the German state, so this checks only that the English keys change.
    ExpectTranslated(window, "English", TextsOf(window));
    const Group english = GroupItems(fileText, "English");
    // Every key English lacks must now equal its design text, which also proves that German left
    // it unchanged.
    for (std::size_t i = 0; const TranslatableText& text : TextsOf(window)) {
        if (!english.contains(platform::ToUpperText(text.key))) {
            EXPECT_EQ(text.text, design[i].text) << text.key;
        }
        ++i;
    }
    EXPECT_EQ(window.cmdScan.Caption(), "Scan Now");
    EXPECT_EQ(window.cmdWebsite.Caption(), "Visit tollenwark.example");
    EXPECT_EQ(gLanguages->getMessages("MSG_PAUSED"),
              "Tollenwark has been paused.  Click OK to resume.");
    // The switch records English as the current language.
    EXPECT_EQ(gCurrentLanguage, "English");
}

TEST_F(LanguageFileOfTheProgram, TheChooserAndTheMessagesSpeakFrench) {
    FrmLanguageForm chooser;
    ExpectTranslated(chooser, "French", TextsOf(chooser));
    EXPECT_EQ(chooser.Command3.Caption(), "Traduire ce programme");
    const Group french = GroupItems(fileText, "French");
    // Every template message key needs a French item, since at() throws otherwise. getMessages
    // must return that item with its placeholders replaced and its first letter upper-cased.
    for (const std::string& key : MessageKeys()) {
        EXPECT_EQ(gLanguages->getMessages(key), Shown(french.at(key))) << key;
    }
}
