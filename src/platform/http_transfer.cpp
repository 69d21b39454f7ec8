#include "platform/http_transfer.h"

#include <curl/curl.h>

#include <memory>

#include "platform/http_address.h"
#include "platform/http_engine_transfer.h"

namespace platform {
namespace {

struct EasyHandleDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct HeaderListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using EasyHandle = std::unique_ptr<CURL, EasyHandleDeleter>;
using HeaderList = std::unique_ptr<curl_slist, HeaderListDeleter>;

HeaderList NoCacheHeaders() {
    curl_slist* list = curl_slist_append(nullptr, "Pragma: no-cache");
    return HeaderList(curl_slist_append(list, "Cache-Control: no-cache"));
}

HttpError ErrorOf(CURLcode code, bool overCap) {
    switch (code) {
        case CURLE_OK:
            return HttpError::None;
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT:
            return HttpError::BadAddress;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_CONNECT:
            return HttpError::ConnectFailed;
        case CURLE_OPERATION_TIMEDOUT:
            return HttpError::TimedOut;
        case CURLE_FILESIZE_EXCEEDED:
            return HttpError::TooLarge;
        default:
            return overCap ? HttpError::TooLarge : HttpError::TransferFailed;
    }
}

class Transfer {
  public:
    Transfer(const HttpBodySink& sink, const HttpListener& listener, const HttpLimits& limits)
        : sink_(sink), listener_(listener), limits_(limits) {}

    HttpTransferOutcome Run(std::string_view url) {
        if (!easy_ || !headers_) {
            return {HttpError::TransferFailed, "libcurl could not be started", 0};
        }
        Configure(EscapeAddressForRequestLine(url));
        HttpEngineTransfer transfer(easy_.get(), limits_);
        return Drive(transfer);
    }

  private:
    enum class Handout { Nothing, Some, Stopped };

    void Configure(const std::string& address) {
        CURL* easy = easy_.get();
        curl_easy_setopt(easy, CURLOPT_URL, address.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
        curl_easy_setopt(easy, CURLOPT_PATH_AS_IS, 1L);  // the address goes out as written
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "Mozilla");
        curl_easy_setopt(easy, CURLOPT_PROXY, "");  // direct, whatever the environment says
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers_.get());
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                         static_cast<long>(limits_.connectTimeout.count()));
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                         static_cast<curl_off_t>(limits_.maxBodyBytes));
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText_);
    }

    // Hands out the pieces as the engine brings them, and waits in between. The engine ends the
    // transfer by its own time-outs, whether this request is looking or a handler it called runs.
    HttpTransferOutcome Drive(HttpEngineTransfer& transfer) {
        for (;;) {
            const Handout handout = HandOutPieces(transfer.arrivals(), false);
            if (handout == Handout::Stopped) {
                return stop_;
            }
            if (transfer.arrivals().finished) {
                return HandOutRestThen(transfer.arrivals());
            }
            if (handout == Handout::Nothing && listener_.onWait &&
                listener_.onWait() == HttpFlow::Abort) {
                return {HttpError::Aborted, "aborted while waiting", StatusSoFar()};
            }
            Wait(transfer);
        }
    }

    // In the caller's event loop where it has one (so a silent server costs no processor time),
    // else in the engine's own poll, a tick at a time.
    void Wait(const HttpEngineTransfer& transfer) {
        if (transfer.HasNews()) {
            return;
        }
        const auto news = [&transfer] { return transfer.HasNews(); };
        if (listener_.waitForNews && listener_.waitForNews(news, limits_.deadline)) {
            return;
        }
        DriveHttpEngine(kHttpWaitTick);
    }

    HttpTransferOutcome FinishedOutcome(const HttpArrivals& arrivals) const {
        const HttpError error = ErrorOf(arrivals.code, arrivals.overCap);
        const std::string detail =
            arrivals.stopReason.empty() ? DetailOf(arrivals.code, error) : arrivals.stopReason;
        return {error, detail, StatusSoFar(), Delimited(arrivals.chunked)};
    }

    bool Delimited(bool chunked) const {
        curl_off_t length = -1;
        long version = CURL_HTTP_VERSION_NONE;
        curl_easy_getinfo(easy_.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        curl_easy_getinfo(easy_.get(), CURLINFO_HTTP_VERSION, &version);
        // An HTTP/1.0 reply without a length ends where the server closes the connection, as that
        // protocol says; libcurl tells a reset connection from an orderly close by an error.
        return length >= 0 || chunked || version == CURL_HTTP_VERSION_1_0 ||
               version >= CURL_HTTP_VERSION_2_0;
    }

    // The short last piece, and whatever came before a failure, belong to the body too.
    HttpTransferOutcome HandOutRestThen(HttpArrivals& arrivals) {
        const HttpTransferOutcome outcome = FinishedOutcome(arrivals);
        return HandOutPieces(arrivals, true) == Handout::Stopped ? stop_ : outcome;
    }

    // Passes every whole piece waiting to the sink and the listener; with `withShortLast`, the
    // rest as well. The pieces are taken out first: the listener may run the window loop, in
    // which the engine goes on adding to what is pending.
    Handout HandOutPieces(HttpArrivals& arrivals, bool withShortLast) {
        const std::size_t ready =
            withShortLast ? arrivals.pending.size()
                          : arrivals.pending.size() - arrivals.pending.size() % kHttpPieceSize;
        if (ready == 0) {
            return Handout::Nothing;
        }
        const std::string taken = arrivals.pending.substr(0, ready);
        arrivals.pending.erase(0, ready);
        for (std::size_t offset = 0; offset < taken.size(); offset += kHttpPieceSize) {
            const auto piece = std::string_view(taken).substr(offset, kHttpPieceSize);
            if (!sink_(piece)) {
                stop_ = {HttpError::WriteFailed, "the body could not be stored", StatusSoFar()};
                return Handout::Stopped;
            }
            if (listener_.onPiece && listener_.onPiece(piece) == HttpFlow::Abort) {
                stop_ = {HttpError::Aborted, "aborted while reading", StatusSoFar()};
                return Handout::Stopped;
            }
        }
        return Handout::Some;
    }

    long StatusSoFar() const {
        long status = 0;
        curl_easy_getinfo(easy_.get(), CURLINFO_RESPONSE_CODE, &status);
        return status;
    }

    std::string DetailOf(CURLcode code, HttpError error) const {
        if (error == HttpError::None) {
            return {};
        }
        if (error == HttpError::TooLarge) {
            return "the body is larger than " + std::to_string(limits_.maxBodyBytes) + " bytes";
        }
        return errorText_[0] != '\0' ? errorText_ : curl_easy_strerror(code);
    }

    const HttpBodySink& sink_;
    const HttpListener& listener_;
    const HttpLimits& limits_;
    EasyHandle easy_{curl_easy_init()};
    HeaderList headers_ = NoCacheHeaders();
    HttpTransferOutcome stop_;
    char errorText_[CURL_ERROR_SIZE] = {};
};

}  // namespace

HttpTransferOutcome RunHttpTransfer(std::string_view url, const HttpBodySink& sink,
                                    const HttpListener& listener, const HttpLimits& limits) {
    return Transfer(sink, listener, limits).Run(url);
}

}  // namespace platform
