#pragma once

#include <QRect>

#include "forms/geometry.h"

namespace frontend {

// The taskbar is what the desktop keeps of the screen for itself: the strip between the screen's
// geometry and its available area, along the edge where they differ. No difference, no taskbar
// (an empty rectangle).
forms::PixelRect TaskbarOf(const QRect& screen, const QRect& available);

forms::PixelRect ToPixelRect(const QRect& rect);

// The place nearest to `place` where a window of that outer size lies wholly in the area; its
// top-left corner stays in the area when the window is larger than the area.
QPoint PlaceWhollyIn(const QRect& area, QPoint place, QSize outerSize);

}  // namespace frontend
