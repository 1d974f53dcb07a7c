#pragma once

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QRect>

#include "game/Pixels.h"
#include "window/Placement.h"

namespace window {

// Qt measures widgets in logical pixels, which a screen at 125 % or 200 % shows with 1.25 or 2 of
// its own device pixels each. Whatever must stay crisp there (the board's pixel rules, the
// pictures rendered for the screen, frames of equal thickness on every side) is drawn in whole
// device pixels instead.

// A logical length in whole device pixels, by the game's rule.
inline int devicePixels(qreal logical, qreal ratio) {
    return game::devicePixels(logical, ratio);
}

// A logical rectangle in whole device pixels. Its edges are rounded, not its size, so that
// rectangles meeting in logical pixels still meet on the screen.
inline QRect devicePixels(const QRect& logical, qreal ratio) {
    return scaled(logical, ratio);
}

// The pixels of a 32-bit image (Format_RGB32 or Format_ARGB32_Premultiplied), where the image
// holds them, for the game to draw into or read.
inline game::PixelView pixelsOf(QImage& image) {
    Q_ASSERT(image.depth() == 32);
    return {reinterpret_cast<game::Pixel*>(image.bits()), image.width(), image.height(),
            int(image.bytesPerLine() / qsizetype(sizeof(game::Pixel)))};
}
inline game::ConstPixelView pixelsOf(const QImage& image) {
    Q_ASSERT(image.depth() == 32);
    return {reinterpret_cast<const game::Pixel*>(image.constBits()), image.width(), image.height(),
            int(image.bytesPerLine() / qsizetype(sizeof(game::Pixel)))};
}

inline QRect toQRect(const game::Rect& rect) {
    return {rect.left, rect.top, rect.width, rect.height};
}
inline game::Rect toGameRect(const QRect& rect) {
    return {rect.x(), rect.y(), rect.width(), rect.height()};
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
