#include "game/BoardDrawing.h"

#include <algorithm>
#include <cassert>

namespace game {

using core::Cell;
using core::Square;

namespace {

void drawTransparent(const PixelView& target, int left, int top, const ConstPixelView& picture) {
    const int width = picture.width;
    const int height = picture.height;
    const Pixel key = picture.at(0, height - 1);
    for (int y = 0; y < height; ++y) {
        const Pixel* source = picture.row(y);
        Pixel* row = target.row(top + y) + left;
        for (int x = 0; x < width; ++x)
            row[x] = source[x] != key ? source[x] : row[x];
    }
}

// Fills a rectangle of the pixels. The measures are passed by value: read through a reference
// they would be read again after every pixel written, which keeps the loop from being vectorised.
void fill(const PixelView& target, int left, int top, int width, int height, Pixel colour) {
    for (int y = top; y < top + height; ++y)
        std::fill_n(target.row(y) + left, width, colour);
}

// Each stroke runs from edge to edge of the square, so that it meets its neighbours' strokes: the
// row and the column through the middle, the diagonals from corner to corner. A diagonal is a
// staircase of square steps of the stroke's thickness that ends exactly in the square's corners;
// where the thickness does not divide the side, the last step is narrower.
void drawStroke(const PixelView& target, int side, int thickness, core::LineBit bit, Pixel colour) {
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
                target.at(x, y) = colour;
        }
        return;
    }
    }
}

Pixel groundColour(Square square) {
    return opaque(squareColours[(square.column ^ square.row) & 1]);
}

} // namespace

BoardScale::BoardScale(double ratio)
    : squareSide(devicePixels(squareSize, ratio)), stroke(std::max(1, devicePixels(1, ratio))),
      queenInset(devicePixels(5, ratio)), queenSide(devicePixels(50, ratio)),
      frame(std::max(2, devicePixels(2, ratio))) {}

Rect BoardScale::squareRect(Square square) const {
    return {(square.column - 1) * squareSide, (square.row - 1) * squareSide, squareSide,
            squareSide};
}

Square BoardScale::squareAt(int x, int y) const {
    assert(x >= 0 && x < board() && y >= 0 && y < board());
    return {x / squareSide + 1, y / squareSide + 1};
}

void drawSquare(PixelView square, const BoardScale& scale, Cell cell, Square at,
                ConstPixelView queenPicture) {
    assert(square.width == scale.squareSide && square.height == scale.squareSide);
    fill(square, 0, 0, scale.squareSide, scale.squareSide, groundColour(at));
    if (cell.occupied && queenPicture.height > 0)
        drawTransparent(square, scale.queenInset, scale.queenInset, queenPicture);
    for (const core::LineBit bit :
         {core::lineRow, core::lineColumn, core::lineRising, core::lineFalling})
        if (cell.lines & bit)
            drawStroke(square, scale.squareSide, scale.stroke, bit, opaque(strokeColour));
}

Image preparedQueenPicture(ConstPixelView picture) {
    Image prepared(picture.width, picture.height);
    const PixelView pixels = prepared.view();
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const Pixel colour = opaque(unpremultiplied(picture.at(x, y)));
            pixels.at(x, y) = colourNumber(colour) > 250 ? opaque(transparentRed) : colour;
        }
    return prepared;
}

std::array<Rect, 4> frameSides(Rect outer, int thickness) {
    const int top = std::min(thickness, outer.height);
    const int middle = std::max(0, outer.height - 2 * thickness);
    const int left = std::min(thickness, outer.width);
    const int inside = std::max(0, outer.width - 2 * thickness);
    return {{
        {outer.left, outer.top, outer.width, top},
        {outer.left, outer.top + top + middle, outer.width, outer.height - top - middle},
        {outer.left, outer.top + top, left, middle},
        {outer.left + left + inside, outer.top + top, outer.width - left - inside, middle},
    }};
}

} // namespace game
