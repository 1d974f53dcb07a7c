#pragma once

#include <QColor>
#include <QRect>

class QPainter;

namespace window {

// Fills a frame of the given width lying just inside the rectangle: the mark our own controls
// draw over their content while they have the keyboard focus.
void paintFocusFrame(QPainter& painter, const QRect& outer, int width, const QColor& colour);

} // namespace window
