/*
 * Implements the forms host on Qt's event loop. Every wait for the user (modal forms, message
 * boxes, open dialogs, socket waits, DoEvents) runs a nested loop under a NestedLoopScope.
 * Unloaded forms are destroyed only once control is back in the outermost loop. The hourglass is
 * kept as a single override cursor whose state is held in pointer_. While a wait for an answer
 * runs, OrdinaryPointer shows the arrow over it.
 */
#include "qt/qt_host.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

#include "forms/form_registry.h"
#include "qt/desktop_launch.h"
#include "qt/message_box_dialog.h"
#include "qt/open_dialog.h"
#include "qt/outermost_loop.h"
#include "qt/screen_areas.h"

namespace frontend {
namespace {

// What waits for the user's answer shows the ordinary pointer, even while the program shows the
// hourglass (a scan paused on a message box, say).
class OrdinaryPointer {
  public:
    // Only the hourglass pushes an arrow override, so the destructor pops exactly what was pushed
    // and the hourglass comes back when the wait ends.
    explicit OrdinaryPointer(forms::MousePointer current)
        : busy_(current == forms::MousePointer::Hourglass) {
        if (busy_) {
            QApplication::setOverrideCursor(Qt::ArrowCursor);
        }
    }
    ~OrdinaryPointer() {
        if (busy_) {
            QApplication::restoreOverrideCursor();
        }
    }
    OrdinaryPointer(const OrdinaryPointer&) = delete;
    OrdinaryPointer& operator=(const OrdinaryPointer&) = delete;

  private:
    bool busy_;
};

}  // namespace

QtHost::QtHost() {
    // A form unloaded inside a nested loop may still be on the call stack, so its destruction is
    // deferred to the outermost loop.
    formsObserver_ = forms::ObserveForms([](forms::Form&, forms::FormEvent event) {
        if (event == forms::FormEvent::Unloaded) {
            DestroyUnloadedFormsWhenOutermost();
        }
    });
}

QtHost::~QtHost() {
    forms::StopObservingForms(formsObserver_);
    // Leaving the hourglass pops its override cursor, so none stays behind after the host is gone.
    SetMousePointer(forms::MousePointer::Default);
}

void QtHost::DoEvents() {
    // Example: a yield 1 ms after the previous one returns without processing, because 1,000,000
    // ns is below the 4,000,000 ns interval; the timer restarts only when events are actually
    // processed.
    if (sinceLastYield_.isValid() && sinceLastYield_.nsecsElapsed() < kYieldIntervalNs) {
        return;
    }
    sinceLastYield_.start();
    NestedLoopScope nested;
    const PaintThrottle::Holding onePaintAFrame(paintThrottle_);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// The loop is asked whether the wait is over each time it is about to sleep, that is after every
// event it handled, in this loop or in one nested inside it (a message box): a Cancel pressed
// anywhere ends the wait before the loop sleeps again.
bool QtHost::WaitForSockets(const std::vector<int>& readable, const std::vector<int>& writable,
                            std::chrono::milliseconds limit, const std::function<bool()>& ended) {
    // An already ended wait returns without running a loop, so no notifiers or timer are created.
    if (ended && ended()) {
        return true;
    }
    QEventLoop loop;
    std::vector<std::unique_ptr<QSocketNotifier>> notifiers;
    // Every readable and writable descriptor gets a notifier, and the first one active quits the
    // loop; the notifiers and their connections go away when the function returns.
    for (const auto& [sockets, type] : {std::pair{&readable, QSocketNotifier::Read},
                                        std::pair{&writable, QSocketNotifier::Write}}) {
        for (const int socket : *sockets) {
            auto& notifier =
                notifiers.emplace_back(std::make_unique<QSocketNotifier>(socket, type));
            QObject::connect(notifier.get(), &QSocketNotifier::activated, &loop, &QEventLoop::quit);
        }
    }
    if (ended) {
        QObject::connect(QAbstractEventDispatcher::instance(),
                         &QAbstractEventDispatcher::aboutToBlock, &loop, [&loop, &ended] {
                             if (ended()) {
                                 loop.quit();
                             }
                         });
    }
    // The timer belongs to the loop object, so one left pending is dropped with the loop when this
    // wait ends early.
    QTimer::singleShot(limit, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    NestedLoopScope nested;
    loop.exec();
    return true;
}

void QtHost::RunModal(forms::Form& form) {
    RunLoopWhileShown(form, true);
}

void QtHost::WaitWhileShown(forms::Form& form) {
    RunLoopWhileShown(form, false);
}

// The loop sleeps until an event comes; the window's hiding or unloading ends it.
void QtHost::RunLoopWhileShown(forms::Form& form, bool modal) {
    // A hidden or unloaded form would never send the Visible change that quits the loop, so it
    // would block for ever.
    if (!form.IsLoaded() || !form.Visible()) {
        return;
    }
    QEventLoop loop;
    // Only the form's own Visible property turning false ends the loop; changes to controls are
    // ignored.
    const forms::ObserverId watching = form.Observe([&form, &loop](const forms::Change& change) {
        if (change.control == nullptr && change.property == forms::Property::Visible &&
            !form.Visible()) {
            loop.quit();
        }
    });
    // A QPointer becomes null if the window is destroyed during the loop, so the modality is
    // cleared only on a window that still exists.
    QPointer<FormWindow> window = modal ? renderer_.WindowOf(form) : nullptr;
    if (window) {
        window->SetModal(true);
    }
    {
        const OrdinaryPointer pointer(pointer_);
        NestedLoopScope nested;
        loop.exec();
    }
    form.StopObserving(watching);  // an unloaded form lives on until the outermost loop
    if (window) {
        window->SetModal(false);
    }
}

forms::MsgBoxResult QtHost::MsgBox(const std::string& text, int style, const std::string& title) {
    const OrdinaryPointer pointer(pointer_);
    NestedLoopScope nested;
    return ShowMessageBox(text, style, title);
}

std::optional<std::string> QtHost::ShowOpenDialog(const forms::OpenDialogRequest& request) {
    const OrdinaryPointer pointer(pointer_);
    NestedLoopScope nested;
    return ShowOpenFileDialog(request);
}

forms::TimerId QtHost::StartTimer(int intervalMs, std::function<void()> onTick) {
    return timers_.Start(intervalMs, std::move(onTick));
}

void QtHost::StopTimer(forms::TimerId id) {
    timers_.Stop(id);
}

platform::DateTime QtHost::Now() {
    return platform::LocalNow();
}

forms::PixelRect QtHost::ScreenRect() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen == nullptr ? forms::PixelRect{} : ToPixelRect(screen->geometry());
}

forms::PixelRect QtHost::TaskbarRect() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen == nullptr ? forms::PixelRect{}
                             : TaskbarOf(screen->geometry(), screen->availableGeometry());
}

void QtHost::SetMousePointer(forms::MousePointer pointer) {
    // Setting the same pointer again returns at once, keeping exactly one hourglass override on
    // Qt's cursor stack.
    if (pointer == pointer_) {
        return;
    }
    if (pointer_ == forms::MousePointer::Hourglass) {
        QApplication::restoreOverrideCursor();
    }
    if (pointer == forms::MousePointer::Hourglass) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    pointer_ = pointer;
}

bool QtHost::LockWindowUpdate(std::int32_t hwnd) {
    // Example: with window 5 locked, a request for 7 fails and leaves the lock alone, while 5
    // again or 0 succeeds; 0 clears lockedWindow_, so any window can be locked next.
    if (hwnd != 0 && lockedWindow_ != 0 && lockedWindow_ != hwnd) {
        return false;
    }
    lockedWindow_ = hwnd;
    paintLock_.Lock(renderer_.WindowOf(hwnd));
    return true;
}

void QtHost::ClearClipboard() {
    QGuiApplication::clipboard()->clear();
}

void QtHost::SetClipboardText(const std::string& text) {
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

std::string QtHost::ClipboardText() {
    return QGuiApplication::clipboard()->text().toStdString();
}

bool QtHost::OpenDocument(const std::string& path) {
    return OpenWithDesktop(path);
}

bool QtHost::HasApplicationFor(const std::string& path) {
    return DesktopHasApplicationFor(path);
}

void QtHost::SetApplicationInTaskbar(bool shown) {
    renderer_.SetApplicationInTaskbar(shown);
}

bool QtHost::ApplicationInTaskbar() {
    return renderer_.ApplicationInTaskbar();
}

// At once: no further event, no destructor; files the program wrote are complete already.
void QtHost::EndProcess(int status) {
    // std::_Exit does not flush stdio buffers, so all open output streams are flushed first.
    std::fflush(nullptr);
    std::_Exit(status);
}

bool QtHost::TrayAdd(const forms::TrayIcon& icon) {
    return tray_.Add(icon);
}

bool QtHost::TrayModify(const forms::TrayIcon& icon) {
    return tray_.Modify(icon);
}

bool QtHost::TrayDelete(std::int32_t owner, int id) {
    return tray_.Delete(owner, id);
}

}  // namespace frontend
