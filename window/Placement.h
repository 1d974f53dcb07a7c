#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace window {

// Where the window's client area goes, and the factor its whole layout is drawn at.
struct Placement {
    QPoint clientPosition;
    qreal factor = 1;

    bool operator==(const Placement&) const = default;
};

// A length of the layout drawn at the factor, in whole pixels.
int scaled(int length, qreal factor);
QSize scaled(const QSize& size, qreal factor);
// Its edges are scaled rather than its size, so that rectangles meeting in the design still meet.
QRect scaled(const QRect& rect, qreal factor);

// Places a window whose client area was designed at the given rectangle on the available area,
// the frame the window manager puts around it included: where the whole frame fits at the
// designed place, the window stays there; else the frame is moved just enough to fit. Where the
// area is narrower or shorter than the framed window, the layout is drawn smaller, by the one
// factor at which the framed window just fits, and the frame goes to the area's edge along that
// axis.
//
// The window system places the window in device pixels, ratio of them to a logical pixel, and
// Qt reports the area and the frame in logical pixels, each rounded on its own: the window must
// fit the fewest device pixels the area can have and the most the frame can have, and its
// logical position is the one that lands nearest its place in device pixels. Positions are
// measured from the screen's top left corner, which Qt keeps in device pixels.
Placement placeOnScreen(const QRect& designedClient, const QRect& available, const QMargins& frame,
                        qreal ratio = 1);

} // namespace window
