/*
 * Once Start is called, a Qt timer runs Check every 250 ms while the window's event loop runs.
 * Each check compares what the X server shows of the window with what the Wanted callback asks
 * for, and counts mismatches in a row. After four of them, about one second, it asks the window
 * system again to map or iconify the window. A match, or nothing wanted, resets the count; no X
 * view stops the timer.
 */
#include "qt/mapping_watch.h"

#include <utility>

namespace frontend {

MappingWatch::MappingWatch(QWidget& window, Wanted wanted)
    : window_(window), wanted_(std::move(wanted)) {
    timer_.setInterval(kCheckIntervalMs);
    QObject::connect(&timer_, &QTimer::timeout, &window_, [this] { Check(); });
}

void MappingWatch::Start() {
    misses_ = 0;
    timer_.start();
}

void MappingWatch::Stop() {
    timer_.stop();
}

void MappingWatch::Check() {
    const std::optional<WindowSystemView> seen = ReadWindowSystemView(window_);
    if (!seen) {
        Stop();  // no X server: nothing can be lost
        return;
    }
    const std::optional<WantedOnScreen> wanted =
        window_.isVisible() ? wanted_(*seen) : std::optional<WantedOnScreen>();
    if (!wanted) {
        misses_ = 0;
        return;
    }
    const bool asWanted = *wanted == WantedOnScreen::Shown ? seen->viewable && !seen->iconic
                                                           : seen->managed && seen->iconic;
    if (asWanted) {
        misses_ = 0;
        return;
    }
    // With a 250 ms interval, the fourth mismatching tick in a row asks again, and the count
    // starts over so the next request waits another four ticks.
    if (++misses_ < kMissesBeforeAsking) {
        return;
    }
    misses_ = 0;
    if (!seen->managed || seen->iconic) {
        RequestMapping(window_);
    }
    if (*wanted == WantedOnScreen::Iconified) {
        RequestIconified(window_);  // taken after the mapping: the window manager works in order
    }
}

}  // namespace frontend
