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
//
// The rules are given in logical pixels and hold at every screen scale: the image has the
// screen's own resolution, and every measure is a whole number of its pixels.
namespace window {

constexpr int squareSize = 60;
constexpr int boardPixels = core::boardSize * squareSize;

// Colours as 0xRRGGBB.
constexpr QRgb squareColours[2] = {0xFFC080, 0xFF8080}; // light orange, light red
constexpr QRgb strokeColour = 0x606060;
constexpr QRgb frameColour = 0x000000;
constexpr QRgb transparentRed = 0xFF0000;

// The colour as a pixel of an image with no transparency.
constexpr QRgb opaque(QRgb rgb) {
    return rgb | 0xFF000000u;
}

// The colour's number as the picture rules weigh it: red + 256 * green + 65536 * blue.
constexpr std::uint32_t colourNumber(QRgb rgb) {
    return std::uint32_t(qRed(rgb)) | std::uint32_t(qGreen(rgb)) << 8 |
           std::uint32_t(qBlue(rgb)) << 16;
}

// The board's measures in device pixels on a screen of the given device-pixel ratio, each a whole
// number of pixels so that strokes stay crisp and even; at ratio 1 the logical ones.
struct BoardScale {
    explicit BoardScale(qreal ratio);

    int squareSide; // 60 logical pixels
    int stroke;     // a stroke's thickness, about one logical pixel
    int queenInset; // the queen's box: 5 in from the square's top-left corner,
    int queenSide;  // and 50 on a side
    int frame;      // the frame's thickness, about two logical pixels

    int board() const { return core::boardSize * squareSide; }
    // The square's rectangle in device pixels of the board image.
    QRect squareRect(core::Square square) const;
    // The square under a device pixel of the board image. Precondition: the pixel lies on the
    // board.
    core::Square squareAt(QPoint pixel) const;
};

// Draws the square afresh from its cell into an image of that square alone (Format_RGB32, one
// square side of the board scale of the image's device-pixel ratio on each side): its ground, then
// the queen if it holds one (a picture of the scale's queen side), with the picture's bottom-left
// pixel's colour as the transparent colour, then one stroke for every queen line through it. The
// strokes of neighbouring squares meet in continuous lines; diagonals thicker than a pixel are
// staircases of square steps.
void paintSquare(QImage& squareImage, core::Cell cell, core::Square square,
                 const QImage& queenPicture);

// Turns every pixel whose colour number is above 250 into pure red, once: the white ground and
// the grey edge become the transparent colour and the queen a crisp black silhouette.
// Answers the picture in Format_RGB32.
QImage preparedQueenPicture(const QImage& picture);

// The queen picture for the given scale, rendered at its size and prepared.
QImage queenPictureFor(const BoardScale& scale);

// The black frame lying directly around the board, whose top-left corner is given in the
// painter's logical coordinates, for a board drawn at the layout factor (1 where the window is
// drawn at its designed size): two pixels thick at scale 1, and equally thick on all four sides
// at any.
void paintFrame(QPainter& painter, QPoint board, qreal layoutFactor);

} // namespace window
