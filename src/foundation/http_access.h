#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "forms/host.h"
#include "platform/http.h"

// The program's requests: plain GETs whose answers are read whole as text (Windows-1252 on the
// wire, like the addresses), yielding to the window loop after every piece of the body and while
// the server keeps them waiting, so a user action or a timer can run inside a request. Only a whole
// answer counts: one whose status is below 400 and whose end the server announced (a length, the
// chunked encoding, or HTTP/1.0's orderly close) and kept. An error page, a body cut where the
// connection closed, and a request that outlived its deadline give nothing.

// How long a request may take in all, however steadily the server trickles: a short answer (a
// date, a submission's reply) and a whole package or language file.
inline constexpr std::chrono::milliseconds kShortAnswerDeadline{60'000};
inline constexpr std::chrono::milliseconds kLongAnswerDeadline{600'000};

struct TextRequest {
    std::chrono::milliseconds deadline = kShortAnswerDeadline;
    // Handed "Downloaded <n> bytes." after every piece of the body but the first.
    std::function<void(const std::string&)> showProgress;
    // Asked after every piece and while waiting; true ends the request at once (the connection is
    // closed).
    std::function<bool()> abandoned;
};

// Why a request brought no whole answer, as the user is told it.
enum class AnswerFailure {
    None,
    NoConnection,  // no connection, or no reply before a time-out
    ServerError,   // an error status (TextAnswer::status)
    TooLarge,      // longer than the size cap (TextAnswer::sizeCap)
    CutShort,      // the reply began but did not end whole
    Abandoned,     // ended because TextRequest::abandoned said so
};

struct TextAnswer {
    std::string text;  // the whole answer as UTF-8; "" when there is none
    AnswerFailure failure = AnswerFailure::None;
    long status = 0;          // the reply's status; 0 when none came
    std::size_t sizeCap = 0;  // the cap a TooLarge answer passed, in bytes

    bool whole() const { return failure == AnswerFailure::None; }
};

TextAnswer GetTextAnswer(std::string_view url, const TextRequest& request);

// A request that runs on while the program does other things (its windows, other requests,
// message boxes): `done` gets the answer once the request has ended, from a timer of the window
// loop. Ending the object before then abandons the request and closes its connection.
class BackgroundTextRequest {
  public:
    BackgroundTextRequest(std::string_view url, std::chrono::milliseconds deadline,
                          std::function<void(const TextAnswer&)> done);
    ~BackgroundTextRequest();
    BackgroundTextRequest(const BackgroundTextRequest&) = delete;
    BackgroundTextRequest& operator=(const BackgroundTextRequest&) = delete;

  private:
    void Look();

    platform::HttpLimits limits_;
    platform::HttpRequestInFlight request_;
    std::function<void(const TextAnswer&)> done_;
    forms::TimerId timer_ = 0;
};

// The body of a whole answer, or "" (no connection, a failed or partial answer).
std::string HttpGetText(std::string_view url);

// Stores the answer in filePath (a Windows path); true when the whole answer was stored. A failed
// download leaves the file as it was.
bool DownloadUrlToFile(std::string_view url, std::string_view filePath);

// Tests only: the time-outs and size cap of every request (platform::HttpLimits{} until set), so
// that a test of a silent or slow server need not wait out the real time-outs; a request's own
// deadline is cut to the one given here. Returns the limits before.
platform::HttpLimits SetHttpLimitsForTests(const platform::HttpLimits& limits);
