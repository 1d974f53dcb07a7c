/*
 * Draws the board one square at a time, straight into the pixels of a 32-bit image, and the frame
 * around it through a painter. Squares are addressed by column and row counted from 1, which
 * squareRect and squareAt convert to and from board pixels. paintSquare works from back to front,
 * with one SquarePixels turning positions inside the square into addresses in the image. The queen
 * picture is read as raw 32-bit pixels, the form preparedQueenPicture returns.
 */
#include "BoardPainting.h"

#include <QPainter>
#include <algorithm>

namespace window {

using core::Cell;
using core::Square;

namespace {

constexpr int queenInset = 5;

// One square of an image, addressed in square pixels.
class SquarePixels {
public:
    // Precondition: the image is Format_RGB32 and holds the square.
    SquarePixels(QImage& image, Square square)
        : stride_(image.bytesPerLine() / int(sizeof(QRgb))),
          origin_(reinterpret_cast<QRgb*>(image.bits()) + (square.row - 1) * squareSize * stride_ +
                  (square.column - 1) * squareSize) {
        Q_ASSERT(image.format() == QImage::Format_RGB32 &&
                 image.rect().contains(squareRect(square)));
    }

    int stride() const { return stride_; }
    QRgb* at(int x, int y) const { return origin_ + y * stride_ + x; }

private:
    // In pixels, not bytes, and taken from the image's line length, since the lines may be padded
    // beyond its width.
    int stride_;
    // Points into the image's own buffer, so it holds only as long as the image keeps that buffer.
    QRgb* origin_;
};

// Nothing is clipped: from an inset of 5, a picture wider or higher than 55 pixels would run out
// of its square.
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

// The stroke of each line bit: squareSize pixels from a first one in square pixels, in fixed
// steps. Each runs from edge to edge of the square, so that it meets its neighbours' strokes:
// the row and the column through the middle, the diagonals from corner to corner.
struct Stroke {
    core::LineBit bit;
    int x, y, dx, dy;
};
constexpr int middle = squareSize / 2;
constexpr int last = squareSize - 1;
constexpr Stroke strokes[] = {
    {core::lineRow, 0, middle, 1, 0},
    {core::lineColumn, middle, 0, 0, 1},
    {core::lineRising, 0, last, 1, -1},
    {core::lineFalling, 0, 0, 1, 1},
};

void drawStroke(const SquarePixels& target, const Stroke& stroke, QRgb colour) {
    QRgb* pixel = target.at(stroke.x, stroke.y);
    // Moves dy lines and dx pixels at once: the rising diagonal starts at (0, 59) and reaches (59,
    // 0) after 59 steps.
    const int step = stroke.dy * target.stride() + stroke.dx;
    for (int i = 0; i < squareSize; ++i, pixel += step)
        *pixel = colour;
}

// Squares sharing an edge differ in the lowest bit: column 1, row 1 gives 0, column 2, row 1 gives
// 3 and so the second colour.
QRgb groundColour(Square square) {
    return toRgb(squareColours[(square.column ^ square.row) & 1]);
}

} // namespace

QRect squareRect(Square square) {
    return QRect((square.column - 1) * squareSize, (square.row - 1) * squareSize, squareSize,
                 squareSize);
}

Square squareAt(QPoint point) {
    Q_ASSERT(point.x() >= 0 && point.x() < boardPixels && point.y() >= 0 &&
             point.y() < boardPixels);
    // x = 119 gives 119 / 60 + 1 = column 2, and x = 120 column 3.
    return {static_cast<std::uint8_t>(point.x() / squareSize + 1),
            static_cast<std::uint8_t>(point.y() / squareSize + 1)};
}

void paintSquare(QImage& boardImage, Cell cell, Square square, const QImage& queenPicture) {
    const SquarePixels pixels(boardImage, square);
    const QRgb ground = groundColour(square);
    // Covers whatever the square showed before, so an old queen or stroke needs no erasing.
    for (int y = 0; y < squareSize; ++y)
        std::fill_n(pixels.at(0, y), squareSize, ground);
    if (cell.occupied == 1)
        drawTransparent(pixels, queenInset, queenInset, queenPicture);
    for (const Stroke& stroke : strokes)
        if (cell.lines & stroke.bit)
            drawStroke(pixels, stroke, toRgb(strokeColour));
}

QImage preparedQueenPicture(const QImage& picture) {
    QImage prepared = picture.convertToFormat(QImage::Format_RGB32);
    // Green counts 256 and blue 65536 a step, so a trace of either passes 250; only black and reds
    // up to 250 stay.
    for (int y = 0; y < prepared.height(); ++y)
        for (int x = 0; x < prepared.width(); ++x)
            if (toColourNumber(prepared.pixel(x, y)) > 250)
                prepared.setPixel(x, y, toRgb(transparentRed));
    return prepared;
}

void paintFrame(QPainter& painter, const QRect& board) {
    const QColor black = QColor::fromRgb(toRgb(frameColour));
    // The outer ring comes first, then the inner one. QRect's right() is the last pixel inside: a
    // board from 10, 480 wide, has right() 489 and gets its right edges at 491 and 490.
    for (int i = 0; i < 2; ++i) {
        // The outline through (left, top) and (right, bottom), corners included.
        const int left = board.left() - 2 + i;
        const int top = board.top() - 2 + i;
        const int right = board.right() + 2 - i;
        const int bottom = board.bottom() + 2 - i;
        painter.fillRect(QRect(QPoint(left, top), QPoint(right, top)), black);
        painter.fillRect(QRect(QPoint(left, bottom), QPoint(right, bottom)), black);
        painter.fillRect(QRect(QPoint(left, top), QPoint(left, bottom)), black);
        painter.fillRect(QRect(QPoint(right, top), QPoint(right, bottom)), black);
    }
}

} // namespace window
