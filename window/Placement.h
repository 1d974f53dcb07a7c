#pragma once

#include <QPoint>
#include <QRect>

namespace window {

// Where a window of the given frame goes: where it was designed to be when it fits on the
// available area, else moved just enough to fit, or to the area's top-left corner along an
// axis on which it is larger than the area.
QPoint fitOnScreen(const QRect& designedFrame, const QRect& available);

} // namespace window
