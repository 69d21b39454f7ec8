#include "qt/screen_areas.h"

#include <algorithm>

namespace frontend {

forms::PixelRect ToPixelRect(const QRect& rect) {
    return forms::PixelRect{rect.left(), rect.top(), rect.left() + rect.width(),
                            rect.top() + rect.height()};
}

forms::PixelRect TaskbarOf(const QRect& screen, const QRect& available) {
    const forms::PixelRect whole = ToPixelRect(screen);
    const forms::PixelRect free = ToPixelRect(available);
    if (free.bottom < whole.bottom) {
        return {whole.left, free.bottom, whole.right, whole.bottom};
    }
    if (free.top > whole.top) {
        return {whole.left, whole.top, whole.right, free.top};
    }
    if (free.right < whole.right) {
        return {free.right, whole.top, whole.right, whole.bottom};
    }
    if (free.left > whole.left) {
        return {whole.left, whole.top, free.left, whole.bottom};
    }
    return {};
}

QPoint PlaceWhollyIn(const QRect& area, QPoint place, QSize outerSize) {
    const auto within = [](int at, int first, int length, int room) {
        return std::max(first, std::min(at, first + room - length));
    };
    return {within(place.x(), area.left(), outerSize.width(), area.width()),
            within(place.y(), area.top(), outerSize.height(), area.height())};
}

}  // namespace frontend
