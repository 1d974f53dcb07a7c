#include "game/BoardDrawing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

namespace game {
namespace {

using core::Cell;
using core::Square;

constexpr Pixel lightOrange = 0xFFFFC080;
constexpr Pixel lightRed = 0xFFFF8080;
constexpr Pixel grey = 0xFF606060;
constexpr Pixel black = 0xFF000000;
constexpr Pixel white = 0xFFFFFFFF;
constexpr Pixel leftOver = 0xFF123456; // what an image held before a square was drawn into it

// The screen scales the board is drawn at, with 1.75, where a stroke's thickness does not divide
// the square's side.
constexpr double ratios[] = {1, 1.25, 1.5, 1.75, 2};

// One square drawn into an image that held something else.
Image drawn(const BoardScale& scale, Cell cell, Square at = {1, 1},
            const Image& queenPicture = Image()) {
    Image square(scale.squareSide, scale.squareSide, leftOver);
    drawSquare(square.view(), scale, cell, at, queenPicture.view());
    return square;
}

// The rows (or, across, the columns) of each column (row) that hold the colour.
std::vector<std::vector<int>> runsOf(const Image& image, Pixel colour, bool across = false) {
    std::vector<std::vector<int>> runs(std::size_t(image.width()));
    for (int line = 0; line < image.width(); ++line)
        for (int along = 0; along < image.height(); ++along)
            if ((across ? image.pixel(along, line) : image.pixel(line, along)) == colour)
                runs[std::size_t(line)].push_back(along);
    return runs;
}

std::string where(double ratio) {
    return "at ratio " + std::to_string(ratio);
}

TEST(BoardScaleTest, MeasuresAreWholeDevicePixelsRoundedHalfAwayFromZero) {
    const struct {
        double ratio;
        int squareSide, stroke, queenInset, queenSide, frame;
    } cases[] = {
        {1, 60, 1, 5, 50, 2},
        {1.25, 75, 1, 6, 63, 3},
        {1.5, 90, 2, 8, 75, 3},
        {1.75, 105, 2, 9, 88, 4},
        {2, 120, 2, 10, 100, 4},
        // A window drawn smaller than designed: a stroke stays a pixel, the frame two.
        {0.5, 30, 1, 3, 25, 2},
        {0.3, 18, 1, 2, 15, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(where(c.ratio));
        const BoardScale scale(c.ratio);
        EXPECT_EQ(scale.squareSide, c.squareSide);
        EXPECT_EQ(scale.stroke, c.stroke);
        EXPECT_EQ(scale.queenInset, c.queenInset);
        EXPECT_EQ(scale.queenSide, c.queenSide);
        EXPECT_EQ(scale.frame, c.frame);
        EXPECT_EQ(scale.board(), 8 * c.squareSide);
    }
    EXPECT_EQ(devicePixels(5, 1.5), 8);
    EXPECT_EQ(devicePixels(-5, 1.5), -8);
    EXPECT_EQ(devicePixels(3, 1.25), 4);
}

TEST(BoardScaleTest, SquaresTileTheBoardAndEveryPixelBelongsToItsSquare) {
    for (const double ratio : {1.0, 1.25, 1.75, 0.55}) {
        SCOPED_TRACE(where(ratio));
        const BoardScale scale(ratio);
        const int side = scale.squareSide;
        EXPECT_EQ(scale.squareRect({1, 1}), (Rect{0, 0, side, side}));
        EXPECT_EQ(scale.squareRect({3, 8}), (Rect{2 * side, 7 * side, side, side}));
        for (const Square at : {Square{1, 1}, Square{4, 6}, Square{8, 8}}) {
            const Rect r = scale.squareRect(at);
            EXPECT_EQ(scale.squareAt(r.left, r.top), at);
            EXPECT_EQ(scale.squareAt(r.left + r.width - 1, r.top + r.height - 1), at);
        }
    }
}

TEST(SquareDrawingTest, GroundIsLightOrangeWhereColumnAndRowAgreeInParityElseLightRed) {
    for (const double ratio : {1.0, 1.5}) {
        SCOPED_TRACE(where(ratio));
        const BoardScale scale(ratio);
        for (const Square at :
             {Square{1, 1}, Square{2, 1}, Square{1, 2}, Square{2, 2}, Square{8, 3}, Square{8, 8}}) {
            const Pixel ground = (at.column + at.row) % 2 == 0 ? lightOrange : lightRed;
            const Image square = drawn(scale, Cell{}, at);
            for (int y = 0; y < scale.squareSide; ++y)
                for (int x = 0; x < scale.squareSide; ++x)
                    ASSERT_EQ(square.pixel(x, y), ground) << "(" << x << "," << y << ")";
        }
    }
}

// The row and the column are bands of the stroke's thickness through the middle, from edge to
// edge, so that they continue in the neighbouring squares.
TEST(SquareDrawingTest, RowAndColumnAreEvenBandsAcrossTheMiddle) {
    for (const double ratio : ratios) {
        SCOPED_TRACE(where(ratio));
        const BoardScale scale(ratio);
        const int side = scale.squareSide;
        const Image row = drawn(scale, Cell{false, core::lineRow});
        const Image column = drawn(scale, Cell{false, core::lineColumn});
        const std::vector<std::vector<int>> rowRuns = runsOf(row, grey);
        std::vector<int> band;
        for (int y = rowRuns[0].front(); y <= rowRuns[0].back(); ++y)
            band.push_back(y);
        ASSERT_EQ(int(band.size()), scale.stroke);
        EXPECT_LE(std::abs(band.front() - (side - 1 - band.back())), 1) << "off the middle";
        for (int x = 0; x < side; ++x)
            ASSERT_EQ(rowRuns[std::size_t(x)], band) << "column " << x;
        EXPECT_EQ(runsOf(column, grey, true), rowRuns) << "the column is the row turned";
    }
}

// A diagonal runs from corner to corner in square steps of the stroke's thickness, each column
// holding one unbroken piece of it, so that it continues in the squares diagonally beside it.
TEST(SquareDrawingTest, DiagonalsAreStaircasesEndingExactlyInTheCorners) {
    for (const double ratio : ratios) {
        SCOPED_TRACE(where(ratio));
        const BoardScale scale(ratio);
        const int side = scale.squareSide;
        const int thickness = scale.stroke;
        const Image falling = drawn(scale, Cell{false, core::lineFalling});
        const std::vector<std::vector<int>> runs = runsOf(falling, grey);
        EXPECT_EQ(runs.front().front(), 0) << "the top-left corner";
        EXPECT_EQ(runs.back().back(), side - 1) << "the bottom-right corner";
        int stepWidth = 0;
        for (int x = 0; x < side; ++x) {
            SCOPED_TRACE("column " + std::to_string(x));
            const std::vector<int>& run = runs[std::size_t(x)];
            ASSERT_EQ(int(run.size()), thickness);
            ASSERT_EQ(run.back() - run.front() + 1, thickness) << "broken";
            if (x == 0 || run.front() == runs[std::size_t(x - 1)].front()) {
                ++stepWidth;
                continue;
            }
            const int down = run.front() - runs[std::size_t(x - 1)].front();
            const bool last = run.back() == side - 1;
            ASSERT_TRUE(down == thickness || (last && down < thickness)) << "a step of " << down;
            ASSERT_EQ(stepWidth, thickness) << "a step that is not square";
            stepWidth = 1;
        }
        EXPECT_LE(stepWidth, thickness);
        EXPECT_EQ(stepWidth == thickness, side % thickness == 0) << "the last step";

        const Image rising = drawn(scale, Cell{false, core::lineRising});
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
                ASSERT_EQ(rising.pixel(x, y) == grey, falling.pixel(x, side - 1 - y) == grey)
                    << "the rising diagonal is not the falling one upside down at (" << x << ","
                    << y << ")";
    }
}

TEST(SquareDrawingTest, StrokesAreDrawnOverTheQueen) {
    const BoardScale scale(1);
    Image queen(scale.queenSide, scale.queenSide, white);
    for (int y = 10; y < 40; ++y)
        for (int x = 10; x < 40; ++x)
            queen.view().at(x, y) = black;
    const Image square = drawn(scale, Cell{true, core::lineRow | core::lineColumn}, {1, 1},
                               preparedQueenPicture(queen.view()));
    EXPECT_EQ(square.pixel(30, 20), grey);
    EXPECT_EQ(square.pixel(20, 30), grey);
    EXPECT_EQ(square.pixel(20, 20), black);
    EXPECT_EQ(square.pixel(2, 2), lightOrange);
}

// The rasteriser leaves white and light greys around the queen; only what is nearly black is
// drawn. The pictures are premultiplied: a pixel the picture covers in part counts by its colour.
TEST(QueenPictureTest, ColoursNumberedAbove250BecomeTheTransparentRed) {
    const struct {
        Pixel rendered;
        Pixel prepared;
    } cases[] = {
        {black, black},           {white, 0xFFFF0000}, {0xFF808080, 0xFFFF0000}, // grey edge
        {0xFFFA0000, 0xFFFA0000}, // red 250: colour number 250
        {0xFFFB0000, 0xFFFF0000}, // red 251
        {0xFF000100, 0xFFFF0000}, // green 1: colour number 256
        {0x80000000, black},      // half-covered black
        {0x80808080, 0xFFFF0000}, // half-covered white
    };
    Image rendered(int(std::size(cases)), 1);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        rendered.view().at(int(i), 0) = cases[i].rendered;
    const Image prepared = preparedQueenPicture(rendered.view());
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(prepared.pixel(int(i), 0), cases[i].prepared) << std::hex << cases[i].rendered;
}

// The bottom-left pixel's colour is the transparent one: the ground shows through it wherever it
// is, and the queen's own pixels land at the inset, at every scale.
TEST(QueenPictureTest, GroundShowsThroughTheTransparentColourAtTheInset) {
    for (const double ratio : {1.0, 1.25, 1.5}) {
        SCOPED_TRACE(where(ratio));
        const BoardScale scale(ratio);
        Image picture(scale.queenSide, scale.queenSide, white);
        picture.view().at(0, 0) = black;
        picture.view().at(scale.queenSide - 1, scale.queenSide - 1) = black;
        const Image square =
            drawn(scale, Cell{true, 0}, {2, 1}, preparedQueenPicture(picture.view()));
        const int first = scale.queenInset;
        const int last = scale.queenInset + scale.queenSide - 1;
        for (int y = 0; y < scale.squareSide; ++y)
            for (int x = 0; x < scale.squareSide; ++x) {
                const bool queen = (x == first && y == first) || (x == last && y == last);
                ASSERT_EQ(square.pixel(x, y), queen ? black : lightRed)
                    << "(" << x << "," << y << ")";
            }
    }
}

TEST(FrameTest, SidesCoverTheFrameOnceAndNothingInside) {
    const struct {
        Rect outer;
        int thickness;
    } cases[] = {
        {{3, 4, 20, 12}, 2},
        {{0, 0, 10, 10}, 5}, // the whole rectangle
        {{1, 1, 9, 4}, 3},   // thicker than half the height, not the width
    };
    for (const auto& [outer, thickness] : cases) {
        SCOPED_TRACE(std::to_string(outer.width) + " x " + std::to_string(outer.height) + ", " +
                     std::to_string(thickness) + " thick");
        std::vector<int> covered(std::size_t(30 * 30), 0);
        for (const Rect& side : frameSides(outer, thickness))
            for (int y = side.top; y < side.top + side.height; ++y)
                for (int x = side.left; x < side.left + side.width; ++x)
                    ++covered[std::size_t(y * 30 + x)];
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x) {
                const bool inOuter = x >= outer.left && x < outer.left + outer.width &&
                                     y >= outer.top && y < outer.top + outer.height;
                const bool inInner =
                    x >= outer.left + thickness && x < outer.left + outer.width - thickness &&
                    y >= outer.top + thickness && y < outer.top + outer.height - thickness;
                ASSERT_EQ(covered[std::size_t(y * 30 + x)], inOuter && !inInner ? 1 : 0)
                    << "(" << x << "," << y << ")";
            }
    }
}

} // namespace
} // namespace game
