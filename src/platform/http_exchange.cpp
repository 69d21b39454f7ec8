/*
 * Builds one libcurl easy handle for a GET, with its no-cache header list, and hands it to the
 * engine as a transfer; afterwards it turns what the transfer recorded into the request's outcome.
 * Construction creates the handle and headers, sets every option, and only then emplaces the
 * transfer, which starts it. Outcome maps the final libcurl code to an HttpError, picks one detail
 * text, and adds the status and whether the body's end was marked.
 */
#include "platform/http_exchange.h"

#include "platform/http_address.h"

namespace platform {
namespace {

// An unlisted code counts as TooLarge when the body went over its cap, whichever code libcurl
// ended with; otherwise it is a plain TransferFailed.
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
        case CURLE_ABORTED_BY_CALLBACK:
            return HttpError::Aborted;
        default:
            return overCap ? HttpError::TooLarge : HttpError::TransferFailed;
    }
}

}  // namespace

HttpExchange::HttpExchange(std::string_view url, const HttpLimits& limits,
                           std::function<bool()> abandoned)
    : limits_(limits),
      easy_(curl_easy_init()),
      headers_(curl_slist_append(nullptr, "Pragma: no-cache")) {
    // If the handle or either header cannot be made, transfer_ stays empty: started() is false,
    // and Outcome reports notStarted_ with status 0.
    if (!easy_ || !headers_ ||
        curl_slist_append(headers_.get(), "Cache-Control: no-cache") == nullptr) {
        notStarted_ = "libcurl could not be started";
        return;
    }
    // Options must be set before the transfer exists, since its construction adds the handle to
    // the engine.
    Configure(url);
    transfer_.emplace(easy_.get(), limits_, std::move(abandoned));
}

void HttpExchange::Configure(std::string_view url) {
    address_ = EscapeAddressForRequestLine(url);
    CURL* easy = easy_.get();
    curl_easy_setopt(easy, CURLOPT_URL, address_.c_str());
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
    // libcurl writes its message into errorText_, which Outcome reads after the transfer ends; the
    // member lives as long as the handle.
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText_);
}

std::string& HttpExchange::pending() {
    // Every request that did not start hands out this one shared empty string.
    static std::string nothing;
    return started() ? transfer_->arrivals().pending : nothing;
}

HttpTransferOutcome HttpExchange::Outcome() const {
    if (!started()) {
        return {HttpError::TransferFailed, notStarted_, 0};
    }
    const HttpArrivals& arrivals = transfer_->arrivals();
    const HttpError error = ErrorOf(arrivals.code, arrivals.overCap);
    std::string detail;
    // A reason set by the engine, such as the stall time-out, wins over libcurl's own text.
    if (!arrivals.stopReason.empty()) {
        detail = arrivals.stopReason;
    } else if (error == HttpError::TooLarge) {
        detail = "the body is larger than " + std::to_string(limits_.maxBodyBytes) + " bytes";
    } else if (error != HttpError::None) {
        detail = errorText_[0] != '\0' ? errorText_ : curl_easy_strerror(arrivals.code);
    }
    return {error, detail, StatusSoFar(), Delimited()};
}

long HttpExchange::StatusSoFar() const {
    long status = 0;
    if (easy_) {
        curl_easy_getinfo(easy_.get(), CURLINFO_RESPONSE_CODE, &status);
    }
    return status;
}

// Called only for a started request, since easy_ is not checked here. For example, a
// Content-Length of 500 counts as delimited, while an HTTP/1.1 reply with no length that is not
// chunked does not.
bool HttpExchange::Delimited() const {
    curl_off_t length = -1;
    long version = CURL_HTTP_VERSION_NONE;
    curl_easy_getinfo(easy_.get(), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    curl_easy_getinfo(easy_.get(), CURLINFO_HTTP_VERSION, &version);
    // An HTTP/1.0 reply without a length ends where the server closes the connection, as that
    // protocol says; libcurl tells a reset connection from an orderly close by an error.
    return length >= 0 || transfer_->arrivals().chunked || version == CURL_HTTP_VERSION_1_0 ||
           version >= CURL_HTTP_VERSION_2_0;
}

}  // namespace platform
