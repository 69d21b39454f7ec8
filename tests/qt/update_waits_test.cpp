// The live update's waits on the Qt host, against a real server on 127.0.0.1 that falls silent:
// what the user does ends them at once, whatever the server does.
#include <QCoreApplication>
#include <QTimer>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

#include "main_window_fixture.h"
#include "server/definitions_server_process.h"
#include "support/scoped_environment.h"
#include "ui/frm_download.h"
#include "update/globals.h"

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

// How many connections the server on `port` holds open from its side: once the client has closed
// one, the kernel shows the server's end as waiting to close (or not at all).
int ServerSideConnections(int port) {
    std::ifstream table("/proc/net/tcp");
    std::string line;
    std::getline(table, line);  // the heading
    int open = 0;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state;
        fields >> slot >> local >> remote >> state;
        if (std::stoi(local.substr(local.find(':') + 1), nullptr, 16) == port && state == "01") {
            ++open;
        }
    }
    return open;
}

// Calls `action` once, as soon as `condition` holds, from whatever loop runs then.
void WhenThen(std::function<bool()> condition, std::function<void()> action) {
    auto* poll = new QTimer(QCoreApplication::instance());
    QObject::connect(poll, &QTimer::timeout, poll, [poll, condition, action] {
        if (condition()) {
            poll->deleteLater();
            poll->stop();
            action();
        }
    });
    poll->start(5);
}

DefinitionsServerOptions SilentAfterHeaders() {
    DefinitionsServerOptions options;
    options.stallAfterBytes = 0;
    return options;
}

class UpdateWaits : public QtMainWindowTest {
  protected:
    UpdateWaits() { server.Serve("currentDate.txt", "3/17/2006 9:00:00 AM"); }

    std::size_t Requests() const { return server.RequestLines().size(); }
    int OpenConnections() const { return ServerSideConnections(server.Port()); }

    DefinitionsServerProcess server{SilentAfterHeaders()};
    test_support::ScopedEnvironmentVariable address{"TOLLENWARK_DEFINITIONS_SERVER",
                                                    server.BaseUrl()};
};

TEST_F(UpdateWaits, CancelClosesAStalledTransferAtOnceAndLiveUpdateThenStartsAnew) {
    Clock::time_point cancelled;
    WhenThen([&] { return Requests() == 1 && OpenConnections() == 1; },
             [&] {
                 QTimer::singleShot(200ms, [&] {
                     cancelled = Clock::now();
                     frmDownload().Command1.Click();
                 });
             });
    main->cmdUpdate.Click();

    ASSERT_TRUE(RunUntil([&] { return OpenConnections() == 0; }, 2s));
    EXPECT_LT(Clock::now() - cancelled, 500ms) << "the server saw its connection closed late";

    bool secondRequestSent = false;
    QTimer::singleShot(
        std::chrono::ceil<std::chrono::milliseconds>(cancelled + 100ms - Clock::now()), [&] {
            WhenThen([&] { return Requests() == 2; },
                     [&] {
                         secondRequestSent = true;
                         frmDownload().Command1.Click();
                     });
            main->cmdUpdate.Click();
        });
    EXPECT_TRUE(RunUntil([&] { return secondRequestSent; }, 3s))
        << "the second Live Update sent no date request";
    EXPECT_TRUE(RunUntil([&] { return OpenConnections() == 0; }, 2s));
}

}  // namespace
