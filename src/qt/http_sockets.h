#pragma once

#include <QSocketNotifier>
#include <QTimer>
#include <map>
#include <memory>

#include "platform/http_engine.h"

namespace frontend {

// The HTTP engine's sockets and wake-ups on Qt's event loop, installed for the life of the object:
// every transfer in flight moves in whichever loop runs, the outermost or a nested one.
class HttpSocketsOnLoop final : public platform::HttpEventLoop {
  public:
    HttpSocketsOnLoop();
    ~HttpSocketsOnLoop() override;
    HttpSocketsOnLoop(const HttpSocketsOnLoop&) = delete;
    HttpSocketsOnLoop& operator=(const HttpSocketsOnLoop&) = delete;

    void WatchSocket(int socket, bool read, bool write) override;
    void WakeAfter(std::chrono::milliseconds delay) override;

  private:
    using Notifier = std::unique_ptr<QSocketNotifier, void (*)(QSocketNotifier*)>;
    struct Notifiers {
        Notifier read{nullptr, nullptr};
        Notifier write{nullptr, nullptr};
    };

    std::map<int, Notifiers> sockets_;
    QTimer wake_;
};

}  // namespace frontend
