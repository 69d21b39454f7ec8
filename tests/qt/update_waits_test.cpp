// The live update's waits on the Qt host, against a real server on 127.0.0.1 that falls silent:
// what the user does ends them at once, whatever the server does.
#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "forms/message_box.h"
#include "foundation/globals.h"
#include "foundation/http_access.h"
#include "main_window_fixture.h"
#include "platform/registry.h"
#include "platform/wine_tool.h"
#include "server/definitions_server_process.h"
#include "support/fake_wine.h"
#include "support/scoped_environment.h"
#include "support/scoped_http_limits.h"
#include "ui/frm_download.h"
#include "ui/frm_language.h"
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

// A message box raised inside the update's wait holds the innermost loop: Cancel still closes the
// connection at once, before the box is answered.
TEST_F(UpdateWaits, CancelUnderAMessageBoxClosesTheTransferAtOnce) {
    std::optional<Clock::duration> closedAfter;
    WhenThen([&] { return OpenConnections() == 1; },
             [&] {
                 WhenThen([] { return QApplication::activeModalWidget() != nullptr; },
                          [&] {
                              const auto cancelled = Clock::now();
                              frmDownload().Command1.Click();
                              WhenThen([&] { return OpenConnections() == 0; },
                                       [&, cancelled] {
                                           closedAfter = Clock::now() - cancelled;
                                           QApplication::activeModalWidget()->close();
                                       });
                          });
                 QTimer::singleShot(3s, [] {  // the test's time limit
                     if (QWidget* box = QApplication::activeModalWidget()) {
                         box->close();
                     }
                 });
                 forms::MsgBox("Another window's question", forms::MsgBoxOkOnly);
             });
    main->cmdUpdate.Click();

    ASSERT_TRUE(closedAfter);
    EXPECT_LT(*closedAfter, 500ms);
}

// Live Update pressed first, then "Check for language updates" against a server that trickles a
// byte every 20 seconds: the update goes on as if alone, and the language download ends by its own
// deadline while the update's waits hold the loop.
TEST_F(UpdateWaits, AStalledLanguageDownloadHoldsUpNoUpdateAndKeepsItsOwnDeadline) {
    DefinitionsServerOptions delayed;
    delayed.delayMs = 1000;
    DefinitionsServerProcess definitions(delayed);
    definitions.Serve("currentDate.txt", "3/17/2006 9:00:00 AM");
    definitions.Serve("package.txt", "<html>no package</html>");
    DefinitionsServerOptions trickling;
    trickling.trickleMs = 20'000;
    DefinitionsServerProcess languages(trickling);
    languages.Serve("Languages/21/Localization.xml", std::string(100, 'x'));
    const test_support::ScopedEnvironmentVariable definitionsAddress(
        "TOLLENWARK_DEFINITIONS_SERVER", definitions.BaseUrl());
    const test_support::ScopedEnvironmentVariable languagesAddress("TOLLENWARK_LANGUAGE_SERVER",
                                                                   languages.BaseUrl());
    platform::HttpLimits limits;
    limits.deadline = 2500ms;
    const test_support::ScopedHttpLimits deadline(limits);
    gProgramId = 21;

    std::vector<Clock::time_point> requested;  // when each request of the update came
    auto* watch = new QTimer(QCoreApplication::instance());
    QObject::connect(watch, &QTimer::timeout, watch, [&] {
        if (definitions.RequestLines().size() > requested.size()) {
            requested.push_back(Clock::now());
        }
    });
    watch->start(5);
    Clock::time_point languageAsked;
    WhenThen([&] { return requested.size() == 1; },
             [&] {
                 frmLanguage().Command1.Click();
                 languageAsked = Clock::now();
             });
    WhenThen([] { return QApplication::activeModalWidget() != nullptr; },
             [] { QApplication::activeModalWidget()->close(); });
    main->cmdUpdate.Click();

    ASSERT_EQ(requested.size(), 2u) << "the date and the package";
    EXPECT_LT(requested[1] - requested[0], 1000ms + 1000ms) << "within a second of the answer";
    ASSERT_TRUE(RunUntil([&] { return ServerSideConnections(languages.Port()) == 0; }, 3s));
    const auto languageEnded = Clock::now() - languageAsked;
    EXPECT_GT(languageEnded, limits.deadline - 100ms);
    EXPECT_LT(languageEnded, limits.deadline + 500ms);
    delete watch;
}

// Whether this process has a child named `name` that still runs (not a zombie waiting to be
// reaped).
bool RunningChildNamed(const std::string& name) {
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string pid, comm, state;
        int parent = 0;
        if (stat >> pid >> comm >> state >> parent && parent == ::getpid() &&
            comm == "(" + name + ")" && state != "Z") {
            return true;
        }
    }
    return false;
}

// A Wine tool that hangs, and inside its wait a request to a silent server: the tool is killed at
// its own deadline, though the request holds the innermost loop for longer.
TEST_F(UpdateWaits, AWineToolKeepsItsDeadlineWhileARequestHoldsTheLoop) {
    const test_support::FakeWine wine(test_support::FakeWine::Behaviour::Hangs);
    constexpr auto kToolDeadline = 1000ms;
    platform::SetWineToolDeadlineForTests(kToolDeadline);
    platform::HttpLimits limits;
    limits.stallTimeout = 3000ms;
    const test_support::ScopedHttpLimits stall(limits);
    const auto started = Clock::now();
    std::optional<Clock::time_point> toolGone;
    QTimer::singleShot(200ms, [&] {
        WhenThen([&] { return !RunningChildNamed("sleep"); }, [&] { toolGone = Clock::now(); });
        HttpGetText(server.BaseUrl() + "/currentDate.txt");
    });

    EXPECT_EQ(platform::RunWineTools("", {{"reg", "query", "HKCU"}}),
              platform::ERROR_WINE_TOOL_TIMED_OUT);

    platform::SetWineToolDeadlineForTests(0ms);
    ASSERT_TRUE(toolGone);
    EXPECT_LT(*toolGone - started, kToolDeadline + 300ms);
}

}  // namespace
