/*
 * Tests the message table of clsLanguages: keys are looked up without regard to letter case, texts
 * come back with their first character upper-cased and bracketed placeholders kept, the first
 * registration of a key is kept, and texts past the last slot are dropped. Each test builds its
 * own object and loads the built-in texts where it needs them. The last test checks that the
 * global object starts out empty.
 */
#include <gtest/gtest.h>

#include <string>

#include "localization/cls_languages.h"
#include "localization/globals.h"

namespace {

// Gives distinct keys MSG_EXTRA1, MSG_EXTRA2 and so on, so filling the free slots never repeats a
// key, which would be ignored.
std::string KeyNumber(int n) {
    return "MSG_EXTRA" + std::to_string(n);
}

}  // namespace

TEST(MessageTable, LooksUpKeysWithoutLetterCase) {
    clsLanguages languages;
    languages.LoadDefaultMessages();
    EXPECT_EQ(languages.getMessages("msg_stop"), "Are you sure you want to stop the scan?");
    EXPECT_EQ(languages.getMessages("MSG_STOP"), languages.getMessages("Msg_Stop"));
    // Only the key spelled NOTSELECED holds a text. NOTSELECTED is unknown and yields an empty
    // string, as an unknown or empty key does.
    EXPECT_EQ(languages.getMessages("MSG_NOTSELECED"), "Not Selected");
    EXPECT_EQ(languages.getMessages("MSG_NOTSELECTED"), "");
    EXPECT_EQ(languages.getMessages("MSG_TITLELANGUAGE"), "Language Selection");
    EXPECT_EQ(languages.getMessages(""), "");
}

TEST(MessageTable, UpperCasesTheFirstCharacterAndKeepsPlaceholders) {
    clsLanguages languages;
    languages.LoadDefaultMessages();
    EXPECT_EQ(languages.getMessages("MSG_COMPLETE"), "Complete");
    EXPECT_EQ(languages.getMessages("MSG_RESULTS_THANK"), "Submitted.  Thank you!");
    EXPECT_EQ(languages.getMessages("MSG_ERROR_STOPPED").rfind("Could not be stopped.", 0), 0u);
    EXPECT_EQ(languages.getMessages("MSG_PAUSED"),
              "[ProgramName] has been paused.  Click OK to resume.");
    // A first character with no upper case, here "]", is left as it is.
    EXPECT_EQ(languages.getMessages("MSG_FOUND2"),
              "] using you system memory. Click YES to stop [");
    EXPECT_EQ(languages.getMessages("MSG_CAPTION"), "[ProgramName] by [CompanyName]");
}

TEST(MessageTable, FirstRegistrationOfAKeyWins) {
    clsLanguages languages;
    languages.setMessage("MSG_A", "first");
    languages.setMessage("msg_a", "second");
    // "first" was stored, and it comes back upper-cased as "First".
    EXPECT_EQ(languages.getMessages("MSG_A"), "First");
}

TEST(MessageTable, HoldsSeventyFourBuiltInTextsInTwoHundredAndOneSlots) {
    clsLanguages languages;
    languages.LoadDefaultMessages();
    // 201 slots less 74 built-in texts leaves 127 free. The loop registers 128, so the last one
    // overflows.
    const int freeSlots = 201 - 74;
    for (int n = 1; n <= freeSlots + 1; ++n) {
        languages.setMessage(KeyNumber(n), "text " + std::to_string(n));
    }
    EXPECT_EQ(languages.getMessages(KeyNumber(freeSlots)), "Text 127");
    EXPECT_EQ(languages.getMessages(KeyNumber(freeSlots + 1)), "");  // the 202nd is dropped
    EXPECT_EQ(languages.getMessages("MSG_THANK1"), "Thank you for using [ProgramName]!");
}

TEST(MessageTable, AFreshObjectKnowsNoText) {
    // Resetting before and after keeps the global object from reaching other tests.
    ResetLocalizationGlobals();
    EXPECT_EQ(gLanguages, nullptr);
    gLanguages = std::make_unique<clsLanguages>();
    EXPECT_EQ(gLanguages->getMessages("MSG_STOP"), "");
    ResetLocalizationGlobals();
}
