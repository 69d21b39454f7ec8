#pragma once

#include <curl/curl.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

#include "platform/http.h"

// A transfer as the engine (http_engine.h) runs it: added at construction, taken out (its
// connection closed) at destruction, whatever state it is in.
namespace platform {

// What has come of a transfer so far. The engine fills it from inside libcurl's calls; the request
// that owns the transfer reads it between them.
struct HttpArrivals {
    std::string pending;  // bytes not yet taken by the request
    std::size_t total = 0;
    std::size_t cap = 0;
    bool overCap = false;
    bool chunked = false;  // the final reply comes in the chunked encoding
    bool finished = false;
    CURLcode code = CURLE_OK;  // why it finished
    std::string stopReason;    // set when the engine ended it (the stall time-out)
};

class HttpEngineTransfer {
  public:
    // `easy` is configured but for the engine's own options; it stays the caller's. `abandoned`
    // (when given) is asked each time the event loop is about to sleep (HttpEngineIdle): once it
    // holds, the transfer ends there, its connection closed, whichever wait holds the loop.
    HttpEngineTransfer(CURL* easy, const HttpLimits& limits,
                       std::function<bool()> abandoned = nullptr);
    ~HttpEngineTransfer();
    HttpEngineTransfer(const HttpEngineTransfer&) = delete;
    HttpEngineTransfer& operator=(const HttpEngineTransfer&) = delete;

    HttpArrivals& arrivals() { return arrivals_; }
    const HttpArrivals& arrivals() const { return arrivals_; }
    // Whether the request has something to take: a whole piece, or the end.
    bool HasNews() const {
        return arrivals_.finished || arrivals_.pending.size() >= kHttpPieceSize;
    }

    // libcurl's and the engine's bookkeeping; not for the request.
    void Arrived(const char* data, std::size_t length);
    void Finish(CURLcode code, std::string reason = {});
    bool Abandoned() const { return abandoned_ && abandoned_(); }
    std::chrono::steady_clock::time_point StallDue() const { return lastArrival_ + stallTimeout_; }

  private:
    CURL* easy_;
    std::function<bool()> abandoned_;
    HttpArrivals arrivals_;
    std::chrono::milliseconds stallTimeout_;
    std::chrono::steady_clock::time_point lastArrival_;
    bool added_ = false;
};

}  // namespace platform
