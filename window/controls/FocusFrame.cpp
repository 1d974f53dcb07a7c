#include "FocusFrame.h"

#include <QPainter>
#include <QRegion>

namespace window {

void paintFocusFrame(QPainter& painter, const QRect& outer, int width, const QColor& colour) {
    const QRect inner = outer.adjusted(width, width, -width, -width);
    for (const QRect& side : QRegion(outer).subtracted(QRegion(inner)))
        painter.fillRect(side, colour);
}

} // namespace window
