/*
 * Turns the ways an update check can fail into the text of the user's notice, each one a localized
 * message looked up by its key. The server-error and too-large messages get the status code or the
 * size cap put in place of their placeholders.
 */
#include "update/failure_notice.h"

#include "foundation/path_text.h"
#include "localization/globals.h"

namespace {

std::string Message(std::string_view key) {
    return gLanguages->getMessages(key);
}

// The cap in whole megabytes, as the user reads sizes.
std::string Megabytes(std::size_t bytes) {
    // Integer division truncates: a cap of 1,572,864 bytes shows as 1.
    return std::to_string(bytes / (1024 * 1024));
}

}  // namespace

std::string NoticeOfFailedAnswer(const TextAnswer& answer) {
    switch (answer.failure) {
        case AnswerFailure::ServerError:
            return ReplaceAll(Message("MSG_SERVER_ERROR"), "[Status]",
                              std::to_string(answer.status));
        case AnswerFailure::TooLarge:
            return ReplaceAll(Message("MSG_TOO_LARGE"), "[Limit]", Megabytes(answer.sizeCap));
        case AnswerFailure::CutShort:
            return Message("MSG_CUT_SHORT");
        // Every other failure gets the general connection message.
        default:
            return Message("MSG_INTERNET");
    }
}

std::string NoticeOfUnusableAnswer() {
    return Message("MSG_BAD_UPDATE");
}

std::string NoticeOfEmptyingPackage() {
    return Message("MSG_EMPTYING_UPDATE");
}
