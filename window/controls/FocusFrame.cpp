/*
 * Fills the frame side by side from the game's own geometry, leaving what the sides enclose as
 * painted.
 */
#include "window/controls/FocusFrame.h"

#include <QPainter>

#include "game/BoardDrawing.h"
#include "window/DevicePixels.h"

namespace window {

void paintFocusFrame(QPainter& painter, const QRect& outer, int width, const QColor& colour) {
    for (const game::Rect& side : game::frameSides(toGameRect(outer), width))
        painter.fillRect(toQRect(side), colour);
}

} // namespace window
