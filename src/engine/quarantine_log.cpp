/*
 * Builds quarantine log entries and appends them to the log in the quarantine folder. Each entry
 * is a list of lines that is joined and written in one append, and nothing is written while
 * gLogRemovals is off. A failed append does not stop the removal: the first error is kept in
 * gLogFailure until TellQuarantineLogFailure reports it once and clears it. Every entry is stamped
 * through DateTimeText with the host's clock.
 */
#include "engine/quarantine_log.h"

#include <utility>

#include "engine/globals.h"
#include "forms/host.h"
#include "forms/message_box.h"
#include "foundation/globals.h"
#include "foundation/program_folder.h"
#include "platform/file_errors.h"
#include "platform/held_entry.h"
#include "platform/machine.h"
#include "platform/text_lines.h"

namespace {

// Only the first failure since the last report is kept; later failures never overwrite it, so the
// message gives the earliest reason.
long gLogFailure = platform::ERROR_SUCCESS;

// One append for the whole entry, so that a failing write cannot leave half an entry behind.
void AppendEntry(const std::vector<std::string>& lines) {
    if (!gLogRemovals) {
        return;
    }
    std::string text = platform::JoinTextLines(lines);
    text.resize(text.size() - 2);  // the writer adds the last line end itself
    const long written = platform::CurrentMachine().files().AppendLine(QuarantineLogPath(), text);
    // Success never clears a stored failure, so one lost entry is still reported even when later
    // appends work.
    if (written != platform::ERROR_SUCCESS && gLogFailure == platform::ERROR_SUCCESS) {
        gLogFailure = written;
    }
}

std::string Now() {
    return DateTimeText(forms::CurrentHost().Now());
}

}  // namespace

std::string QuarantineFolder() {
    return ProgramFolderFile("quarantine");
}

std::string_view QuarantineLogName() {
    return "QuarantineLog.txt";
}

std::string QuarantineLogPath() {
    // Joined with a backslash, as a path on the Windows side rather than a host path.
    return QuarantineFolder() + "\\" + std::string(QuarantineLogName());
}

void TellQuarantineLogFailure() {
    // Taking and clearing the failure in one step means each failure is told once, and the next
    // removal starts with no failure.
    const long failure = std::exchange(gLogFailure, platform::ERROR_SUCCESS);
    if (failure == platform::ERROR_SUCCESS) {
        return;
    }
    // Access denied and a bad file type give the same text, since both come from something that is
    // not a writable file standing under the log's name.
    const std::string reason =
        failure == platform::ERROR_ACCESS_DENIED || failure == platform::ERROR_BAD_FILE_TYPE
            ? "Something that is not a writable file stands under its name."
        : failure == platform::ERROR_DISK_FULL ? "The disk is full."
                                               : "Error " + std::to_string(failure) + ".";
    forms::MsgBox(gProgramName + " could not write the quarantine log " + QuarantineLogPath() +
                      ", so it does not name everything this removal took; the copies are in "
                      "the quarantine folder. " +
                      reason,
                  forms::MsgBoxExclamation, gProgramName);
}

std::string DateTimeText(const platform::DateTime& when) {
    return platform::FormatShortDate(when) + " " + platform::FormatLongTime(when);
}

std::vector<std::string> QuarantinedFileEntry(std::string_view when, std::string_view name,
                                              std::string_view path) {
    // The first line holds the copy's name in the quarantine and the second the original path, so
    // the caller passes the copy name and the path in that order.
    return {std::string(when) + " - File: " + std::string(name),
            " - Location: " + std::string(path), "", ""};
}

std::vector<std::string> QuarantinedRegistryEntry(std::string_view when, std::string_view keyText,
                                                  std::string_view valueText) {
    return {std::string(when) + " - Key: " + std::string(keyText),
            "Value: " + std::string(valueText), "", ""};
}

void LogQuarantinedFile(std::string_view path, std::string_view name) {
    AppendEntry(QuarantinedFileEntry(Now(), name, path));
}

void LogQuarantinedRegistryItem(std::string_view keyText, std::string_view valueText) {
    AppendEntry(QuarantinedRegistryEntry(Now(), keyText, valueText));
}
