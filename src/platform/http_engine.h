#pragma once

#include <chrono>

// One engine moves the bytes of every HTTP transfer in flight, whichever request waits where: the
// front end's event loop watches the sockets of all of them and wakes the engine when one is
// ready or a time-out falls due, so a transfer goes on (and ends by its own deadline) while
// another request, or a message box, holds the innermost loop. Without such a loop, a request
// that waits drives the engine itself, for every transfer.
namespace platform {

// What the front end's event loop does for the engine.
class HttpEventLoop {
  public:
    virtual ~HttpEventLoop() = default;
    // From now on, calls HttpSocketReady when `socket` can be read (`read`) or written (`write`);
    // with neither, stops watching it.
    virtual void WatchSocket(int socket, bool read, bool write) = 0;
    // Calls HttpEngineWake once `delay` has passed, in place of any wake asked for before; a
    // negative delay asks for none.
    virtual void WakeAfter(std::chrono::milliseconds delay) = 0;
};

// Installs the loop that serves the engine; nullptr for none.
void SetHttpEventLoop(HttpEventLoop* loop);

// The loop's calls: a watched socket is ready; the wake asked for is due; the loop is about to
// sleep (so what the user did in the events just handled, a Cancel say, ends its transfer now).
void HttpSocketReady(int socket, bool readable, bool writable);
void HttpEngineWake();
void HttpEngineIdle();

// Waits at most `limit` for any transfer's socket, in poll, and moves what came: for a request
// that waits where no event loop watches the sockets (zero: moves what has come, at once).
void DriveHttpEngine(std::chrono::milliseconds limit);

}  // namespace platform
