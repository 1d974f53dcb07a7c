#include "Placement.h"

#include <algorithm>

namespace window {

namespace {

int fitAxis(int position, int length, int areaStart, int areaLength) {
    if (length >= areaLength)
        return areaStart;
    return std::clamp(position, areaStart, areaStart + areaLength - length);
}

} // namespace

QPoint fitOnScreen(const QRect& designedFrame, const QRect& available) {
    return {fitAxis(designedFrame.x(), designedFrame.width(), available.x(), available.width()),
            fitAxis(designedFrame.y(), designedFrame.height(), available.y(), available.height())};
}

} // namespace window
