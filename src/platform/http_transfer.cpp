#include "platform/http_transfer.h"

#include "platform/http_engine.h"
#include "platform/http_exchange.h"

namespace platform {
namespace {

// A request whose caller waits for it: it hands out the pieces as the engine brings them, and
// waits in between. The engine ends the transfer by its own time-outs, whether this request is
// looking or a handler it called runs.
class Transfer {
  public:
    Transfer(const HttpBodySink& sink, const HttpListener& listener, const HttpLimits& limits)
        : sink_(sink), listener_(listener), limits_(limits) {}

    HttpTransferOutcome Run(std::string_view url) {
        HttpExchange exchange(url, limits_, listener_.abandoned);
        for (;;) {
            const Handout handout = HandOutPieces(exchange, false);
            if (handout == Handout::Stopped) {
                return stop_;
            }
            if (exchange.finished()) {
                const HttpTransferOutcome outcome = exchange.Outcome();
                // The short last piece, and what came before a failure, belong to the body too.
                return HandOutPieces(exchange, true) == Handout::Stopped ? stop_ : outcome;
            }
            if (handout == Handout::Nothing && listener_.onWait &&
                listener_.onWait() == HttpFlow::Abort) {
                return {HttpError::Aborted, "aborted while waiting", exchange.StatusSoFar()};
            }
            Wait(exchange);
        }
    }

  private:
    enum class Handout { Nothing, Some, Stopped };

    // In the caller's event loop where it has one (so a silent server costs no processor time),
    // else in the engine's own poll, a tick at a time.
    void Wait(const HttpExchange& exchange) {
        if (exchange.HasNews()) {
            return;
        }
        const auto news = [&exchange] { return exchange.HasNews(); };
        if (listener_.waitForNews && listener_.waitForNews(news, limits_.deadline)) {
            return;
        }
        DriveHttpEngine(kHttpWaitTick);
    }

    // Passes every whole piece waiting to the sink and the listener; with `withShortLast`, the
    // rest as well. The pieces are taken out first: the listener may run the window loop, in
    // which the engine goes on adding to what is pending.
    Handout HandOutPieces(HttpExchange& exchange, bool withShortLast) {
        std::string& pending = exchange.pending();
        const std::size_t ready =
            withShortLast ? pending.size() : pending.size() - pending.size() % kHttpPieceSize;
        if (ready == 0) {
            return Handout::Nothing;
        }
        const std::string taken = pending.substr(0, ready);
        pending.erase(0, ready);
        for (std::size_t offset = 0; offset < taken.size(); offset += kHttpPieceSize) {
            const auto piece = std::string_view(taken).substr(offset, kHttpPieceSize);
            if (!sink_(piece)) {
                stop_ = {HttpError::WriteFailed, "the body could not be stored",
                         exchange.StatusSoFar()};
                return Handout::Stopped;
            }
            if (listener_.onPiece && listener_.onPiece(piece) == HttpFlow::Abort) {
                stop_ = {HttpError::Aborted, "aborted while reading", exchange.StatusSoFar()};
                return Handout::Stopped;
            }
        }
        return Handout::Some;
    }

    const HttpBodySink& sink_;
    const HttpListener& listener_;
    const HttpLimits& limits_;
    HttpTransferOutcome stop_;
};

}  // namespace

HttpTransferOutcome RunHttpTransfer(std::string_view url, const HttpBodySink& sink,
                                    const HttpListener& listener, const HttpLimits& limits) {
    return Transfer(sink, listener, limits).Run(url);
}

}  // namespace platform
