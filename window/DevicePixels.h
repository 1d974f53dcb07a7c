#pragma once

#include <QPaintDevice>
#include <QPainter>
#include <QRect>

#include "Placement.h"

namespace window {

// Qt measures widgets in logical pixels, which a screen at 125 % or 200 % shows with 1.25 or 2 of
// its own device pixels each. Whatever must stay crisp there (the board's pixel rules, the
// pictures rendered for the screen, frames of equal thickness on every side) is drawn in whole
// device pixels instead.

// A logical length in whole device pixels.
inline int devicePixels(qreal logical, qreal ratio) {
    return qRound(logical * ratio);
}

// A logical rectangle in whole device pixels. Its edges are rounded, not its size, so that
// rectangles meeting in logical pixels still meet on the screen.
inline QRect devicePixels(const QRect& logical, qreal ratio) {
    return scaled(logical, ratio);
}

// While it lives, the painter's unit is one device pixel of the device it paints on.
class DevicePixelPainting {
public:
    explicit DevicePixelPainting(QPainter& painter)
        : painter_(painter), ratio_(painter.device()->devicePixelRatio()) {
        painter_.save();
        painter_.scale(1 / ratio_, 1 / ratio_);
    }
    ~DevicePixelPainting() { painter_.restore(); }
    DevicePixelPainting(const DevicePixelPainting&) = delete;
    DevicePixelPainting& operator=(const DevicePixelPainting&) = delete;

    qreal ratio() const { return ratio_; }

private:
    QPainter& painter_;
    qreal ratio_;
};

} // namespace window
