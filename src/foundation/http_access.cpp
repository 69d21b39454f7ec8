#include "foundation/http_access.h"

#include <algorithm>
#include <utility>

#include "forms/host.h"
#include "platform/http_engine.h"
#include "platform/machine.h"
#include "platform/text_encoding.h"

namespace {

platform::HttpLimits& RequestLimits() {
    static platform::HttpLimits limits;
    return limits;
}

platform::HttpLimits LimitsWithin(std::chrono::milliseconds deadline) {
    platform::HttpLimits limits = RequestLimits();
    limits.deadline = std::min(limits.deadline, deadline);
    return limits;
}

// Addresses carry 8-bit text like the bodies do: the codec's names in "data=" go out as their
// Windows-1252 bytes.
std::string AddressBytes(std::string_view url) {
    return platform::Utf8ToWindows1252(url);
}

// After each piece: the progress from the second piece on, then a turn of the window loop. While
// no byte comes (a slow connect, a stalled server) the window loop runs too, so that the windows
// repaint and their timers tick for as long as the request waits. A request the caller abandoned
// during either turn ends there.
platform::HttpListener YieldingListener(const TextRequest& request) {
    const auto flow = [&request] {
        return request.abandoned && request.abandoned() ? platform::HttpFlow::Abort
                                                        : platform::HttpFlow::Continue;
    };
    platform::HttpListener listener;
    listener.onPiece = [&request, flow, pieces = 0,
                        received = std::size_t{0}](std::string_view piece) mutable {
        received += piece.size();
        if (++pieces > 1 && request.showProgress) {
            request.showProgress("Downloaded " + std::to_string(received) + " bytes.");
        }
        forms::DoEvents();
        return flow();
    };
    listener.onWait = [flow] {
        forms::DoEvents();
        return flow();
    };
    // Between yields the window loop sleeps until the request has news, the time is up or the
    // caller abandons the request (a Cancel pressed while it sleeps).
    listener.waitForNews = [](const std::function<bool()>& news, std::chrono::milliseconds limit) {
        return forms::CurrentHost().WaitForSockets({}, {}, limit, news);
    };
    listener.abandoned = request.abandoned;
    return listener;
}

AnswerFailure FailureOf(const platform::HttpResult& result) {
    using platform::HttpError;
    switch (result.error) {
        case HttpError::None:
            break;
        case HttpError::Aborted:
            return AnswerFailure::Abandoned;
        case HttpError::TooLarge:
            return AnswerFailure::TooLarge;
        case HttpError::BadAddress:
        case HttpError::ConnectFailed:
            return AnswerFailure::NoConnection;
        default:
            return result.status == 0 ? AnswerFailure::NoConnection : AnswerFailure::CutShort;
    }
    if (result.status >= 400) {
        return AnswerFailure::ServerError;
    }
    return result.delimited ? AnswerFailure::None : AnswerFailure::CutShort;
}

TextAnswer AnswerOf(const platform::HttpResult& result, const platform::HttpLimits& limits) {
    TextAnswer answer;
    answer.failure = FailureOf(result);
    answer.status = result.status;
    answer.sizeCap = limits.maxBodyBytes;
    if (answer.whole()) {
        answer.text = platform::Windows1252ToUtf8(result.body);
    }
    return answer;
}

}  // namespace

TextAnswer GetTextAnswer(std::string_view url, const TextRequest& request) {
    const platform::HttpLimits limits = LimitsWithin(request.deadline);
    return AnswerOf(platform::HttpGet(AddressBytes(url), YieldingListener(request), limits),
                    limits);
}

// The timer also moves the transfers where the window loop does not watch their sockets.
BackgroundTextRequest::BackgroundTextRequest(std::string_view url,
                                             std::chrono::milliseconds deadline,
                                             std::function<void(const TextAnswer&)> done)
    : limits_(LimitsWithin(deadline)),
      request_(AddressBytes(url), limits_),
      done_(std::move(done)),
      timer_(forms::CurrentHost().StartTimer(static_cast<int>(platform::kHttpWaitTick.count()),
                                             [this] { Look(); })) {}

BackgroundTextRequest::~BackgroundTextRequest() {
    forms::CurrentHost().StopTimer(timer_);
}

// `done` may end this object: nothing of it is touched after the call.
void BackgroundTextRequest::Look() {
    platform::DriveHttpEngine(std::chrono::milliseconds(0));
    if (!request_.Finished()) {
        return;
    }
    forms::CurrentHost().StopTimer(timer_);
    const TextAnswer answer = AnswerOf(request_.Result(), limits_);
    const auto done = std::move(done_);
    done(answer);
}

std::string HttpGetText(std::string_view url) {
    return GetTextAnswer(url, {}).text;
}

bool DownloadUrlToFile(std::string_view url, std::string_view filePath) {
    const auto target = platform::CurrentMachine().paths().ToHost(filePath);
    const TextRequest request{kLongAnswerDeadline, {}, {}};
    return target &&
           platform::DownloadUrlToHostFile(AddressBytes(url), *target, YieldingListener(request),
                                           LimitsWithin(request.deadline))
               .succeeded();
}

platform::HttpLimits SetHttpLimitsForTests(const platform::HttpLimits& limits) {
    return std::exchange(RequestLimits(), limits);
}
