#pragma once

#include <QImage>
#include <QRect>
#include <cstdint>

#include "Puzzle.h"

class QPainter;

// Every rule of how the board looks, in one place. The board is drawn with our own pixel loops
// into one image: the rules are those of the classic raster device the game was designed on
// (a stroke leaves out its end point, a fill leaves out its right and bottom edges), which
// QPainter does not follow, and the loops are several times faster than QPainter for this.
namespace queens {

constexpr int squareSize = 60;
constexpr int boardPixels = boardSize * squareSize;

// Colours as colour numbers: red + 256 * green + 65536 * blue.
constexpr std::uint32_t cellColours[2] = {0x80C0FF, 0x8080FF}; // light orange, light red
constexpr std::uint32_t strokeColour = 0x606060;
constexpr std::uint32_t frameColour = 0x000000;
constexpr std::uint32_t transparentRed = 0x0000FF;

constexpr QRgb toRgb(std::uint32_t colourNumber) {
    return qRgb(colourNumber & 0xFF, (colourNumber >> 8) & 0xFF, (colourNumber >> 16) & 0xFF);
}
constexpr std::uint32_t toColourNumber(QRgb rgb) {
    return std::uint32_t(qRed(rgb)) | std::uint32_t(qGreen(rgb)) << 8 |
           std::uint32_t(qBlue(rgb)) << 16;
}

// The square's rectangle in board pixels.
QRect squareRect(int column, int row);

// Draws one square from its cell into the board image (Format_RGB32, at least 480 x 480),
// touching no pixel outside the square. The queen picture is drawn with its bottom-left
// pixel's colour as the transparent colour.
void PaintCell(QImage& boardImage, const Cell& cell, int column, int row,
               const QImage& queenPicture);

// Draws the square, which shows the cell `shown` as PaintCell drew it, so that it shows `cell`,
// changing only the pixels that differ: the result is exactly PaintCell's for `cell`, and when
// only strokes come or go it costs a fraction of it.
void RepaintCell(QImage& boardImage, const Cell& shown, const Cell& cell, int column, int row,
                 const QImage& queenPicture);

// Turns every pixel whose colour number is above 250 into pure red, once: the white ground and
// the grey edge become the transparent colour and the queen a crisp black silhouette.
// Leaves the picture in Format_RGB32.
void PrepareQueenPicture(QImage& picture);

// The two-pixel black frame lying directly around the board, whose rectangle is given in the
// painter's coordinates.
void paintFrame(QPainter& painter, const QRect& board);

} // namespace queens
