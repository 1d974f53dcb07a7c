#pragma once

#include <array>
#include <cstdint>

#include "core/Puzzle.h"
#include "game/Pixels.h"

// Every rule of how the board looks, in one place, for every front end. The board is drawn with
// our own pixel loops: the rules are those of the classic raster device the game was designed on
// (a fill leaves out its right and bottom edges, a stroke its end point), which the window
// systems' painters do not follow, and the loops are several times faster than they are for this.
//
// The rules are given in logical pixels and hold at every screen scale: the pixels are the
// screen's own, and every measure is a whole number of them.
namespace game {

constexpr int squareSize = 60;

// Colours as 0xRRGGBB.
constexpr Pixel squareColours[2] = {0xFFC080, 0xFF8080}; // light orange, light red
constexpr Pixel strokeColour = 0x606060;
constexpr Pixel frameColour = 0x000000;
constexpr Pixel transparentRed = 0xFF0000;

// The colour as a pixel with no transparency.
constexpr Pixel opaque(Pixel rgb) {
    return rgb | 0xFF000000u;
}

// The colour's number as the picture rules weigh it: red + 256 * green + 65536 * blue.
constexpr std::uint32_t colourNumber(Pixel rgb) {
    return (rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16;
}

// The board's measures in device pixels on a screen of the given device-pixel ratio, each a whole
// number of pixels so that strokes stay crisp and even; at ratio 1 the logical ones.
struct BoardScale {
    explicit BoardScale(double ratio);

    int squareSide; // 60 logical pixels
    int stroke;     // a stroke's thickness, about one logical pixel
    int queenInset; // the queen's box: 5 in from the square's top-left corner,
    int queenSide;  // and 50 on a side
    int frame;      // the frame's thickness, about two logical pixels

    int board() const { return core::boardSize * squareSide; }
    // The square's rectangle in device pixels of the board.
    Rect squareRect(core::Square square) const;
    // The square under a device pixel of the board. Precondition: the pixel lies on the board.
    core::Square squareAt(int x, int y) const;
};

// Draws the square afresh from its cell into pixels of that square alone (one square side of the
// scale on each side): its ground, then the queen if it holds one (a prepared picture of the
// scale's queen side; none where it is empty), with the picture's bottom-left pixel's colour as the
// transparent colour, then one stroke for every queen line through it. The strokes of neighbouring
// squares meet in continuous lines; diagonals thicker than a pixel are staircases of square steps.
void drawSquare(PixelView square, const BoardScale& scale, core::Cell cell, core::Square at,
                ConstPixelView queenPicture);

// The queen picture as the board draws it, from the picture rendered on any ground (premultiplied):
// every pixel opaque, and every pixel whose colour number is above 250 pure red, so that the white
// ground and the grey edge become the transparent colour and the queen a crisp black silhouette.
Image preparedQueenPicture(ConstPixelView picture);

// A frame of the given thickness lying just inside the rectangle, as the rectangles to fill: the
// top and bottom sides across the whole width, the left and right sides between them. They do not
// overlap; where the thickness reaches past the middle they fill the whole rectangle.
std::array<Rect, 4> frameSides(Rect outer, int thickness);

} // namespace game
