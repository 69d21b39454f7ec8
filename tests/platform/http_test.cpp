/*
 * Tests platform::HttpGet against a definitions server running in its own process and against a
 * raw one-reply socket server. The cases cover pieces of 256 bytes handed to a listener, the
 * headers and address bytes sent, time-outs, refused addresses, body caps, HTTP/1.0 close
 * handling, aborts by the caller, nested requests and slow handlers. An HttpListener pairs a
 * handler for each piece received with one called while the request waits, and either can return
 * Continue or Abort. QuickLimits shortens the connect and stall time-outs so failing cases end
 * within seconds.
 */
#include "platform/http.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <utility>

#include "platform/http_address.h"
#include "server/definitions_server_process.h"

using namespace std::chrono_literals;
using platform::HttpError;
using platform::HttpFlow;
using platform::HttpGet;
using platform::HttpLimits;
using platform::HttpListener;

namespace {

// Limits short enough for a test that waits them out.
HttpLimits QuickLimits() {
    // Other limits, the body cap among them, keep their defaults.
    HttpLimits limits;
    limits.connectTimeout = 2s;
    limits.stallTimeout = 300ms;
    return limits;
}

std::string BodyOfLength(std::size_t length) {
    // Letters a to z repeat, so a piece that is lost or misplaced changes the text. For 600 bytes
    // that is 23 full alphabets plus "ab".
    std::string body;
    for (std::size_t i = 0; i < length; ++i) {
        body += static_cast<char>('a' + i % 26);
    }
    return body;
}

// Records the size of every piece a request hands out.
struct PieceRecorder {
    std::vector<std::size_t> sizes;
    std::string joined;

    // Only the piece handler is given. It always continues, and the empty waiting slot means
    // nothing is called while the request waits.
    HttpListener Listener() {
        return {[this](std::string_view piece) {
                    sizes.push_back(piece.size());
                    joined.append(piece);
                    return HttpFlow::Continue;
                },
                {}};
    }
};

// Uses the steady clock so that changes to the wall clock cannot skew the bound.
std::chrono::steady_clock::duration TimeOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::steady_clock::now() - start;
}

}  // namespace

TEST(HttpGet, ReturnsTheBodyInPiecesOf256Bytes) {
    DefinitionsServerProcess server;
    server.Serve("ten.txt", "0123456789");
    server.Serve("six-hundred.txt", BodyOfLength(600));

    PieceRecorder small;
    const auto ten = HttpGet(server.BaseUrl() + "/ten.txt", small.Listener());
    EXPECT_TRUE(ten.succeeded()) << ten.detail;
    EXPECT_EQ(ten.body, "0123456789");
    EXPECT_EQ(small.sizes, std::vector<std::size_t>({10}));

    PieceRecorder large;
    const auto six = HttpGet(server.BaseUrl() + "/six-hundred.txt", large.Listener());
    EXPECT_EQ(six.body, BodyOfLength(600));
    // 600 bytes split as 256 + 256 + 88.
    EXPECT_EQ(large.sizes, std::vector<std::size_t>({256, 256, 88}));
    EXPECT_EQ(large.joined, six.body);
}

TEST(HttpGet, SendsTheProgramsRequestDirectly) {
    DefinitionsServerProcess server;
    // A proxy from the environment must not be used: this one does not exist.
    setenv("http_proxy", "http://127.0.0.1:1", 1);
    const auto reply = HttpGet(server.BaseUrl() + "/echo/headers");
    // Removed at once so the variable does not reach later tests.
    unsetenv("http_proxy");

    EXPECT_TRUE(reply.succeeded()) << reply.detail;
    EXPECT_NE(reply.body.find("User-Agent: Mozilla\n"), std::string::npos) << reply.body;
    EXPECT_NE(reply.body.find("Pragma: no-cache\n"), std::string::npos) << reply.body;
    EXPECT_NE(reply.body.find("Cache-Control: no-cache\n"), std::string::npos) << reply.body;
}

TEST(HttpGet, SendsTheAddressBytesTheProgramWrote) {
    DefinitionsServerProcess server;
    HttpGet(server.BaseUrl() + "/asp/currentDateNEW.asp?prog=Tollen%20wark&comp=Acme Labs\n");
    // The space and the line break are escaped to %20 and %0A, while the %20 already present is
    // sent unchanged, not escaped twice.
    EXPECT_EQ(server.RequestLines().at(0),
              "GET /asp/currentDateNEW.asp?prog=Tollen%20wark&comp=Acme%20Labs%0A HTTP/1.1");

    // Encoded names may hold any byte; each must reach the server's query parser as it is. Left
    // out here: a line break, which would split the server's log.
    std::string payload;
    // Builds 254 bytes: every value from 1 to 255 except 10.
    for (int byte = 1; byte < 256; ++byte) {
        if (byte != '\n') {
            payload += static_cast<char>(byte);
        }
    }
    const auto reply =
        HttpGet(server.BaseUrl() + "/asp/getData.asp?data=" + platform::EscapeQueryValue(payload));
    EXPECT_EQ(reply.body, "Added");
    // The server records exactly one submission, equal byte for byte to the payload.
    EXPECT_EQ(server.Submissions(), std::vector<std::string>({payload}));
}

TEST(HttpGet, ReturnsAnErrorPageLikeAnyBody) {
    DefinitionsServerProcess server;
    const auto reply = HttpGet(server.BaseUrl() + "/no-such-file.txt");
    // A 404 page still counts as success here; the status reaches the caller only in the body.
    EXPECT_TRUE(reply.succeeded());
    EXPECT_NE(reply.body.find("404"), std::string::npos);
}

TEST(HttpGet, EndsEmptyWithinItsTimeOutsWhenNoServerAnswers) {
    DefinitionsServerProcess closed;
    // The stopped server's port refuses connections, so the failure comes well inside the 2 s
    // connect time-out.
    closed.Stop();
    HttpError error{};
    std::string body = "not yet";
    auto took = TimeOf([&] {
        const auto reply = HttpGet(closed.BaseUrl() + "/ten.txt", {}, QuickLimits());
        error = reply.error;
        body = reply.body;
    });
    EXPECT_EQ(error, HttpError::ConnectFailed);
    EXPECT_EQ(body, "");
    EXPECT_LT(took, 2s);

    DefinitionsServerOptions silent;
    // Sixty seconds of silence is far beyond the 300 ms stall time-out.
    silent.delayMs = 60'000;
    DefinitionsServerProcess mute(silent);
    int waits = 0;
    const HttpListener counting{{}, [&waits] {
                                    ++waits;
                                    return HttpFlow::Continue;
                                }};
    took = TimeOf([&] {
        const auto reply = HttpGet(mute.BaseUrl() + "/ten.txt", counting, QuickLimits());
        error = reply.error;
        body = reply.body;
    });
    EXPECT_EQ(error, HttpError::TimedOut);
    EXPECT_EQ(body, "");
    EXPECT_LT(took, 3s);
    // The waiting handler must be called at least twice during the 300 ms stall.
    EXPECT_GE(waits, 2) << "the caller's loop must keep running while the request waits";
}

TEST(HttpGet, RefusesAddressesThatAreNotWebAddresses) {
    // File, ftp and empty addresses are refused as bad addresses and return no body.
    for (const char* address : {"file:///etc/passwd", "ftp://127.0.0.1/x", ""}) {
        const auto reply = HttpGet(address, {}, QuickLimits());
        EXPECT_EQ(reply.error, HttpError::BadAddress) << address << ": " << reply.detail;
        EXPECT_EQ(reply.body, "") << address;
    }
}

TEST(HttpGet, KeepsWhatArrivedBeforeTheServerStalled) {
    DefinitionsServerOptions stalling;
    stalling.stallAfterBytes = 300;
    DefinitionsServerProcess server(stalling);
    server.Serve("six-hundred.txt", BodyOfLength(600));

    PieceRecorder pieces;
    const auto reply =
        HttpGet(server.BaseUrl() + "/six-hundred.txt", pieces.Listener(), QuickLimits());
    EXPECT_EQ(reply.error, HttpError::TimedOut);
    EXPECT_EQ(reply.body, BodyOfLength(300));
    // The 300 bytes arrive as 256 + 44 before the stall, and the time-out keeps them in the body.
    EXPECT_EQ(pieces.sizes, std::vector<std::size_t>({256, 44}));
}

TEST(HttpGet, FailsRatherThanTakeABodyBeyondItsCap) {
    DefinitionsServerOptions huge;
    // A length announced one byte past the cap is refused, and whatever was kept stays within the
    // cap.
    huge.hugeBodyBytes = platform::kHttpMaxBodyBytes + 1;
    DefinitionsServerProcess announced(huge);
    const auto tooBig = HttpGet(announced.BaseUrl() + "/ten.txt");
    EXPECT_EQ(tooBig.error, HttpError::TooLarge) << tooBig.detail;
    EXPECT_LE(tooBig.body.size(), platform::kHttpMaxBodyBytes);

    // A body of unannounced length is stopped once it passes the cap.
    DefinitionsServerOptions endless;
    endless.endless = true;
    DefinitionsServerProcess unending(endless);
    unending.Serve("ten.txt", "0123456789");
    HttpLimits limits = QuickLimits();
    // A cap of 200,000 bytes stops the endless body. What was kept fits the cap and still starts
    // with the served text.
    limits.maxBodyBytes = 200'000;
    const auto capped = HttpGet(unending.BaseUrl() + "/ten.txt", {}, limits);
    EXPECT_EQ(capped.error, HttpError::TooLarge) << capped.detail;
    EXPECT_LE(capped.body.size(), limits.maxBodyBytes);
    EXPECT_EQ(capped.body.substr(0, 10), "0123456789");
}

// A server of one reply, written byte for byte on 127.0.0.1, then the connection closed in order
// or reset.
class OneReplyServer {
  public:
    // Binding port 0 lets the system choose a free port, which getsockname reads back.
    OneReplyServer(std::string reply, bool reset) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length);
        ::listen(listener_, 1);
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this, reply = std::move(reply), reset] {
            // Accepts exactly one connection and then ends. The destructor joins this thread, so
            // each server needs one request before it goes out of scope.
            const int connection = ::accept(listener_, nullptr, nullptr);
            char request[4096];
            (void)::recv(connection, request, sizeof request, 0);
            (void)::send(connection, reply.data(), reply.size(), 0);
            // Lingering on with a zero time-out makes close send a reset instead of an orderly
            // end.
            const linger abrupt{1, 0};
            if (reset) {
                ::setsockopt(connection, SOL_SOCKET, SO_LINGER, &abrupt, sizeof abrupt);
            }
            ::close(connection);
        });
    }
    ~OneReplyServer() {
        thread_.join();
        ::close(listener_);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

  private:
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
};

// HTTP/1.0 ends a reply without a length where the server closes the connection; a reset is no end.
TEST(HttpGet, TakesAnHttp10BodyEndedByAnOrderlyCloseAsWhole) {
    const std::string reply = "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n0123456789";
    struct Case {
        bool reset;
        bool whole;
    };
    // An orderly close gives a whole, delimited body; a reset must not give both success and
    // delimitation.
    for (const Case& how : {Case{false, true}, Case{true, false}}) {
        OneReplyServer server(reply, how.reset);
        const auto answer = HttpGet(server.Url(), {}, QuickLimits());
        EXPECT_EQ(answer.succeeded() && answer.delimited, how.whole)
            << "reset " << how.reset << ": " << answer.detail;
        if (how.whole) {
            EXPECT_EQ(answer.body, "0123456789");
        }
    }
}

TEST(HttpGet, StopsWhenTheCallerAborts) {
    DefinitionsServerOptions endless;
    endless.endless = true;
    DefinitionsServerProcess unending(endless);
    int pieces = 0;
    const HttpListener cancelAtThird{[&pieces](std::string_view) {
                                         // Aborting on the third piece leaves three pieces of 256
                                         // bytes, 768 bytes in all.
                                         return ++pieces == 3 ? HttpFlow::Abort
                                                              : HttpFlow::Continue;
                                     },
                                     {}};
    const auto reading = HttpGet(unending.BaseUrl() + "/x", cancelAtThird);
    EXPECT_EQ(reading.error, HttpError::Aborted);
    EXPECT_EQ(reading.body.size(), 3 * platform::kHttpPieceSize);

    DefinitionsServerOptions silent;
    silent.delayMs = 60'000;
    DefinitionsServerProcess mute(silent);
    // The waiting handler aborts at its first call, so the request ends long before the server's
    // 60 s delay.
    const HttpListener cancelWhileWaiting{{}, [] { return HttpFlow::Abort; }};
    const auto took = TimeOf([&] {
        EXPECT_EQ(HttpGet(mute.BaseUrl() + "/x", cancelWhileWaiting).error, HttpError::Aborted);
    });
    EXPECT_LT(took, 2s);
}

TEST(HttpGet, LetsItsHandlersStartAnotherRequest) {
    DefinitionsServerProcess server;
    server.Serve("six-hundred.txt", BodyOfLength(600));
    server.Serve("ten.txt", "0123456789");
    std::vector<std::string> inner;
    const HttpListener nesting{[&](std::string_view) {
                                   // Each of the outer request's three pieces (256, 256, 88) runs
                                   // a full inner request, giving three copies of its body.
                                   inner.push_back(HttpGet(server.BaseUrl() + "/ten.txt").body);
                                   return HttpFlow::Continue;
                               },
                               {}};
    const auto outer = HttpGet(server.BaseUrl() + "/six-hundred.txt", nesting);
    EXPECT_EQ(outer.body, BodyOfLength(600));
    EXPECT_EQ(inner, std::vector<std::string>(3, "0123456789"));
}

TEST(HttpGet, OutlastsASlowHandler) {
    DefinitionsServerProcess server;
    // A one-mebibyte body arrives in many pieces. The first piece's handler sleeps 1.5 s, longer
    // than the 1 s stall time-out, so time spent in the handler must not count as a server stall.
    const std::string large = BodyOfLength(1024 * 1024);
    server.Serve("large.txt", large);
    // A busy machine may keep the server from sending for a few hundred milliseconds: the
    // stall time-out leaves room for that, and the handler takes longer still.
    HttpLimits limits = QuickLimits();
    limits.stallTimeout = 1s;
    bool first = true;
    const HttpListener slowOnce{[&first](std::string_view) {
                                    if (std::exchange(first, false)) {
                                        std::this_thread::sleep_for(1500ms);  // a message box, say
                                    }
                                    return HttpFlow::Continue;
                                },
                                {}};
    const auto reply = HttpGet(server.BaseUrl() + "/large.txt", slowOnce, limits);
    EXPECT_TRUE(reply.succeeded()) << reply.detail;
    EXPECT_EQ(reply.body.size(), large.size());
}
