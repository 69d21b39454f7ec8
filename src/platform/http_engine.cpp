/*
 * Runs every HTTP transfer through one libcurl multi handle held by a process-wide Engine. Each
 * HttpEngineTransfer adds its easy handle when built and removes it when destroyed. libcurl's
 * socket and timer callbacks record the sockets to watch and when it is next due. An
 * HttpEventLoop, or Drive's own poll, reports readiness to Act, which lets libcurl work, settles
 * finished and stalled transfers, and schedules the next wake. Body bytes accumulate in each
 * transfer's arrivals up to its cap.
 */
#include "platform/http_engine.h"

#include <poll.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/http_engine_transfer.h"
#include "platform/text_case.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr std::string_view kTransferEncoding = "Transfer-Encoding:";

std::size_t KeepArrivedBytes(char* data, std::size_t size, std::size_t count, void* context) {
    auto& transfer = *static_cast<HttpEngineTransfer*>(context);
    const std::size_t length = size * count;
    HttpArrivals& arrivals = transfer.arrivals();
    // Compared by subtraction so the sum cannot overflow: with a cap of 16 MiB, a total of 16 MiB
    // minus 100 and a 200-byte piece, the piece is refused.
    if (length > arrivals.cap - arrivals.total) {
        arrivals.overCap = true;
        return 0;  // anything but `length` makes libcurl end the transfer
    }
    transfer.Arrived(data, length);
    return length;
}

// Whether the final reply's body comes in the chunked encoding, whose last chunk marks its end.
// Every reply of a redirect chain starts with its status line, which forgets what came before.
std::size_t NoteFraming(char* data, std::size_t size, std::size_t count, void* context) {
    // libcurl calls this once per header line.
    bool& chunked = static_cast<HttpEngineTransfer*>(context)->arrivals().chunked;
    const std::string_view line(data, size * count);
    // A redirect's "chunked" must not carry over to the final reply, so every new status line
    // resets it.
    if (line.starts_with("HTTP/")) {
        chunked = false;
    } else if (EqualsIgnoringCase(line.substr(0, kTransferEncoding.size()), kTransferEncoding) &&
               FindIgnoringCase(line, "chunked") != std::string_view::npos) {
        chunked = true;
    }
    return size * count;
}

int CurlEventsOf(short pollEvents) {
    int events = 0;
    // A hang-up is passed on as readable, so libcurl reads and notices the closed connection.
    if ((pollEvents & (POLLIN | POLLHUP)) != 0) {
        events |= CURL_CSELECT_IN;
    }
    if ((pollEvents & POLLOUT) != 0) {
        events |= CURL_CSELECT_OUT;
    }
    if ((pollEvents & POLLERR) != 0) {
        events |= CURL_CSELECT_ERR;
    }
    return events;
}

// libcurl's multi interface on sockets that an event loop, or the engine's own poll, watches.
class Engine {
  public:
    static Engine& Instance() {
        // Created on first use, which is when libcurl's global initialisation runs.
        static Engine engine;
        return engine;
    }

    void SetLoop(HttpEventLoop* loop) {
        // A loop set later is told about every socket libcurl already watches; with no loop, Drive
        // polls them itself.
        loop_ = loop;
        if (loop_ != nullptr) {
            for (const auto& [socket, watch] : sockets_) {
                loop_->WatchSocket(socket, watch.read, watch.write);
            }
        }
        ScheduleWake();
    }

    void Add(HttpEngineTransfer& transfer, CURL* easy) {
        // Only the pointer is kept; the transfer's destructor removes it through Forget.
        transfers_.push_back(&transfer);
        curl_multi_add_handle(multi_, easy);
        ScheduleWake();
    }

    // Takes the transfer's handle out, which closes a connection it has not finished with.
    void Detach(CURL* easy) {
        curl_multi_remove_handle(multi_, easy);
        ScheduleWake();
    }

    void Forget(HttpEngineTransfer& transfer) { std::erase(transfers_, &transfer); }

    void Act(curl_socket_t socket, int events) {
        int running = 0;
        // Lets libcurl work on the socket, or on its timers with CURL_SOCKET_TIMEOUT; the running
        // count is not used.
        curl_multi_socket_action(multi_, socket, events, &running);
        // Finished transfers are collected before stall checks, so a transfer that has just
        // completed is not ended as stalled.
        CollectFinished();
        EndStalled();
        ScheduleWake();
    }

    void EndAbandoned() {
        EndRunning([](const HttpEngineTransfer& transfer) { return transfer.Abandoned(); },
                   CURLE_ABORTED_BY_CALLBACK, "abandoned by its caller");
    }

    // Used when no event loop is set: polls the watched sockets once, for at most limit.
    void Drive(milliseconds limit) {
        std::vector<pollfd> watched;
        for (const auto& [socket, watch] : sockets_) {
            const short events =
                static_cast<short>((watch.read ? POLLIN : 0) | (watch.write ? POLLOUT : 0));
            watched.push_back({socket, events, 0});
        }
        if (const auto due = WakeDue()) {
            // With a wake due in 20 ms and a limit of 50 ms the poll waits 20 ms; a wake already
            // past gives 0.
            limit = std::clamp(std::chrono::ceil<milliseconds>(*due - Clock::now()),
                               milliseconds(0), limit);
        }
        ::poll(watched.data(), watched.size(), static_cast<int>(limit.count()));
        for (const pollfd& socket : watched) {
            if (socket.revents != 0) {
                Act(socket.fd, CurlEventsOf(socket.revents));
            }
        }
        // Checked again after the socket actions, since those may have moved the timer.
        if (const auto due = WakeDue(); due && *due <= Clock::now()) {
            Act(CURL_SOCKET_TIMEOUT, 0);
        }
    }

  private:
    struct Watch {
        bool read = false;
        bool write = false;
    };

    Engine() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_multi_init();
        curl_multi_setopt(multi_, CURLMOPT_SOCKETFUNCTION, &Engine::OnSocket);
        curl_multi_setopt(multi_, CURLMOPT_SOCKETDATA, this);
        curl_multi_setopt(multi_, CURLMOPT_TIMERFUNCTION, &Engine::OnTimer);
        curl_multi_setopt(multi_, CURLMOPT_TIMERDATA, this);
    }

    static int OnSocket(CURL*, curl_socket_t socket, int what, void* context, void*) {
        auto& engine = *static_cast<Engine*>(context);
        // CURL_POLL_REMOVE leaves both flags false, so a loop is told to stop watching the socket.
        const Watch watch{what == CURL_POLL_IN || what == CURL_POLL_INOUT,
                          what == CURL_POLL_OUT || what == CURL_POLL_INOUT};
        if (what == CURL_POLL_REMOVE) {
            engine.sockets_.erase(socket);
        } else {
            engine.sockets_[socket] = watch;
        }
        if (engine.loop_ != nullptr) {
            engine.loop_->WatchSocket(socket, watch.read, watch.write);
        }
        return 0;
    }

    // libcurl wants to be called after `timeout` (never from inside this call).
    static int OnTimer(CURLM*, long timeout, void* context) {
        auto& engine = *static_cast<Engine*>(context);
        // A negative timeout clears the timer; 0 means libcurl is due at once.
        engine.curlDue_ =
            timeout < 0 ? std::nullopt : std::optional(Clock::now() + milliseconds(timeout));
        engine.ScheduleWake();
        return 0;
    }

    void CollectFinished() {
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            HttpEngineTransfer* finished = nullptr;
            // CURLINFO_PRIVATE gives back the transfer set in its constructor.
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &finished);
            // Only transfers still registered are touched.
            if (std::find(transfers_.begin(), transfers_.end(), finished) != transfers_.end()) {
                finished->Finish(message->data.result);
            }
        }
    }

    // A transfer whose server has sent nothing for its stall time-out ends here, with its
    // connection, whether or not its request is looking.
    void EndStalled() {
        const auto now = Clock::now();
        EndRunning([now](const HttpEngineTransfer& transfer) { return transfer.StallDue() <= now; },
                   CURLE_OPERATION_TIMEDOUT, "no data within the stall time-out");
    }

    // Ends, with its connection, each transfer still running for which `ends` holds.
    template <class Ends>
    void EndRunning(Ends ends, CURLcode code, const char* reason) {
        for (HttpEngineTransfer* transfer : transfers_) {
            // Transfers already finished are skipped, so each transfer is finished only once here.
            if (!transfer->arrivals().finished && ends(*transfer)) {
                transfer->Finish(code, reason);
            }
        }
    }

    std::optional<Clock::time_point> WakeDue() const {
        std::optional<Clock::time_point> due = curlDue_;
        for (const HttpEngineTransfer* transfer : transfers_) {
            if (!transfer->arrivals().finished) {
                // The earliest of libcurl's timer and the stall deadline of each running transfer;
                // value_or seeds the minimum when no time is due yet.
                due = std::min(due.value_or(transfer->StallDue()), transfer->StallDue());
            }
        }
        return due;
    }

    void ScheduleWake() {
        if (loop_ == nullptr) {
            return;
        }
        const auto due = WakeDue();
        // -1 tells the loop that nothing is due.
        loop_->WakeAfter(
            due ? std::max(milliseconds(0), std::chrono::ceil<milliseconds>(*due - Clock::now()))
                : milliseconds(-1));
    }

    CURLM* multi_ = nullptr;
    HttpEventLoop* loop_ = nullptr;
    // The sockets libcurl asked to watch, with the direction of each.
    std::map<curl_socket_t, Watch> sockets_;
    // When libcurl last asked to be called; empty when it has no timer.
    std::optional<Clock::time_point> curlDue_;
    std::vector<HttpEngineTransfer*> transfers_;
};

}  // namespace

void SetHttpEventLoop(HttpEventLoop* loop) {
    Engine::Instance().SetLoop(loop);
}

void HttpSocketReady(int socket, bool readable, bool writable) {
    Engine::Instance().Act(socket,
                           (readable ? CURL_CSELECT_IN : 0) | (writable ? CURL_CSELECT_OUT : 0));
}

void HttpEngineWake() {
    Engine::Instance().Act(CURL_SOCKET_TIMEOUT, 0);
}

void HttpEngineIdle() {
    Engine::Instance().EndAbandoned();
}

void DriveHttpEngine(milliseconds limit) {
    Engine::Instance().Drive(limit);
}

HttpEngineTransfer::HttpEngineTransfer(CURL* easy, const HttpLimits& limits,
                                       std::function<bool()> abandoned)
    : easy_(easy),
      abandoned_(std::move(abandoned)),
      stallTimeout_(limits.stallTimeout),
      lastArrival_(Clock::now()) {
    arrivals_.cap = limits.maxBodyBytes;
    // These settings tie the easy handle to this object, which receives the body and the header
    // lines.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, KeepArrivedBytes);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, NoteFraming);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    // The deadline bounds the whole transfer within libcurl, independently of the stall check.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.deadline.count()));
    // Each request has a connection of its own, closed when it ends, as the server expects.
    curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
    // Set before Add, since Add may call back into the engine.
    added_ = true;
    Engine::Instance().Add(*this, easy);
}

HttpEngineTransfer::~HttpEngineTransfer() {
    // The handle is still in the multi handle unless Finish has already taken it out.
    if (added_) {
        Engine::Instance().Detach(easy_);
    }
    Engine::Instance().Forget(*this);
}

void HttpEngineTransfer::Arrived(const char* data, std::size_t length) {
    arrivals_.pending.append(data, length);
    arrivals_.total += length;
    // Each arrival pushes the stall deadline back.
    lastArrival_ = Clock::now();
}

void HttpEngineTransfer::Finish(CURLcode code, std::string reason) {
    arrivals_.finished = true;
    arrivals_.code = code;
    arrivals_.stopReason = std::move(reason);
    // A reason is given only when the engine ends the transfer itself, through an abandonment or a
    // stall, so the handle is taken out now to close its connection. A transfer that libcurl
    // finished is taken out in the destructor.
    if (!arrivals_.stopReason.empty() && added_) {
        added_ = false;
        Engine::Instance().Detach(easy_);
    }
}

}  // namespace platform
