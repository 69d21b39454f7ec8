/*
 * Builds the language file's download address and checks a downloaded file before it may replace
 * the old one.
 */
#include "ui/language_download.h"

#include <cstdlib>

#include "localization/language_file.h"
#include "platform/text_case.h"

std::string LanguageServerAddress() {
    const char* overridden = std::getenv("TOLLENWARK_LANGUAGE_SERVER");
    std::string address = overridden != nullptr && *overridden != '\0'
                              ? overridden
                              : std::string(kLanguageServerHost);
    while (!address.empty() && address.back() == '/') {
        address.pop_back();
    }
    return address;
}

std::string LanguageFileAddress(int programId) {
    return LanguageServerAddress() + "/Languages/" + std::to_string(programId) + "/" +
           std::string(kLanguageFileName);
}

std::optional<std::string> LanguageFileFromDownload(std::string_view answer,
                                                    std::string_view oldFileText) {
    // The answer counts only if it has the translation items tag in any case, is a whole language
    // file and has an English group; anything else, such as an error page, gives nullopt.
    if (platform::FindIgnoringCase(answer, "<TRANSLATION_ITEMS>") == std::string_view::npos ||
        !IsWholeLanguageFile(answer) || !LanguageGroupItems(answer, "English")) {
        return std::nullopt;
    }
    // The tag search has already found a '<', so this find succeeds; anything before it is
    // dropped, and groups of the old file that the answer lacks are appended.
    const std::size_t firstTag = answer.find('<');
    return WithMissingLanguageGroups(answer.substr(firstTag), oldFileText) + "\r\n";
}
