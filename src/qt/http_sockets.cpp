#include "qt/http_sockets.h"

#include <QAbstractEventDispatcher>

#include "qt/unhandled_errors.h"

namespace frontend {
namespace {

// A notifier may be let go from inside its own signal (the engine stops watching a socket while
// it handles that socket's event): it is switched off at once and deleted back in the loop.
void LetGo(QSocketNotifier* notifier) {
    notifier->setEnabled(false);
    notifier->deleteLater();
}

using Owned = std::unique_ptr<QSocketNotifier, void (*)(QSocketNotifier*)>;

Owned NotifierFor(int socket, QSocketNotifier::Type type) {
    Owned notifier(new QSocketNotifier(socket, type), LetGo);
    const bool read = type == QSocketNotifier::Read;
    QObject::connect(notifier.get(), &QSocketNotifier::activated, notifier.get(), [socket, read] {
        RunGuarded([&] { platform::HttpSocketReady(socket, read, !read); });
    });
    return notifier;
}

}  // namespace

HttpSocketsOnLoop::HttpSocketsOnLoop() {
    wake_.setSingleShot(true);
    wake_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&wake_, &QTimer::timeout, [] { RunGuarded(platform::HttpEngineWake); });
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                     &wake_, [] { RunGuarded(platform::HttpEngineIdle); });
    platform::SetHttpEventLoop(this);
}

HttpSocketsOnLoop::~HttpSocketsOnLoop() {
    platform::SetHttpEventLoop(nullptr);
}

void HttpSocketsOnLoop::WatchSocket(int socket, bool read, bool write) {
    Notifiers& notifiers = sockets_[socket];
    if (read != static_cast<bool>(notifiers.read)) {
        notifiers.read = read ? NotifierFor(socket, QSocketNotifier::Read) : Owned(nullptr, LetGo);
    }
    if (write != static_cast<bool>(notifiers.write)) {
        notifiers.write =
            write ? NotifierFor(socket, QSocketNotifier::Write) : Owned(nullptr, LetGo);
    }
    if (!read && !write) {
        sockets_.erase(socket);
    }
}

void HttpSocketsOnLoop::WakeAfter(std::chrono::milliseconds delay) {
    if (delay.count() < 0) {
        wake_.stop();
    } else {
        wake_.start(delay);
    }
}

}  // namespace frontend
