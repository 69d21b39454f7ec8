// The main window comes back from wherever it was put away, by every way the user has, with the
// program started as a person starts it (a process of its own, ended through its own "Exit
// Program"): each way back is one user action, after which the X server shows the window mapped,
// normal, in the taskbar, active, wholly on the screen and at its own size. A dropped click fails.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <utility>
#include <vector>

#include "desktop/drawn_places.h"
#include "desktop/program_on_display.h"
#include "support/main_window.h"
#include "support/temporary_folder.h"
#include "ui/frm_main.h"
#include "ui/frm_menu_popup.h"

namespace {

using namespace std::chrono_literals;
using desktop::ManagedState;

enum class PutAway { StartInTrayAfterFirstRun, StartInTray, SentToTray, Iconified, Maximised };
enum class WayBack { IconDoubleClick, ShowProgram, TaskbarClick };

const char* Name(PutAway from) {
    switch (from) {
        case PutAway::StartInTrayAfterFirstRun:
            return "a start in the tray after a first run";
        case PutAway::StartInTray:
            return "a start in the tray";
        case PutAway::SentToTray:
            return "Send to Tray";
        case PutAway::Iconified:
            return "iconified by the window manager";
        default:
            return "maximised, then Send to Tray";
    }
}

const char* Name(WayBack way) {
    return way == WayBack::IconDoubleClick ? "a double click on the icon"
           : way == WayBack::ShowProgram   ? "\"Show Program\""
                                           : "a click on its taskbar entry";
}

// Where the test clicks, from the top-left corner of each window.
struct Places {
    QSize main;
    QPoint sendToTray;
    QSize menu;
    QPoint showProgram;
    QPoint exitProgram;
};

Places DrawnPlaces(const desktop::XDisplay& display) {
    const desktop::DrawnPlaces main = desktop::DrawForm(
        display, []() -> forms::Form& { return test_support::LoadMainWindowWithoutStartUp(); },
        [](const desktop::PlaceFinder& at) {
            return std::vector<QPoint>{at.Centre(FrmMain().Command5)};
        });
    const desktop::DrawnPlaces menu = desktop::DrawForm(
        display,
        []() -> forms::Form& {
            test_support::LoadMainWindowWithoutStartUp();
            return frmMenuPopUp();
        },
        [](const desktop::PlaceFinder& at) {
            return std::vector<QPoint>{at.Centre(frmMenuPopUp().mnuMaxmimaize),
                                       at.Centre(frmMenuPopUp().mnuClose)};
        });
    return {main.size, main.places[0], menu.size, menu.places[0], menu.places[1]};
}

class WindowComeback : public ::testing::Test {
  protected:
    void SetUp() override {
        SKIP_WITHOUT_DISPLAY_TOOLS(true);
        display = std::make_unique<desktop::XDisplay>(true);
        places = DrawnPlaces(*display);
    }

    std::unique_ptr<e2e::BackgroundProcess> Start(const std::string& logName) {
        return std::make_unique<e2e::BackgroundProcess>(
            std::vector<std::string>{TOLLENWARK_PROGRAM}, desktop::ProgramEnvironment(*display),
            output.path() / (logName + ".txt"));
    }

    std::string Said(const std::string& logName) {
        return e2e::ReadWholeFile(output.path() / (logName + ".txt"));
    }

    // The program's main window, mapped or not: its largest.
    unsigned long MainWindow(pid_t process) {
        const auto window = display->WaitForLargestWindow(process, places.main * 0.8, 30s);
        EXPECT_TRUE(window) << "no main window; the program said:\n" << Said("first");
        return window.value_or(0);
    }

    // The icon: the program's small window in the notification area.
    std::optional<QPoint> IconCentre(pid_t process) {
        std::optional<QPoint> centre;
        e2e::WaitUntil(
            [&] {
                for (const unsigned long window : display->VisibleWindowsOf(process)) {
                    if (const QRect at = display->RectOf(window); at.width() <= 32) {
                        centre = at.center();
                    }
                }
                return centre.has_value();
            },
            20s, 100ms);
        return centre;
    }

    // The tray menu at rest (the same place twice, a moment apart), where it rests.
    std::optional<QPoint> MenuAtRest(pid_t process) {
        std::optional<QPoint> last;
        std::optional<QPoint> rest;
        e2e::WaitUntil(
            [&] {
                std::optional<QPoint> menu;
                for (const unsigned long window : display->VisibleWindowsOf(process)) {
                    if (const QRect at = display->RectOf(window); at.size() == places.menu) {
                        menu = at.topLeft();
                    }
                }
                if (menu && last == menu) {
                    rest = menu;
                }
                last = menu;
                return rest.has_value();
            },
            20s, 300ms);
        return rest;
    }

    // The size of the window once it is on the screen and has kept its size for a moment.
    QSize SettledSize(unsigned long window) {
        QSize last;
        e2e::WaitUntil(
            [&] {
                const QSize now = display->RectOf(window).size();
                const bool settled = display->Inspect(window).mapped && now == last;
                last = now;
                return settled;
            },
            20s, 300ms);
        return last;
    }

    bool Withdrawn(unsigned long window) {
        return e2e::WaitUntil([&] { return display->Inspect(window).state == ManagedState::None; },
                              10s, 50ms);
    }

    bool Back(unsigned long window) {
        const desktop::WindowOnScreen seen = display->Inspect(window);
        const QRect screen(QPoint(0, 0), display->ScreenSize());
        return seen.mapped && seen.state == ManagedState::Normal && !seen.skipsTaskbar &&
               display->ActiveWindow() == window && screen.contains(display->FrameOf(window)) &&
               display->RectOf(window).size() == ownSize;
    }

    std::string Seen(unsigned long window) {
        const QRect at = display->RectOf(window);
        std::ostringstream text;
        text << desktop::Describe(display->Inspect(window)) << ", "
             << (display->ActiveWindow() == window ? "active" : "not active") << ", " << at.width()
             << "x" << at.height() << " at " << at.x() << "," << at.y() << " (its own size "
             << ownSize.width() << "x" << ownSize.height() << ")";
        return text.str();
    }

    void ClickOnMenu(pid_t process, QPoint place) {
        const auto menu = MenuAtRest(process);
        ASSERT_TRUE(menu) << "no tray menu came to rest";
        display->Click(*menu + place);
    }

    // Puts the window away as the case says; the program runs in the tray afterwards.
    void PutItAway(PutAway from) {
        desktop::SeedQuietStartOfOwnPrefix(
            {{"Settings", "Minimized", from == PutAway::StartInTray ? "Yes" : "No"}});
        program = Start("first");
        main = MainWindow(program->id());
        ASSERT_NE(main, 0UL);
        if (from == PutAway::StartInTray) {
            return;
        }
        if (!ownSize.isValid()) {
            ownSize = SettledSize(main);
        }
        ASSERT_TRUE(e2e::WaitUntil([&] { return Back(main); }, 20s, 50ms))
            << "the first start shows " << Seen(main);
        if (from == PutAway::Iconified) {
            display->Iconify(main);
            ASSERT_TRUE(e2e::WaitUntil(
                [&] { return display->Inspect(main).state == ManagedState::Iconic; }, 10s, 50ms))
                << Seen(main);
            return;
        }
        if (from == PutAway::Maximised) {
            display->Maximise(main);
            ASSERT_TRUE(
                e2e::WaitUntil([&] { return display->RectOf(main).size() != ownSize; }, 10s, 50ms))
                << Seen(main);
        }
        display->Click(display->RectOf(main).topLeft() + places.sendToTray);
        ASSERT_TRUE(Withdrawn(main)) << "Send to Tray leaves " << Seen(main);
        if (from == PutAway::StartInTrayAfterFirstRun) {
            ClickOnMenu(program->id(), places.exitProgram);
            ASSERT_EQ(program->WaitForEnd(20s), std::optional<int>(0)) << Said("first");
            program = Start("again");
            main = MainWindow(program->id());
        }
    }

    void BringItBack(WayBack way) {
        if (way == WayBack::TaskbarClick) {
            display->ActivateFromTaskbar(main);
            return;
        }
        const auto icon = IconCentre(program->id());
        ASSERT_TRUE(icon) << "no tray icon";
        if (way == WayBack::IconDoubleClick) {
            display->DoubleClick(*icon);
        } else {
            display->Click(*icon);
            ClickOnMenu(program->id(), places.showProgram);
        }
    }

    const test_support::TemporaryFolder output{"tollenwark-comeback"};
    std::unique_ptr<desktop::XDisplay> display;
    Places places;
    std::unique_ptr<e2e::BackgroundProcess> program;
    unsigned long main = 0;
    // The main window's size as the first start shows it.
    QSize ownSize;
};

TEST_F(WindowComeback, EveryWayBackFromEveryPlaceEndsWithTheWindowOnTheScreenAtItsOwnSize) {
    // A window in the tray has left the taskbar; an iconified one keeps its entry and has no icon.
    const std::vector<WayBack> fromTray = {WayBack::IconDoubleClick, WayBack::ShowProgram};
    const std::vector<std::pair<PutAway, std::vector<WayBack>>> cases = {
        {PutAway::StartInTrayAfterFirstRun, fromTray},
        {PutAway::StartInTray, fromTray},
        {PutAway::SentToTray, fromTray},
        {PutAway::Iconified, {WayBack::TaskbarClick}},
        {PutAway::Maximised, fromTray}};
    for (const auto& [from, ways] : cases) {
        for (const WayBack way : ways) {
            SCOPED_TRACE(std::string("from ") + Name(from) + ", back by " + Name(way));
            PutItAway(from);
            if (HasFatalFailure()) {
                return;
            }
            BringItBack(way);
            EXPECT_TRUE(e2e::WaitUntil([&] { return Back(main); }, 10s, 50ms))
                << "the window is " << Seen(main);
            program->Signal(SIGTERM);
            EXPECT_TRUE(program->WaitForEnd(20s)) << "the program does not end";
        }
    }
}

// Maximised and restored by the user ten times, with a trip to the tray after every other restore:
// the window comes back at its own size each time, never at the screen's.
TEST_F(WindowComeback, MaximiseAndRestoreTenTimesWithTrayTripsKeepTheWindowsOwnSize) {
    desktop::SeedQuietStartOfOwnPrefix({{"Settings", "Minimized", "No"}});
    program = Start("first");
    main = MainWindow(program->id());
    ASSERT_NE(main, 0UL);
    ownSize = SettledSize(main);
    for (int cycle = 1; cycle <= 10; ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        display->Maximise(main);
        ASSERT_TRUE(
            e2e::WaitUntil([&] { return display->RectOf(main).size() != ownSize; }, 10s, 50ms))
            << "not maximised: " << Seen(main);
        display->Maximise(main, false);
        ASSERT_TRUE(e2e::WaitUntil([&] { return Back(main); }, 10s, 50ms))
            << "restored to " << Seen(main);
        if (cycle % 2 == 0) {
            display->Click(display->RectOf(main).topLeft() + places.sendToTray);
            ASSERT_TRUE(Withdrawn(main)) << "Send to Tray leaves " << Seen(main);
            BringItBack(WayBack::IconDoubleClick);
            ASSERT_TRUE(e2e::WaitUntil([&] { return Back(main); }, 10s, 50ms))
                << "back from the tray at " << Seen(main);
        }
    }
    program->Signal(SIGTERM);
    EXPECT_TRUE(program->WaitForEnd(20s));
}

}  // namespace
