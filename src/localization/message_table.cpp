#include <utility>

#include "localization/cls_languages.h"
#include "platform/text_case.h"

namespace {

// The built-in English texts, in registration order. Language files use the same keys, spelled
// exactly so (including "MSG_NOTSELECED").
constexpr std::pair<const char*, const char*> kDefaultMessages[] = {
    {"MSG_THANK1", "Thank you for using [ProgramName]!"},
    {"MSG_THANK2",
     "Because this is the first time you have used [ProgramName] we recommend running Live Update "
     "now to download the most recent adware and spyware definitions."},
    {"MSG_THANK3", "Would you like to run Live Update now?"},
    {"MSG_THANK4", "Update Now?"},
    {"MSG_MISSING",
     "Definition files are missing or they have been corrupted. Please run Live Update."},
    {"MSG_PAUSED", "[ProgramName] has been paused.  Click OK to resume."},
    {"MSG_SURE", "Are you sure?"},
    {"MSG_EXCLUDE1", "No exclusion file exists yet."},
    {"MSG_EXCLUDE2", "No Exclusion File"},
    {"MSG_INTERNET", "Definitions could not be downloaded. Please check your internet connection."},
    {"MSG_ANON1", "By sending anonymous data you can help us identify new spyware more quickly."},
    {"MSG_ANON2",
     "No personal information is collected, the only information sent is executable names that are "
     "currently loaded into memory."},
    {"MSG_ANON3", "Do you really want to turn off anonymous data collection?"},
    {"MSG_ANON4", "Really turn off anonymous data collection?"},
    {"MSG_SORRY", "Sorry, there are no entries to be excluded."},
    {"MSG_SORRY2", "Sorry, there are no entries to be deleted."},
    {"MSG_EXC_SURE1", "Are you sure you want to exclude the selected files?"},
    {"MSG_EXC_SURE2", "Excluded files will not show up as Adware/Spyware on future scans."},
    {"MSG_EXC_SURE3", "You can edit the list of excluded files through the Quarantine menu."},
    {"MSG_EXC_SURE4", "Really Exclude?"},
    {"MSG_DATE", "Please select the date that you want to scan."},
    {"MSG_STOP", "Are you sure you want to stop the scan?"},
    {"MSG_SELECTED",
     "No entries are selected.  You must check the box next to at least one item in the list."},
    {"MSG_CONFIRM1", "Are you sure you want to delete the selected files?"},
    {"MSG_CONFIRM2",
     "Deleted files will be backed up in the following folder in case you need to recover them:"},
    {"MSG_CONFIRM3",
     "In addition, a System Restore Point will be created using Windows System Restore, accessible "
     "through:"},
    {"MSG_CONFIRM4", "Start > Programs > Accessories > System Tools > System Restore"},
    {"MSG_ERROR_STOPPED",
     "could not be stopped.  You should try again after saving your work and closing any open "
     "applications."},
    {"MSG_FOUND1", "[ProgramName] has found ["},
    {"MSG_FOUND2", "] using you system memory. Click YES to stop ["},
    {"MSG_FOUND3", "] from using your system memory. Otherwise click No."},
    {"MSG_CLOSING",
     "Closing [ProgramName] may leave your system vulnerable to malicious programs. Are you sure "
     "you want to exit?"},
    {"MSG_REALLY", "Really Delete?"},
    {"MSG_REMOVING", "Removing : 0% Completed."},
    {"MSG_REMOVING2", "Removing"},
    {"MSG_COMPLETED", "Completed."},
    {"MSG_MISSINGFILES", "Files Missing, Run Live Update"},
    {"MSG_NOCOMPANY", "No Company name available for"},
    {"MSG_DOWNLOADING", "Connecting to server/downloading....."},
    {"MSG_CONNECTING", "Connecting to server....."},
    {"MSG_CHECKING", "Checking for Definitions....."},
    {"MSG_CONNECTING2", "Connecting to the Server."},
    {"MSG_SENDING", "Sending and receiving data, please wait."},
    {"MSG_SENT", "Successfully sent the request."},
    {"MSG_RECEIVING", "Receiving a response from the Server."},
    {"MSG_SCAN_CANCELLED", "Scanning was cancelled."},
    {"MSG_SCAN_COMPLETED", "Scanning complete."},
    {"MSG_RESULTS", "Results:"},
    {"MSG_RESULTS_THANK", "submitted.  Thank you!"},
    {"MSG_PROBLEM", "There was a problem submitting"},
    {"MSG_PROBLEM2", "Please make sure you are connected to the internet, or try again later."},
    {"MSG_UPDATED_DEFS", "Your [ProgramName] definitions have been updated!"},
    {"MSG_RECENT_DEFS", "You are using the most recent [ProgramName] definitions."},
    {"MSG_WEBSITE", "Visit [Website]"},
    {"MSG_CAPTION", "[ProgramName] by [CompanyName]"},
    {"MSG_CAPTION2", "Welcome to [ProgramName]"},
    {"MSG_COOKIES", "Inspecting Cookies"},
    {"MSG_COOKIES_FINISHED", "Finished Inpecting Cookies"},
    {"MSG_MEMORY", "Inspecting memory"},
    {"MSG_NOTSELECED", "Not Selected"},
    {"MSG_REGISTRY", "Scanning registry"},
    {"MSG_SPYWARE", "Scanning known Spyware/Adware"},
    {"MSG_INFORMATION", "Gathering information..."},
    {"MSG_RESTOREPOINT", "Creating Restore Point..."},
    {"MSG_COMPLETE", "complete"},
    // The language chooser's title and its download's confirmation: without texts of their own
    // the title would be empty and the confirmation an empty box, and a language file can only
    // translate keys the table holds.
    {"MSG_TITLELANGUAGE", "Language Selection"},
    {"MSG_DOWNLOADED", "The newest language file has been downloaded."},
    // A live update that found no room for the new definitions, and a language file's download
    // that brought no whole file: each failure is told as what it is.
    {"MSG_DISK_FULL",
     "The new definitions could not be saved: the disk is full. Your definitions were kept as "
     "they were. Free some space and run Live Update again."},
    {"MSG_LANGUAGE_FAILED",
     "The language file could not be downloaded. The language file you have was kept."},
    // A live update that failed says why: the server's error, a reply too large or cut short, an
    // answer that is no update, or a package that would empty a kind of definitions. "[Status]"
    // and "[Limit]" are filled in when the notice is shown.
    {"MSG_SERVER_ERROR",
     "The definitions server answered with an error (status [Status]). Your definitions were kept "
     "as they were. Please try again later."},
    {"MSG_TOO_LARGE",
     "The definitions update is larger than [Limit] MB and was refused. Your definitions were kept "
     "as they were."},
    {"MSG_CUT_SHORT",
     "The definitions download was cut short. Your definitions were kept as they were. Please run "
     "Live Update again."},
    {"MSG_BAD_UPDATE",
     "The definitions server did not send a usable update. Your definitions were kept as they "
     "were."},
    {"MSG_EMPTYING_UPDATE",
     "The update would have left a kind of definitions empty and was refused. Your definitions "
     "were kept as they were."},
};

}  // namespace

void clsLanguages::setMessage(std::string_view strName, std::string_view strMessage) {
    for (auto& slot : messageSlots_) {
        if (!slot.Used) {
            slot = {std::string(strName), std::string(strMessage), true};
            return;
        }
    }
}

const MessageSlot* clsLanguages::FindMessageSlot(std::string_view strName) const {
    // The used slots always form one run from the start, so the first free slot ends the search.
    for (const auto& slot : messageSlots_) {
        if (!slot.Used) {
            return nullptr;
        }
        if (platform::EqualsIgnoringCase(slot.Name, strName)) {
            return &slot;
        }
    }
    return nullptr;
}

std::string clsLanguages::getMessages(std::string_view strName) const {
    const MessageSlot* slot = FindMessageSlot(strName);
    return slot ? platform::UpperCaseFirstCharacter(slot->Message) : std::string();
}

void clsLanguages::LoadDefaultMessages() {
    for (const auto& [name, message] : kDefaultMessages) {
        setMessage(name, message);
    }
}
