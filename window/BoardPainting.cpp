#include "BoardPainting.h"

#include <QPainter>
#include <algorithm>
#include <cstdlib>

namespace queens {

namespace {

constexpr int queenInset = 5;

void plot(QImage& image, int x, int y, QRgb colour) {
    reinterpret_cast<QRgb*>(image.scanLine(y))[x] = colour;
}

void fillSquare(QImage& image, const QRect& square, QRgb colour) {
    for (int y = square.top(); y <= square.bottom(); ++y)
        std::fill_n(reinterpret_cast<QRgb*>(image.scanLine(y)) + square.left(), square.width(),
                    colour);
}

void drawTransparent(QImage& image, int left, int top, const QImage& picture) {
    const QRgb key = picture.pixel(0, picture.height() - 1);
    for (int y = 0; y < picture.height(); ++y) {
        const QRgb* source = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        QRgb* target = reinterpret_cast<QRgb*>(image.scanLine(top + y)) + left;
        for (int x = 0; x < picture.width(); ++x)
            if (source[x] != key)
                target[x] = source[x];
    }
}

// A stroke from (x0, y0) towards (x1, y1), horizontal, vertical or at 45 degrees, leaving out
// the end point and every pixel outside the clip rectangle.
void drawStroke(QImage& image, int x0, int y0, int x1, int y1, const QRect& clip, QRgb colour) {
    const int dx = (x1 > x0) - (x1 < x0);
    const int dy = (y1 > y0) - (y1 < y0);
    const int length = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int i = 0; i < length; ++i) {
        const int x = x0 + i * dx;
        const int y = y0 + i * dy;
        if (clip.contains(x, y))
            plot(image, x, y, colour);
    }
}

} // namespace

QRect squareRect(int column, int row) {
    return QRect((column - 1) * squareSize, (row - 1) * squareSize, squareSize, squareSize);
}

void PaintCell(QImage& boardImage, const Cell& cell, int column, int row,
               const QImage& queenPicture) {
    const QRect square = squareRect(column, row);
    Q_ASSERT(boardImage.format() == QImage::Format_RGB32 && boardImage.rect().contains(square));
    const int left = square.left();
    const int top = square.top();
    fillSquare(boardImage, square, toRgb(cellColours[(column ^ row) & 1]));
    if (cell.occupied == 1)
        drawTransparent(boardImage, left + queenInset, top + queenInset, queenPicture);
    const QRgb pen = toRgb(strokeColour);
    constexpr int s = squareSize;
    constexpr int half = squareSize / 2;
    if (cell.lines & lineRow)
        drawStroke(boardImage, left, top + half, left + s, top + half, square, pen);
    if (cell.lines & lineColumn)
        drawStroke(boardImage, left + half, top, left + half, top + s, square, pen);
    if (cell.lines & lineRising)
        drawStroke(boardImage, left, top + s, left + s, top, square, pen);
    if (cell.lines & lineFalling)
        drawStroke(boardImage, left, top, left + s, top + s, square, pen);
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
