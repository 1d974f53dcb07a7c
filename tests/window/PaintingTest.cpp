/*
 * Checks the board's drawing pixel by pixel: it builds the image the drawing rules give for each
 * square and compares it with what the program painted. Clicks change the puzzle, whose cells then
 * say which squares carry a queen or strokes. The painted side comes from the board's own image,
 * from the window painted anew, or from what the platform last showed, which needs an event pass
 * first. Some tests count paint events or change signals instead, and the last one draws single
 * squares without a window.
 */
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <vector>

#include "MainWindowFixture.h"
#include "window/DevicePixels.h"
#include "window/board/BoardPainting.h"
#include "window/board/BoardView.h"

using namespace core;

// The drawing rules, restated here on their own so that the board's drawing is checked against
// them and not against itself.
namespace {

constexpr int square = 60;
constexpr QRgb lightOrange = qRgb(255, 192, 128);
constexpr QRgb lightRed = qRgb(255, 128, 128);
constexpr QRgb strokeGrey = qRgb(96, 96, 96);
constexpr QRgb black = qRgb(0, 0, 0);

// Origin is where the board's pixel (0, 0) lies in the image: zero for a board image, boardOrigin
// for a picture of the whole window.
QImage squareOf(const QImage& image, Square at, QPoint origin = {}) {
    return image.copy(QRect(squareTopLeft(at) + origin, QSize(square, square)));
}

QImage boardOf(const QImage& window) {
    return window.copy(QRect(boardOrigin, QSize(8 * square, 8 * square)));
}

// A square without a queen, in square pixels.
QImage expectedSquare(Square at, std::uint8_t lines) {
    QImage image(square, square, QImage::Format_RGB32);
    image.fill(squareColour(at));
    // Each step draws one pixel of every stroke the square has. The rising stroke runs from (0,
    // 59) to (59, 0) and the falling one from (0, 0) to (59, 59), both ends inside the square.
    // Strokes share one colour, so their order makes no difference where they cross.
    for (int i = 0; i < square; ++i) {
        if (lines & lineRow)
            image.setPixel(i, square / 2, strokeGrey);
        if (lines & lineColumn)
            image.setPixel(square / 2, i, strokeGrey);
        if (lines & lineRising)
            image.setPixel(i, square - 1 - i, strokeGrey);
        if (lines & lineFalling)
            image.setPixel(i, i, strokeGrey);
    }
    return image;
}

::testing::AssertionResult sameImage(const QImage& actual, const QImage& expected) {
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure() << "sizes differ";
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            if (actual.pixel(x, y) != expected.pixel(x, y))
                return ::testing::AssertionFailure()
                       << "first difference at (" << x << "," << y << "): " << std::hex
                       << actual.pixel(x, y) << " instead of " << expected.pixel(x, y);
    return ::testing::AssertionSuccess();
}

// The queen's picture is a black silhouette whose ground lets the square's colour show.
::testing::AssertionResult isQueenSquare(const QImage& image, QRgb ground) {
    // The 50 by 50 picture sits 5 pixels in from each edge and covers 5 to 54 both ways. A black
    // pixel outside it goes on to the comparison with the ground and counts as stray, and so does
    // a grey one: a queen's square shows no strokes.
    const QRect picture(5, 5, 50, 50);
    int blackPixels = 0;
    for (int y = 0; y < square; ++y)
        for (int x = 0; x < square; ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (pixel == black && picture.contains(x, y)) {
                ++blackPixels;
            } else if (pixel != ground) {
                return ::testing::AssertionFailure() << "stray pixel " << std::hex << pixel
                                                     << std::dec << " at (" << x << "," << y << ")";
            }
        }
    // Plain ground has no stray pixel either, so without a lower bound an undrawn queen would
    // pass. 500 is a fifth of the picture's 2500 pixels.
    if (blackPixels < 500)
        return ::testing::AssertionFailure() << "only " << blackPixels << " black pixels";
    return ::testing::AssertionSuccess();
}

class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // The comparison adds 1 for a paint event and 0 for another. Returning false passes the
        // event on, so the watched widget still paints.
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

} // namespace

class PaintingTest : public MainWindowFixture {
protected:
    void clickSquares(std::initializer_list<Square> squares) {
        for (const Square& s : squares)
            clickSquare(s);
    }

    // Every square of the board image against the rules, from the puzzle's cells.
    void expectBoardDrawnByTheRules(const QImage& board, QPoint origin = {}) const {
        // The puzzle's cell decides which check applies, so a picture that lags behind the puzzle
        // fails too. EXPECT lets the loop go on and report each wrong square.
        for (const Square at : allSquares()) {
            SCOPED_TRACE("square " + testing::PrintToString(at));
            const Cell cell = puzzle.cell(at);
            const QImage drawn = squareOf(board, at, origin);
            if (cell.occupied)
                EXPECT_TRUE(isQueenSquare(drawn, squareColour(at)));
            else
                EXPECT_TRUE(sameImage(drawn, expectedSquare(at, cell.lines)));
        }
    }

    // What the platform last showed of the window, unlike screen(), which paints it anew.
    QImage shownOnScreen() const {
        // The conversion gives every pixel full alpha, as in the expected images; the comparisons
        // take whole QRgb values, alpha included.
        return mainWindow->screen()
            ->grabWindow(mainWindow->winId())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
};

TEST_F(PaintingTest, EmptyBoardIsAChequerOfLightOrangeAndLightRed) {
    // The other checks take the ground from squareColour, so it is first held against the colours
    // written out above.
    EXPECT_EQ(squareColour({1, 1}), lightOrange);
    EXPECT_EQ(squareColour({2, 1}), lightRed);
    EXPECT_EQ(squareColour({1, 2}), lightRed);
    expectBoardDrawnByTheRules(boardImage());
    expectBoardDrawnByTheRules(screen(), boardOrigin);
}

TEST_F(PaintingTest, QueenIsABlackSilhouetteOnTheSquareColour) {
    clickSquare({1, 1});
    ASSERT_TRUE(puzzle.cell({1, 1}).occupied);
    EXPECT_TRUE(isQueenSquare(squareOf(boardImage(), {1, 1}), lightOrange));
    EXPECT_TRUE(isQueenSquare(squareOf(screen(), {1, 1}, boardOrigin), lightOrange));
}

TEST_F(PaintingTest, EachLineIsAStrokeAtItsExactPixels) {
    // Squares are column, row. In the last case the queen on (4, 3) shares column 4 with (4, 6),
    // and the one on (2, 8) lies on its rising diagonal, as 2 + 8 = 4 + 6. Queens listed together
    // must not attack each other, or the second click would place nothing.
    const struct {
        const char* stroke;
        std::initializer_list<Square> queens;
        Square square;
        std::uint8_t lines;
    } cases[] = {
        {"row", {{1, 1}}, {2, 1}, lineRow},
        {"column", {{1, 1}}, {1, 2}, lineColumn},
        {"falling", {{1, 1}}, {2, 2}, lineFalling},
        {"falling far off", {{1, 1}}, {8, 8}, lineFalling},
        {"rising", {{8, 1}}, {7, 2}, lineRising},
        {"rising in the corner", {{8, 1}}, {1, 8}, lineRising},
        {"row and falling", {{1, 1}, {4, 3}}, {3, 3}, lineRow | lineFalling},
        {"column above", {{4, 3}}, {4, 1}, lineColumn},
        {"column and rising", {{4, 3}, {2, 8}}, {4, 6}, lineColumn | lineRising},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stroke);
        click("clearButton");
        clickSquares(c.queens);
        ASSERT_EQ(puzzle.cell(c.square).lines, c.lines) << "the case is set up wrongly";
        const QImage expected = expectedSquare(c.square, c.lines);
        EXPECT_TRUE(sameImage(squareOf(boardImage(), c.square), expected));
        EXPECT_TRUE(sameImage(squareOf(screen(), c.square, boardOrigin), expected));
    }
}

TEST_F(PaintingTest, WholeBoardWithSeveralQueensFollowsTheRules) {
    clickSquares({{1, 1}, {4, 3}, {7, 5}, {2, 7}});
    ASSERT_EQ(puzzle.queenCount(), 4);
    expectBoardDrawnByTheRules(boardImage());
    expectBoardDrawnByTheRules(screen(), boardOrigin);
}

TEST_F(PaintingTest, FrameIsTwoBlackOutlinesRightAroundTheBoard) {
    const QImage window = screen();
    // Rectangles by their corners, in window pixels: the two outlines, then their neighbours.
    const struct {
        // A QRect made from two points includes both. The board ends at 24 + 480 - 1 = 503 and 128
        // + 480 - 1 = 607, so the black outlines lie one and two pixels outside it. The last two
        // rectangles are the ring beyond the frame and the board's own outermost pixels.
        QRect outline;
        bool black;
    } outlines[] = {
        {QRect(QPoint(22, 126), QPoint(505, 609)), true},
        {QRect(QPoint(23, 127), QPoint(504, 608)), true},
        {QRect(QPoint(21, 125), QPoint(506, 610)), false},
        {QRect(QPoint(24, 128), QPoint(503, 607)), false},
    };
    for (const auto& [outline, isBlack] : outlines) {
        std::vector<QPoint> points;
        for (int x = outline.left(); x <= outline.right(); ++x)
            points.insert(points.end(), {{x, outline.top()}, {x, outline.bottom()}});
        for (int y = outline.top(); y <= outline.bottom(); ++y)
            points.insert(points.end(), {{outline.left(), y}, {outline.right(), y}});
        for (const QPoint& p : points)
            EXPECT_EQ(window.pixel(p) == black, isBlack) << "(" << p.x() << "," << p.y() << ")";
    }
}

TEST_F(PaintingTest, AClickRedrawsNothingOutsideTheSquaresItChanged) {
    // Place, place, an attacked square (changes nothing), remove.
    for (const Square clicked : {Square{8, 1}, Square{4, 3}, Square{4, 5}, Square{8, 1}}) {
        // The third click falls in column 4, which the queen on (4, 3) covers, so no cell changes
        // and the whole board is compared. The fourth takes the first queen off again.
        SCOPED_TRACE("click " + testing::PrintToString(clicked));
        const QImage before = boardImage();
        const std::vector<Cell> cellsBefore = cells();
        clickSquare(clicked);
        const std::vector<Cell> cellsAfter = cells();
        const QImage after = boardImage();
        for (int y = 0; y < after.height(); ++y)
            for (int x = 0; x < after.width(); ++x) {
                // Scan order counts along the rows: pixel (130, 70) gives 1 * 8 + 2 = 10, the
                // third square of the second row. Squares whose cell changed are left out of the
                // comparison.
                const int index = y / square * 8 + x / square;
                if (cellsBefore[index] == cellsAfter[index]) {
                    ASSERT_EQ(after.pixel(x, y), before.pixel(x, y)) << "(" << x << "," << y << ")";
                }
            }
    }
}

TEST_F(PaintingTest, RisingStrokeLeavesTheSquareBelowAlone) {
    // The stroke in (7, 2) must end at board pixel (360, 119), that square's bottom-left; (7, 3)
    // begins just below it, at (360, 120). Asserting that cell empty rules out a line of its own
    // through the pixel.
    clickSquare({8, 1});
    ASSERT_EQ(puzzle.cell({7, 2}).lines, lineRising);
    ASSERT_EQ(puzzle.cell({7, 3}), Cell{});
    // A stroke from corner to corner, end point included, would reach the top-left pixel of (7, 3).
    const QPoint below = squareTopLeft({7, 3});
    EXPECT_EQ(boardImage().pixel(below), squareColour({7, 3}));
    EXPECT_EQ(screen().pixel(below + boardOrigin), squareColour({7, 3}));
}

TEST_F(PaintingTest, QueenLinesRunUnbrokenAcrossTheBoard) {
    // From (8,1) the rising diagonal runs through (7,2) .. (1,8): the board pixels with
    // x + y = 479 left of the queen's square. The row and the column through (3,5) meet as well.
    clickSquare({8, 1});
    clickSquare({3, 5});
    ASSERT_EQ(puzzle.queenCount(), 2);
    for (const QImage& board : {boardImage(), boardOf(screen())}) {
        for (int x = 0; x < 7 * square; ++x)
            ASSERT_EQ(board.pixel(x, 479 - x), strokeGrey) << "rising diagonal at x " << x;
        for (int i = 0; i < 8 * square; ++i) {
            if (i / square == 2)
                continue; // the queen's own square
            ASSERT_EQ(board.pixel(i, 4 * square + square / 2), strokeGrey) << "row at x " << i;
        }
        for (int y = 0; y < 8 * square; ++y) {
            if (y / square == 4)
                continue;
            ASSERT_EQ(board.pixel(2 * square + square / 2, y), strokeGrey) << "column at y " << y;
        }
    }
}

TEST_F(PaintingTest, WindowShowsWhatTheSquaresDrewImmediately) {
    clickSquares({{1, 1}, {4, 3}});
    const QImage drawn = boardImage();
    EXPECT_TRUE(sameImage(boardOf(screen()), drawn));
    EXPECT_TRUE(sameImage(boardImage(), drawn)) << "repainting the window changed the board";
}

TEST_F(PaintingTest, ChangedSquaresReachTheScreenAtTheNextEventPass) {
    QCoreApplication::processEvents();
    expectBoardDrawnByTheRules(shownOnScreen(), boardOrigin);
    for (const Square clicked : {Square{1, 1}, Square{4, 3}, Square{1, 1}}) {
        SCOPED_TRACE("click " + testing::PrintToString(clicked));
        clickSquare(clicked);
        QCoreApplication::processEvents();
        expectBoardDrawnByTheRules(shownOnScreen(), boardOrigin);
    }
}

TEST_F(PaintingTest, SearchReachesTheScreenAtMostOncePerFrameAndWhollyOnceItEnds) {
    click("programModeButton");
    setTarget(4);
    // Paints still waiting from the clicks so far must be done before the counter is installed, or
    // they would count as the search's.
    QCoreApplication::processEvents();
    PaintCounter counter;
    control("board")->installEventFilter(&counter);
    QElapsedTimer run;
    run.start();
    const int ticks = countTicks([this] { click("startButton"); });
    // The length of a frame in whole milliseconds: at 60 Hz, 1000 / 60 rounds to 17. A run of 1700
    // ms then allows 1700 / 17 + 2 = 102 paints, the 2 leaving room for the partly used frames at
    // either end.
    const qint64 frame = qRound(1000 / mainWindow->screen()->refreshRate());
    EXPECT_LE(counter.paints, run.elapsed() / frame + 2) << "in " << ticks << " ticks";
    EXPECT_GT(ticks, 500);

    QCoreApplication::processEvents();
    EXPECT_EQ(message(), QStringLiteral("geen oplossing"));
    expectBoardDrawnByTheRules(shownOnScreen(), boardOrigin);
}

// A hidden window paints nothing, and its board still tells of every change: a screen reader's
// press on one square twice changes its squares twice.
TEST_F(PaintingTest, AHiddenWindowsBoardTellsOfEveryChange) {
    auto* board = control<window::BoardView>("board");
    mainWindow->hide();
    QCoreApplication::processEvents();
    QSignalSpy shown(board, &window::BoardView::squaresShown);
    for (const bool occupied : {true, false}) {
        // Cleared before each press, so that the signals of placing the queen cannot stand in for
        // missing ones when it is taken off.
        shown.clear();
        board->pressSquare({1, 1});
        EXPECT_EQ(puzzle.cell({1, 1}).occupied, occupied);
        EXPECT_GT(shown.count(), 0) << (occupied ? "placed" : "taken off");
    }
}

TEST_F(PaintingTest, IdleWindowDoesNotKeepRepaintingTheBoard) {
    clickSquare({1, 1});
    QCoreApplication::processEvents();
    PaintCounter counter;
    control("board")->installEventFilter(&counter);
    QTest::qWait(100);
    EXPECT_EQ(counter.paints, 0);
}

// Whatever a square is to show, drawing it sets every pixel of its image afresh (one image serves
// every square in turn), strokes and ground exactly by the rules and a queen as a silhouette on
// the ground.
TEST(SquarePainting, DrawsTheCellOverWhateverTheImageHeld) {
    QImage queenPicture(50, 50, QImage::Format_RGB32);
    queenPicture.fill(Qt::white); // the ground, as the pictures are made
    // A shape that narrows downwards, from columns 11 to 38 in its top row to 18 to 31 in its
    // bottom one. Its 840 black pixels are well above the 500 that isQueenSquare asks for.
    for (int y = 5; y < 45; ++y)
        for (int x = 10 + y / 5; x < 40 - y / 5; ++x)
            queenPicture.setPixel(x, y, qRgb(0, 0, 0));
    const game::Image prepared = game::preparedQueenPicture(window::pixelsOf(queenPicture));
    std::vector<Cell> cells{{1, 0}};
    for (std::uint8_t lines = 0; lines < 16; ++lines)
        cells.push_back({0, lines});
    for (const Square at : {Square{1, 1}, Square{2, 1}, Square{2, 2}})
        for (const Cell& cell : cells) {
            SCOPED_TRACE(testing::Message() << "square " << testing::PrintToString(at) << ", "
                                            << testing::PrintToString(cell));
            QImage drawn(square, square, QImage::Format_RGB32);
            // A colour that no drawing rule uses, so a pixel left untouched fails the check.
            drawn.fill(qRgb(1, 2, 3));
            window::paintSquare(drawn, cell, at, prepared);
            if (cell.occupied)
                EXPECT_TRUE(isQueenSquare(drawn, squareColour(at)));
            else
                EXPECT_TRUE(sameImage(drawn, expectedSquare(at, cell.lines)));
        }
}
