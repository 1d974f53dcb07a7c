#pragma once

#include <QImage>
#include <QRect>
#include <cstdint>

#include "Puzzle.h"

class QPainter;

// Every rule of how the board looks, in one place. The board is drawn with our own pixel loops
// into one image: the rules are those of the classic raster device the game was designed on
// (a fill leaves out its right and bottom edges, a stroke its end point), which QPainter does not
// follow, and the loops are several times faster than QPainter for this.
namespace window {

constexpr int squareSize = 60;
constexpr int boardPixels = core::boardSize * squareSize;

// Colours as colour numbers: red + 256 * green + 65536 * blue.
constexpr std::uint32_t squareColours[2] = {0x80C0FF, 0x8080FF}; // light orange, light red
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
QRect squareRect(core::Square square);

// The square under a point given in board pixels. Precondition: the point lies on the board.
core::Square squareAt(QPoint point);

// Draws the square afresh from its cell into the board image (Format_RGB32, at least 480 x 480),
// touching no pixel outside the square: its ground, then the queen if it holds one, with the
// picture's bottom-left pixel's colour as the transparent colour, then one stroke for every queen
// line through it. The strokes of neighbouring squares meet in continuous lines.
void paintSquare(QImage& boardImage, core::Cell cell, core::Square square,
                 const QImage& queenPicture);

// Turns every pixel whose colour number is above 250 into pure red, once: the white ground and
// the grey edge become the transparent colour and the queen a crisp black silhouette.
// Answers the picture in Format_RGB32.
QImage preparedQueenPicture(const QImage& picture);

// The two-pixel black frame lying directly around the board, whose rectangle is given in the
// painter's coordinates.
void paintFrame(QPainter& painter, const QRect& board);

} // namespace window
