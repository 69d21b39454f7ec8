#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>

#include "qt/window_system_state.h"

namespace frontend {

// How the program has a window it shows: on the screen, or iconified.
enum class WantedOnScreen { Shown, Iconified };

// Keeps a window the program shows where the program has it. The window system can lose a window
// on the way: a window manager still withdrawing it from its last showing drops it unmapped, and a
// restore it never took leaves it iconified. Nobody can answer a question that is not on the
// screen, and the program would wait for that answer for ever; so while the window is shown the
// watch reads what the X server shows, and when that differs from what is wanted for a second (a
// change the user made through the window manager has reached the program by then, even on a
// loaded machine), it
// asks for it again. Off an X server it does nothing.
class MappingWatch {
  public:
    // What the program wants of the window, told what the X server shows of it now; nothing while
    // there is nothing to keep.
    using Wanted = std::function<std::optional<WantedOnScreen>(const WindowSystemView& seen)>;

    MappingWatch(QWidget& window, Wanted wanted);

    void Start();
    void Stop();

  private:
    void Check();

    static constexpr int kCheckIntervalMs = 250;
    static constexpr int kMissesBeforeAsking = 4;

    QWidget& window_;
    Wanted wanted_;
    QTimer timer_;
    int misses_ = 0;
};

}  // namespace frontend
