#include "BoardPainting.h"

#include <QPainter>
#include <algorithm>
#include <cstdlib>

namespace queens {

namespace {

constexpr int queenInset = 5;

// One square of an image, addressed in square pixels.
class SquarePixels {
public:
    // Precondition: the image is Format_RGB32 and holds the square.
    SquarePixels(QImage& image, int column, int row)
        : stride_(image.bytesPerLine() / int(sizeof(QRgb))),
          origin_(reinterpret_cast<QRgb*>(image.bits()) + (row - 1) * squareSize * stride_ +
                  (column - 1) * squareSize) {
        Q_ASSERT(image.format() == QImage::Format_RGB32 &&
                 image.rect().contains(squareRect(column, row)));
    }

    int stride() const { return stride_; }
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

// The stroke of each line bit, in square pixels, from its start point towards its end point,
// which is not drawn. Each is horizontal, vertical or at 45 degrees.
struct Stroke {
    LineBit bit;
    int x0, y0, x1, y1;
};
constexpr int side = squareSize;
constexpr Stroke strokes[] = {
    {lineRow, 0, side / 2, side, side / 2},
    {lineColumn, side / 2, 0, side / 2, side},
    {lineRising, 0, side, side, 0},
    {lineFalling, 0, 0, side, side},
};

// A stroke's points that lie inside the square, so that a square draws only itself: the first
// one, the step to the next and how many there are.
struct StrokePixels {
    LineBit bit;
    int x, y, dx, dy, count;
};

constexpr StrokePixels insideSquare(const Stroke& stroke) {
    const int dx = (stroke.x1 > stroke.x0) - (stroke.x1 < stroke.x0);
    const int dy = (stroke.y1 > stroke.y0) - (stroke.y1 < stroke.y0);
    const int length = std::max(std::abs(stroke.x1 - stroke.x0), std::abs(stroke.y1 - stroke.y0));
    StrokePixels inside{stroke.bit, 0, 0, dx, dy, 0};
    for (int i = 0, x = stroke.x0, y = stroke.y0; i < length; ++i, x += dx, y += dy) {
        if (x < 0 || x >= side || y < 0 || y >= side)
            continue;
        if (inside.count++ == 0) {
            inside.x = x;
            inside.y = y;
        }
    }
    return inside;
}

constexpr StrokePixels strokePixels[] = {insideSquare(strokes[0]), insideSquare(strokes[1]),
                                         insideSquare(strokes[2]), insideSquare(strokes[3])};
static_assert(strokePixels[2].count == side - 1 && strokePixels[2].y == side - 1,
              "the rising stroke starts below the square");

void drawStroke(const SquarePixels& target, const StrokePixels& stroke, QRgb colour) {
    QRgb* pixel = target.at(stroke.x, stroke.y);
    const int step = stroke.dy * target.stride() + stroke.dx;
    for (int i = 0; i < stroke.count; ++i, pixel += step)
        *pixel = colour;
}

// The strokes of the given line bits, in bit order.
void drawStrokes(const SquarePixels& target, std::uint8_t lines, QRgb colour) {
    for (const StrokePixels& stroke : strokePixels)
        if (lines & stroke.bit)
            drawStroke(target, stroke, colour);
}

QRgb groundColour(int column, int row) {
    return toRgb(cellColours[(column ^ row) & 1]);
}

} // namespace

QRect squareRect(int column, int row) {
    return QRect((column - 1) * squareSize, (row - 1) * squareSize, squareSize, squareSize);
}

void PaintCell(QImage& boardImage, const Cell& cell, int column, int row,
               const QImage& queenPicture) {
    const SquarePixels pixels(boardImage, column, row);
    for (int y = 0; y < squareSize; ++y)
        std::fill_n(pixels.at(0, y), squareSize, groundColour(column, row));
    if (cell.occupied == 1)
        drawTransparent(pixels, queenInset, queenInset, queenPicture);
    drawStrokes(pixels, cell.lines, toRgb(strokeColour));
}

void RepaintCell(QImage& boardImage, const Cell& shown, const Cell& cell, int column, int row,
                 const QImage& queenPicture) {
    if (shown.occupied == 1 || cell.occupied == 1) {
        PaintCell(boardImage, cell, column, row, queenPicture);
        return;
    }
    const SquarePixels pixels(boardImage, column, row);
    // A stroke that goes is painted over with the ground, which may cut through the strokes that
    // stay: those are drawn again. Without a queen, ground and strokes are all there is.
    const std::uint8_t gone = shown.lines & ~cell.lines;
    const std::uint8_t toDraw = gone != 0 ? cell.lines : cell.lines & ~shown.lines;
    drawStrokes(pixels, gone, groundColour(column, row));
    drawStrokes(pixels, toDraw, toRgb(strokeColour));
}

void PrepareQueenPicture(QImage& picture) {
    picture = picture.convertToFormat(QImage::Format_RGB32);
    for (int x = 0; x < picture.width(); ++x)
        for (int y = 0; y < picture.height(); ++y)
            if (toColourNumber(picture.pixel(x, y)) > 250)
                picture.setPixel(x, y, toRgb(transparentRed));
}

void paintFrame(QPainter& painter, const QRect& board) {
    const QColor black = QColor::fromRgb(toRgb(frameColour));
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

} // namespace queens
