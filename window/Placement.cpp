#include "window/Placement.h"

#include <QtMath>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <utility>

#include "game/Pixels.h"

namespace window {

namespace {

// Below this a layout is no longer legible; a smaller area gets a window that does not fit.
constexpr qreal smallestFactor = 0.25;

// Qt reports a length of device pixels in logical pixels rounded to the nearest whole, halves up:
// the fewest and the most device pixels that it reports as the given logical length.
int fewestDevicePixels(int logical, qreal ratio) {
    return qCeil((logical - 0.5) * ratio);
}

int mostDevicePixels(int logical, qreal ratio) {
    return qCeil((logical + 0.5) * ratio) - 1;
}

// Qt gives the window system a logical length or position in device pixels rounded the same way.
int devicePixelsOf(int logical, qreal ratio) {
    return qRound(logical * ratio);
}

// The longest logical length that the window system gets as at most the given device pixels.
int longestWithin(int devicePixels, qreal ratio) {
    return qCeil((devicePixels + 0.5) / ratio) - 1;
}

// One axis of the placement: the window's designed place and length, the area and the frame as Qt
// reports them, all in logical pixels.
struct Axis {
    int designedPosition;
    int designedLength;
    int areaStart;
    int areaLength;
    int frameBefore;
    int frameAfter;
};

// The device pixels certainly in the area along an axis, from start to end, and the most the
// frame can take before and after the client area.
struct DeviceAxis {
    int start;
    int end;
    int frameBefore;
    int frameAfter;
};

// A side of the frame that Qt reports as none is taken as none: at a ratio above 2 it might hide a
// device pixel, but the window manager that frames only some sides is far rarer.
int mostFramePixels(int logical, qreal ratio) {
    return logical == 0 ? 0 : mostDevicePixels(logical, ratio);
}

DeviceAxis inDevicePixels(const Axis& axis, qreal ratio) {
    return {mostDevicePixels(axis.areaStart, ratio),
            fewestDevicePixels(axis.areaStart, ratio) + fewestDevicePixels(axis.areaLength, ratio),
            mostFramePixels(axis.frameBefore, ratio), mostFramePixels(axis.frameAfter, ratio)};
}

// The factor at which the framed window just fills the area along the axis.
qreal fillingFactor(const Axis& axis, qreal ratio) {
    const DeviceAxis device = inDevicePixels(axis, ratio);
    return qreal(longestWithin(device.end - device.start - device.frameBefore - device.frameAfter,
                               ratio)) /
           axis.designedLength;
}

// The client area's logical position along the axis whose device pixels lie nearest its designed
// place with the whole framed window in the area; where it cannot fit, the frame starts at the
// area's start.
int clientPosition(const Axis& axis, int clientLength, qreal ratio) {
    const DeviceAxis device = inDevicePixels(axis, ratio);
    const int first = device.start + device.frameBefore;
    const int last = device.end - device.frameAfter - devicePixelsOf(clientLength, ratio);
    const int target =
        std::clamp(devicePixelsOf(axis.designedPosition, ratio), first, std::max(first, last));
    // Whole logical pixels land every ratio device pixels: one of these is nearest the target.
    const int below = qFloor(target / ratio);
    int best = below;
    std::pair<bool, int> bestMiss{true, INT_MAX};
    for (int logical = below - 1; logical <= below + 2; ++logical) {
        const int position = devicePixelsOf(logical, ratio);
        const std::pair<bool, int> miss{position < first || position > last,
                                        std::abs(position - target)};
        if (miss < bestMiss) {
            best = logical;
            bestMiss = miss;
        }
    }
    return best;
}

} // namespace

// The layout's lengths are rounded as the board's measures are.
int scaled(int length, qreal factor) {
    return game::devicePixels(length, factor);
}

QSize scaled(const QSize& size, qreal factor) {
    return {scaled(size.width(), factor), scaled(size.height(), factor)};
}

QRect scaled(const QRect& rect, qreal factor) {
    return QRect(QPoint(scaled(rect.left(), factor), scaled(rect.top(), factor)),
                 QPoint(scaled(rect.left() + rect.width(), factor) - 1,
                        scaled(rect.top() + rect.height(), factor) - 1));
}

Placement placeOnScreen(const QRect& designedClient, const QRect& available, const QMargins& frame,
                        qreal ratio) {
    const Axis horizontal{designedClient.x(), designedClient.width(), available.x(),
                          available.width(),  frame.left(),           frame.right()};
    const Axis vertical{designedClient.y(), designedClient.height(),
                        available.y(),      available.height(),
                        frame.top(),        frame.bottom()};
    const qreal factor =
        std::clamp(std::min(fillingFactor(horizontal, ratio), fillingFactor(vertical, ratio)),
                   smallestFactor, 1.0);
    const QSize client = scaled(designedClient.size(), factor);
    return {{clientPosition(horizontal, client.width(), ratio),
             clientPosition(vertical, client.height(), ratio)},
            factor};
}

} // namespace window
