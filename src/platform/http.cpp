/*
 * Offers two ways to run a GET: HttpGet blocks through RunHttpTransfer and gathers every piece
 * into the result body, while HttpRequestInFlight owns an HttpExchange that the engine drives in
 * the window loop, and is read once it has finished.
 */
#include "platform/http.h"

#include "platform/http_exchange.h"
#include "platform/http_transfer.h"

namespace platform {

HttpResult HttpGet(std::string_view url, const HttpListener& listener, const HttpLimits& limits) {
    HttpResult result;
    // Returning true keeps the transfer going; pieces are appended in arrival order, so a failed
    // request keeps what came before the failure.
    const auto keepPiece = [&result](std::string_view piece) {
        result.body.append(piece);
        return true;
    };
    HttpTransferOutcome outcome = RunHttpTransfer(url, keepPiece, listener, limits);
    result.error = outcome.error;
    result.detail = std::move(outcome.detail);
    result.status = outcome.status;
    result.delimited = outcome.delimited;
    return result;
}

HttpRequestInFlight::HttpRequestInFlight(std::string_view url, const HttpLimits& limits)
    : exchange_(std::make_unique<HttpExchange>(url, limits)) {}

// Defined here, where HttpExchange is a complete type, as unique_ptr's deleter requires.
HttpRequestInFlight::~HttpRequestInFlight() = default;

bool HttpRequestInFlight::Finished() const {
    return exchange_->finished();
}

HttpResult HttpRequestInFlight::Result() const {
    HttpTransferOutcome outcome = exchange_->Outcome();
    // The body is whatever the exchange has gathered so far.
    return {exchange_->pending(), outcome.error, std::move(outcome.detail), outcome.status,
            outcome.delimited};
}

}  // namespace platform
