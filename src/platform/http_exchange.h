#pragma once

#include <curl/curl.h>

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/http.h"
#include "platform/http_engine_transfer.h"
#include "platform/http_transfer.h"

// The program's GET of one address as one transfer of the engine (http_engine.h): sent at
// construction, ended (its connection closed) at destruction.
namespace platform {

class HttpExchange {
  public:
    // `abandoned` (when given) says whether the caller has given the request up: see
    // HttpEngineTransfer.
    HttpExchange(std::string_view url, const HttpLimits& limits,
                 std::function<bool()> abandoned = nullptr);
    HttpExchange(const HttpExchange&) = delete;
    HttpExchange& operator=(const HttpExchange&) = delete;

    // Whether libcurl could start the request; one that could not has ended with its failure.
    bool started() const { return transfer_.has_value(); }
    bool finished() const { return !started() || transfer_->arrivals().finished; }
    // Whether the request has something to take: a whole piece, or the end.
    bool HasNews() const { return !started() || transfer_->HasNews(); }
    // Bytes that came and have not been taken; empty when the request did not start.
    std::string& pending();

    // How it ended, once finished.
    HttpTransferOutcome Outcome() const;
    long StatusSoFar() const;

  private:
    struct EasyHandleDeleter {
        void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
    };
    struct HeaderListDeleter {
        void operator()(curl_slist* list) const { curl_slist_free_all(list); }
    };

    void Configure(std::string_view url);
    bool Delimited() const;

    HttpLimits limits_;
    std::unique_ptr<CURL, EasyHandleDeleter> easy_;
    std::unique_ptr<curl_slist, HeaderListDeleter> headers_;
    std::string address_;
    std::string notStarted_;
    char errorText_[CURL_ERROR_SIZE] = {};
    std::optional<HttpEngineTransfer> transfer_;  // last: ended before the handle goes
};

}  // namespace platform
