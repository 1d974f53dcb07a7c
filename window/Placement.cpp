#include "Placement.h"

#include <algorithm>

namespace window {

namespace {

// Below this a layout is no longer legible; a smaller area gets a window that does not fit.
constexpr qreal smallestFactor = 0.25;

int fitAxis(int position, int length, int areaStart, int areaLength) {
    if (length >= areaLength)
        return areaStart;
    return std::clamp(position, areaStart, areaStart + areaLength - length);
}

} // namespace

int scaled(int length, qreal factor) {
    return qRound(length * factor);
}

QSize scaled(const QSize& size, qreal factor) {
    return {scaled(size.width(), factor), scaled(size.height(), factor)};
}

QRect scaled(const QRect& rect, qreal factor) {
    return QRect(QPoint(scaled(rect.left(), factor), scaled(rect.top(), factor)),
                 QPoint(scaled(rect.left() + rect.width(), factor) - 1,
                        scaled(rect.top() + rect.height(), factor) - 1));
}

Placement placeOnScreen(const QRect& designedClient, const QRect& available,
                        const QMargins& frame) {
    const qreal widthFactor =
        qreal(available.width() - frame.left() - frame.right()) / designedClient.width();
    const qreal heightFactor =
        qreal(available.height() - frame.top() - frame.bottom()) / designedClient.height();
    const qreal factor = std::clamp(std::min(widthFactor, heightFactor), smallestFactor, 1.0);
    const QSize client = scaled(designedClient.size(), factor);
    const QPoint designedFrame = designedClient.topLeft() - QPoint(frame.left(), frame.top());
    const QPoint framePosition(
        fitAxis(designedFrame.x(), client.width() + frame.left() + frame.right(), available.x(),
                available.width()),
        fitAxis(designedFrame.y(), client.height() + frame.top() + frame.bottom(), available.y(),
                available.height()));
    return {framePosition + QPoint(frame.left(), frame.top()), factor};
}

} // namespace window
