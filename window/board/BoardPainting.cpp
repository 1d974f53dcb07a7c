#include "BoardPainting.h"

#include <QPainter>
#include <algorithm>

#include "DevicePixels.h"
#include "controls/FocusFrame.h"
#include "controls/Pictures.h"

namespace window {

using core::Cell;
using core::Square;

namespace {

// The pixels of an image of one square.
class SquarePixels {
public:
    // Precondition: the image is Format_RGB32 and of the square's size at the scale.
    SquarePixels(QImage& image, const BoardScale& scale)
        : stride_(image.bytesPerLine() / int(sizeof(QRgb))),
          origin_(reinterpret_cast<QRgb*>(image.bits())) {
        Q_ASSERT(image.format() == QImage::Format_RGB32 &&
                 image.size() == QSize(scale.squareSide, scale.squareSide));
    }

    QRgb* at(int x, int y) const { return origin_ + y * stride_ + x; }

private:
    int stride_;
    QRgb* origin_;
};

void drawTransparent(const SquarePixels& target, int left, int top, const QImage& picture) {
    const int width = picture.width();
    const int height = picture.height();
    const QRgb key = picture.pixel(0, height - 1);
    for (int y = 0; y < height; ++y) {
        const QRgb* source = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        QRgb* row = target.at(left, top + y);
        for (int x = 0; x < width; ++x)
            row[x] = source[x] != key ? source[x] : row[x];
    }
}

// Fills a rectangle of the square's pixels. The measures are passed by value: read through a
// reference they would be read again after every pixel written, which keeps the loop from being
// vectorised.
void fill(const SquarePixels& target, int left, int top, int width, int height, QRgb colour) {
    for (int y = top; y < top + height; ++y)
        std::fill_n(target.at(left, y), width, colour);
}

// Each stroke runs from edge to edge of the square, so that it meets its neighbours' strokes: the
// row and the column through the middle, the diagonals from corner to corner. A diagonal is a
// staircase of square steps of the stroke's thickness that ends exactly in the square's corners;
// where the thickness does not divide the side, the last step is narrower.
void drawStroke(const SquarePixels& target, int side, int thickness, core::LineBit bit,
                QRgb colour) {
    const int middle = (side - thickness + 1) / 2;
    switch (bit) {
    case core::lineRow:
        fill(target, 0, middle, side, thickness, colour);
        return;
    case core::lineColumn:
        fill(target, middle, 0, thickness, side, colour);
        return;
    case core::lineRising:
    case core::lineFalling: {
        int stepLeft = 0;
        for (int x = 0; x < side; ++x) {
            if (x == stepLeft + thickness)
                stepLeft = x;
            const int fromTop = std::min(stepLeft, side - thickness);
            const int top = bit == core::lineFalling ? fromTop : side - thickness - fromTop;
            for (int y = top; y < top + thickness; ++y)
                *target.at(x, y) = colour;
        }
        return;
    }
    }
}

QRgb groundColour(Square square) {
    return opaque(squareColours[(square.column ^ square.row) & 1]);
}

} // namespace

BoardScale::BoardScale(qreal ratio)
    : squareSide(devicePixels(squareSize, ratio)), stroke(std::max(1, devicePixels(1, ratio))),
      queenInset(devicePixels(5, ratio)), queenSide(devicePixels(50, ratio)),
      frame(std::max(2, devicePixels(2, ratio))) {}

QRect BoardScale::squareRect(Square square) const {
    return QRect((square.column - 1) * squareSide, (square.row - 1) * squareSide, squareSide,
                 squareSide);
}

Square BoardScale::squareAt(QPoint pixel) const {
    Q_ASSERT(pixel.x() >= 0 && pixel.x() < board() && pixel.y() >= 0 && pixel.y() < board());
    return {pixel.x() / squareSide + 1, pixel.y() / squareSide + 1};
}

void paintSquare(QImage& squareImage, Cell cell, Square square, const QImage& queenPicture) {
    const BoardScale scale(squareImage.devicePixelRatio());
    const SquarePixels pixels(squareImage, scale);
    fill(pixels, 0, 0, scale.squareSide, scale.squareSide, groundColour(square));
    if (cell.occupied)
        drawTransparent(pixels, scale.queenInset, scale.queenInset, queenPicture);
    for (const core::LineBit bit :
         {core::lineRow, core::lineColumn, core::lineRising, core::lineFalling})
        if (cell.lines & bit)
            drawStroke(pixels, scale.squareSide, scale.stroke, bit, opaque(strokeColour));
}

QImage preparedQueenPicture(const QImage& picture) {
    QImage prepared = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < prepared.height(); ++y)
        for (int x = 0; x < prepared.width(); ++x)
            if (colourNumber(prepared.pixel(x, y)) > 250)
                prepared.setPixel(x, y, opaque(transparentRed));
    return prepared;
}

QImage queenPictureFor(const BoardScale& scale) {
    return preparedQueenPicture(
        renderedPicture(queenPictureFile, QSize(scale.queenSide, scale.queenSide)));
}

void paintFrame(QPainter& painter, QPoint board, qreal layoutFactor) {
    const DevicePixelPainting inDevicePixels(painter);
    const BoardScale scale(inDevicePixels.ratio() * layoutFactor);
    const QRect boardOnScreen(QPoint(devicePixels(board.x(), inDevicePixels.ratio()),
                                     devicePixels(board.y(), inDevicePixels.ratio())),
                              QSize(scale.board(), scale.board()));
    const int frame = scale.frame;
    paintFocusFrame(painter, boardOnScreen.adjusted(-frame, -frame, frame, frame), frame,
                    QColor::fromRgb(frameColour));
}

} // namespace window
