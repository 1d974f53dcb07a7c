// The window on a screen that shows each logical pixel with several device pixels: this program
// runs once for each scale (QT_SCALE_FACTOR), on an offscreen platform with a second screen of
// twice that scale. Everything is measured in the grabs, at device resolution.

#include <QAccessible>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTemporaryFile>
#include <QTest>
#include <QWindow>
#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <qpa/qplatformwindow.h>
#include <qpa/qwindowsysteminterface.h>
#include <set>

#include "MainWindowFixture.h"
#include "board/BoardView.h"
#include "controls/Pictures.h"

using namespace core;

namespace {

constexpr QRgb strokeGrey = qRgb(96, 96, 96);
constexpr QRgb black = qRgb(0, 0, 0);

int devicePixels(qreal logical, qreal ratio) {
    return qRound(logical * ratio);
}

// The strokes a square may carry, each measured as the pixel runs across it at every position
// along it: down each pixel column for the row stroke and the diagonals, along each pixel row
// for the column stroke.
struct StrokeKind {
    const char* name;
    std::uint8_t bit;
    bool runsAlongRows;
    // Where the stroke crosses position `along`, as a fraction of the square's side.
    double (*at)(double along);
};
const StrokeKind strokeKinds[] = {
    {"row", lineRow, false, [](double) { return 0.5; }},
    {"column", lineColumn, true, [](double) { return 0.5; }},
    {"rising", lineRising, false, [](double along) { return 1 - along; }},
    {"falling", lineFalling, false, [](double along) { return along; }},
};

struct PixelRun {
    int start = 0;
    int length = 0;
};

} // namespace

class ScaleTest : public MainWindowFixture {
protected:
    qreal ratio() const { return mainWindow->devicePixelRatioF(); }
    int side() const { return devicePixels(60, ratio()); }
    // About one logical pixel, and never thinner than a device pixel.
    int strokeThickness() const { return std::max(1, qRound(ratio())); }

    QImage board() const { return boardImage(); }

    void coverWithFiveQueens() {
        setTarget(5);
        click("programModeButton");
        click("startButton");
        ASSERT_EQ(puzzle.searchState(), SearchState::Solved);
        ASSERT_EQ(puzzle.queenCount(), 5);
    }

    // The one run of stroke grey across the stroke at position `along` of the square, looked
    // for within a quarter of the side around where the stroke should cross; every other pixel
    // there must be the square's ground, so the stroke is crisp.
    ::testing::AssertionResult runAcross(const QImage& image, Square at, const StrokeKind& stroke,
                                         int along, PixelRun& run) const {
        const QPoint origin((at.column - 1) * side(), (at.row - 1) * side());
        const int expected = int(stroke.at((along + 0.5) / side()) * side());
        const int from = std::max(0, expected - side() / 4);
        const int to = std::min(side(), expected + side() / 4);
        run = {};
        for (int across = from; across < to; ++across) {
            const QPoint pixel =
                origin + (stroke.runsAlongRows ? QPoint(across, along) : QPoint(along, across));
            const QRgb colour = image.pixel(pixel);
            if (colour == squareColour(at))
                continue;
            if (colour != strokeGrey)
                return ::testing::AssertionFailure()
                       << "pixel " << std::hex << colour << " at device (" << std::dec << pixel.x()
                       << "," << pixel.y() << ")";
            if (run.length > 0 && run.start + run.length != across)
                return ::testing::AssertionFailure() << "broken run at " << along;
            if (run.length++ == 0)
                run.start = across;
        }
        return ::testing::AssertionSuccess();
    }

    // Every stroke on the board has the same thickness at every position along it, except near
    // a square's middle where its strokes cross; consecutive runs touch, the diagonals reach the
    // square's corners, and the rows and columns lie at one offset in every square, so that
    // neighbouring squares' strokes meet.
    void expectEvenStrokes(const QImage& image) const {
        ASSERT_EQ(image.size(), QSize(8 * side(), 8 * side()));
        std::set<int> rowAndColumnOffsets;
        for (const Square at : allSquares()) {
            const Cell cell = puzzle.cell(at);
            const bool crossed = std::popcount(cell.lines) > 1;
            for (const StrokeKind& stroke : strokeKinds) {
                if (!(cell.lines & stroke.bit))
                    continue;
                SCOPED_TRACE(testing::Message()
                             << stroke.name << " stroke in square " << testing::PrintToString(at));
                int previousStart = -1; // none
                for (int along = 0; along < side(); ++along) {
                    if (crossed && std::abs(along - side() / 2) <= side() / 4 + strokeThickness()) {
                        previousStart = -1;
                        continue;
                    }
                    PixelRun run;
                    ASSERT_TRUE(runAcross(image, at, stroke, along, run));
                    ASSERT_EQ(run.length, strokeThickness()) << "at " << along;
                    if (previousStart >= 0) {
                        ASSERT_LE(std::abs(run.start - previousStart), strokeThickness())
                            << "the stroke breaks at " << along;
                    }
                    previousStart = run.start;
                    if (stroke.bit == lineRow || stroke.bit == lineColumn) {
                        rowAndColumnOffsets.insert(run.start);
                    } else if (along == 0 || along == side() - 1) {
                        ASSERT_TRUE(run.start == 0 || run.start + run.length == side())
                            << "the diagonal misses the corner at " << along;
                    }
                }
            }
        }
        EXPECT_LE(rowAndColumnOffsets.size(), 1u) << "rows and columns lie at different offsets";
    }

    // The queen's square holds only its ground and pure black, the black inside the queen's box
    // (50 logical pixels, 5 in from the corner) and about as much of it as the scale gives: a
    // little more at a finer scale, where the queen's thin spikes have pixels of pure black.
    void expectQueenSilhouette(const QImage& image, Square at, int blackAtScaleOne) const {
        const QPoint origin((at.column - 1) * side(), (at.row - 1) * side());
        const QRect box(origin + QPoint(devicePixels(5, ratio()), devicePixels(5, ratio())),
                        QSize(devicePixels(50, ratio()), devicePixels(50, ratio())));
        int blackPixels = 0;
        for (int y = 0; y < side(); ++y)
            for (int x = 0; x < side(); ++x) {
                const QPoint pixel = origin + QPoint(x, y);
                const QRgb colour = image.pixel(pixel);
                if (colour == black && box.contains(pixel))
                    ++blackPixels;
                else
                    ASSERT_EQ(colour, squareColour(at)) << "(" << x << "," << y << ")";
            }
        EXPECT_NEAR(blackPixels, blackAtScaleOne * ratio() * ratio(),
                    0.15 * blackAtScaleOne * ratio() * ratio());
    }

    QScreen* otherScreen() const {
        for (QScreen* screen : QGuiApplication::screens())
            if (screen != mainWindow->screen())
                return screen;
        return nullptr;
    }
};

TEST_F(ScaleTest, BoardImageHasTheScreensResolution) {
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
        ASSERT_EQ(ratio(), qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
    }
    const QImage image = board();
    EXPECT_EQ(image.devicePixelRatio(), ratio());
    EXPECT_EQ(image.size(), QSize(8 * side(), 8 * side()));
}

TEST_F(ScaleTest, EveryStrokeOfACoveringIsEvenCrispAndUnbroken) {
    coverWithFiveQueens();
    expectEvenStrokes(board());
}

TEST_F(ScaleTest, FrameIsEquallyThickOnAllFourSides) {
    const QImage window = screen();
    const QRect board(QPoint(devicePixels(24, ratio()), devicePixels(128, ratio())),
                      QSize(8 * side(), 8 * side()));
    // How many black pixels lie outward from the board's edge pixel, stepping by `outward`.
    const auto blackOutward = [&window](QPoint edge, QPoint outward) {
        int count = 0;
        for (QPoint p = edge + outward; window.pixel(p) == black; p += outward)
            ++count;
        return count;
    };
    std::set<int> thicknesses;
    for (int x = board.left(); x <= board.right(); ++x) {
        thicknesses.insert(blackOutward({x, board.top()}, {0, -1}));
        thicknesses.insert(blackOutward({x, board.bottom()}, {0, 1}));
    }
    for (int y = board.top(); y <= board.bottom(); ++y) {
        thicknesses.insert(blackOutward({board.left(), y}, {-1, 0}));
        thicknesses.insert(blackOutward({board.right(), y}, {1, 0}));
    }
    ASSERT_EQ(thicknesses.size(), 1u) << "the frame's thickness varies from "
                                      << *thicknesses.begin() << " to " << *thicknesses.rbegin();
    EXPECT_NEAR(*thicknesses.begin(), 2 * ratio(), 1) << "about two logical pixels";
    for (const QPoint corner :
         {board.topLeft(), board.topRight(), board.bottomLeft(), board.bottomRight()})
        EXPECT_NE(window.pixel(corner), black) << "the frame covers the board's corner";
}

TEST_F(ScaleTest, QueenIsACrispSilhouetteWithDevicePixelDetail) {
    clickSquare({1, 1});
    clickSquare({6, 4});
    const QImage image = board();
    // The queen as drawn at scale 1: the pure-black pixels of its picture.
    const QImage atScaleOne = window::renderedPicture(window::queenPictureFile, QSize(50, 50));
    int blackAtScaleOne = 0;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 50; ++x)
            blackAtScaleOne += atScaleOne.pixel(x, y) == black;
    for (const Square at : {Square{1, 1}, Square{6, 4}}) {
        SCOPED_TRACE(testing::PrintToString(at));
        expectQueenSilhouette(image, at, blackAtScaleOne);
    }
    if (ratio() == 1)
        return;
    // An enlarged 50 x 50 picture gives every device pixel of one logical pixel the same colour;
    // a picture drawn at device resolution has edges that run through logical pixels.
    int splitLogicalPixels = 0;
    const int queenEnd = devicePixels(55, ratio());
    for (int y = devicePixels(5, ratio()); y < queenEnd; ++y)
        for (int x = devicePixels(5, ratio()); x + 1 < queenEnd; ++x)
            if (std::floor(x / ratio()) == std::floor((x + 1) / ratio()) &&
                image.pixel(x, y) != image.pixel(x + 1, y))
                ++splitLogicalPixels;
    EXPECT_GE(splitLogicalPixels, 10);
}

TEST_F(ScaleTest, LinkPicturesLeaveTheirGroundToTheWindow) {
    const QImage window = screen();
    const QRgb background = mainWindow->palette().color(QPalette::Button).rgb();
    for (const char* name : {"homePageLink", "helpPageLink"}) {
        SCOPED_TRACE(name);
        const QRect picture = control(name)->geometry();
        const QRect onScreen(
            QPoint(devicePixels(picture.left(), ratio()), devicePixels(picture.top(), ratio())),
            QSize(devicePixels(picture.width(), ratio()), devicePixels(picture.height(), ratio())));
        for (const QPoint corner : {onScreen.topLeft(), onScreen.topRight(), onScreen.bottomLeft(),
                                    onScreen.bottomRight()})
            EXPECT_EQ(window.pixel(corner), background)
                << "corner (" << corner.x() << "," << corner.y() << ")";
        EXPECT_NE(window.pixel(onScreen.center()), background) << "the picture is drawn";
    }
}

TEST_F(ScaleTest, OnAScreenOfAnotherScaleEverySquareIsDrawnAfresh) {
    QScreen* other = otherScreen();
    ASSERT_NE(other, nullptr) << "the platform offers a single screen";
    ASSERT_NE(other->devicePixelRatio(), ratio());
    coverWithFiveQueens();
    const qreal before = ratio();
    mainWindow->windowHandle()->setScreen(other);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ratio() == other->devicePixelRatio(); }));
    const QImage image = board();
    EXPECT_EQ(image.devicePixelRatio(), ratio());
    expectEvenStrokes(image);
    for (const Square at : allSquares())
        if (puzzle.cell(at).occupied) {
            const QPoint middle = QPoint((at.column - 1) * side(), (at.row - 1) * side()) +
                                  QPoint(side() / 2, side() / 2);
            EXPECT_EQ(image.pixel(middle), black) << testing::PrintToString(at);
        }
    EXPECT_NE(ratio(), before);
}

// Where the screen is too small for the window, the whole window is drawn smaller: at three
// quarters, every control is a quarter smaller, the board is drawn at three quarters of the
// screen's resolution, and clicks and keys still hit what they are aimed at.
TEST_F(ScaleTest, WindowDrawnSmallerScalesItsWholeLayoutAndStillPlays) {
    // The window places itself once more when its first paint shows its frame: before it is
    // drawn smaller here.
    screen();
    QCoreApplication::processEvents();
    mainWindow->setLayoutFactor(0.75);
    EXPECT_EQ(mainWindow->size(), QSize(393, 495));
    const struct {
        const char* name;
        QRect geometry;
        int fontPixels;
    } controls[] = {
        {"clearButton", {18, 60, 61, 25}, 12},   // from (24, 80) 81 x 33 at 16 pixels
        {"targetArrows", {367, 60, 12, 23}, 12}, // from (489, 80) 16 x 30
        {"targetCount", {336, 60, 31, 23}, 14},  // from (448, 80) 41 x 30 at 19 pixels
    };
    for (const auto& expected : controls) {
        SCOPED_TRACE(expected.name);
        EXPECT_EQ(control(expected.name)->geometry(), expected.geometry);
        EXPECT_EQ(control(expected.name)->font().pixelSize(), expected.fontPixels);
    }

    const int scaledSide = devicePixels(45, ratio());
    const QWidget* boardView = control("board");
    EXPECT_EQ(boardView->pos(), QPoint(18, 96));
    const QImage image = board();
    ASSERT_GE(image.width(), 8 * scaledSide) << "the view holds the whole board";
    EXPECT_EQ(image.pixel(scaledSide / 2, scaledSide / 2), squareColour({1, 1}));
    EXPECT_EQ(image.pixel(scaledSide * 3 / 2, scaledSide / 2), squareColour({2, 1}));
    const QImage window = screen();
    const QPoint boardEnd = QPoint(devicePixels(18, ratio()), devicePixels(96, ratio())) +
                            QPoint(8 * scaledSide, 8 * scaledSide);
    EXPECT_EQ(window.pixel(boardEnd), black) << "the frame lies around the smaller board";

    const QLabel* messageLine = control<QLabel>("messageLabel");
    EXPECT_EQ(messageLine->pos(), QPoint(18, 468));
    EXPECT_EQ(messageLine->font().pixelSize(), 12);
    EXPECT_TRUE(mainWindow->rect().contains(messageLine->geometry()));

    // A click two logical pixels inside a square's corner, and the keyboard's cursor.
    QTest::mouseClick(control("board"), Qt::LeftButton, {}, QPoint(2 * 45 + 2, 4 * 45 + 2));
    activateWindow();
    keySquare({7, 2}, Qt::Key_Space);
    EXPECT_EQ(stack(), (reference::Queens{{3, 5}, {7, 2}}));
    const QImage played = board();
    for (const Square at : {Square{3, 5}, Square{7, 2}})
        EXPECT_EQ(played.pixel((at.column - 1) * scaledSide + scaledSide / 2,
                               (at.row - 1) * scaledSide + scaledSide / 2),
                  black)
            << "a queen on " << testing::PrintToString(at);

    click("programModeButton");
    EXPECT_TRUE(control("startButton")->isEnabled());
}

// The window system reports a press in the device pixel of the window it falls on, which Qt
// hands on in logical pixels, a fraction at a scale that is not whole. At every layout factor the
// window may be drawn at, a press on the first or the last device pixel column and row of a
// square, as the window shows the squares, plays that square and not its neighbour.
TEST_F(ScaleTest, PressOnASquaresOuterDevicePixelsPlaysThatSquare) {
    screen();
    QCoreApplication::processEvents();
    auto* boardView = control<window::BoardView>("board");
    std::vector<Square> pressed;
    QObject::connect(boardView, &window::BoardView::squareClicked,
                     [&pressed](Square square) { pressed.push_back(square); });
    QWindow* window = mainWindow->windowHandle();
    const auto press = [window](QPoint devicePixel) {
        const QPointF global = QPointF(devicePixel) + window->handle()->geometry().topLeft();
        QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::SynchronousDelivery>(
            window, devicePixel, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress);
        QWindowSystemInterface::handleMouseEvent<QWindowSystemInterface::SynchronousDelivery>(
            window, devicePixel, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease);
    };
    // From 1 down to the factors of the windows drawn smaller on 1366 x 768 at 125 % and on
    // 1024 x 600 at 150 %.
    for (const qreal factor : {1.0, 0.9, 0.75, 0.5838}) {
        SCOPED_TRACE(testing::Message() << "layout factor " << factor);
        mainWindow->setLayoutFactor(factor);
        QCoreApplication::processEvents();
        const QImage shown = screen();
        // The board's corner as shown: its first pixel of ground inside the frame.
        const QPoint viewCorner = boardView->mapTo(mainWindow.get(), QPoint(0, 0)) * ratio();
        const QRgb ground = squareColour({1, 1});
        QPoint corner = viewCorner - QPoint(2, 2);
        for (int step = 0; step < 4 && shown.pixel(corner.x(), corner.y() + 8) != ground; ++step)
            corner.rx() += 1;
        for (int step = 0; step < 4 && shown.pixel(corner) != ground; ++step)
            corner.ry() += 1;
        ASSERT_EQ(shown.pixel(corner), ground) << "no board near the view's corner";
        // The squares' side in device pixels, as shown: where the first row's ground changes.
        int side = 1;
        while (shown.pixel(corner + QPoint(side, 0)) == shown.pixel(corner))
            ++side;
        for (const Square at : allSquares()) {
            const QPoint first = corner + QPoint((at.column - 1) * side, (at.row - 1) * side);
            const QPoint last = first + QPoint(side - 1, side - 1);
            for (const QPoint pixel :
                 {first, QPoint(last.x(), first.y()), QPoint(first.x(), last.y()), last}) {
                SCOPED_TRACE(testing::Message() << "device pixel (" << pixel.x() << "," << pixel.y()
                                                << ") of the window");
                ASSERT_EQ(shown.pixel(pixel), squareColour(at)) << "shown in another square";
                pressed.clear();
                press(pixel);
                EXPECT_EQ(pressed, std::vector<Square>{at});
            }
        }
    }
}

// Another program on the accessibility bus may ask the board for its square at any point, as far
// off the screen as the coordinates reach: the board answers the square there or none, at every
// scale, also where the window is drawn smaller. At the layout factor 1, where the board's edges
// fall between whole logical pixels at each of these scales, its corner pixels answer their
// squares and those just beyond answer none.
TEST_F(ScaleTest, BoardAnswersAPointQueryAnywhereWithItsSquareOrNone) {
    screen();
    QCoreApplication::processEvents();
    QAccessibleInterface* board = QAccessible::queryAccessibleInterface(control("board"));
    ASSERT_NE(board, nullptr);
    QAccessibleInterface* first = board->child(Square{1, 1}.index());
    QAccessibleInterface* last = board->child(Square{8, 8}.index());
    const QPoint topLeft = first->rect().topLeft();
    const QPoint bottomRight = last->rect().bottomRight();
    ASSERT_EQ(bottomRight - topLeft, QPoint(479, 479));
    const struct {
        QPoint point;
        QAccessibleInterface* cell;
    } edges[] = {
        {topLeft, first},
        {bottomRight, last},
        {{bottomRight.x(), topLeft.y()}, board->child(Square{8, 1}.index())},
        {topLeft - QPoint(1, 0), nullptr},
        {topLeft - QPoint(0, 1), nullptr},
        {bottomRight + QPoint(1, 0), nullptr},
        {bottomRight + QPoint(0, 1), nullptr},
    };
    for (const auto& [point, cell] : edges) {
        SCOPED_TRACE(testing::Message() << "(" << point.x() << ", " << point.y() << ")");
        EXPECT_EQ(board->childAt(point.x(), point.y()), cell);
    }

    constexpr int least = std::numeric_limits<int>::min();
    constexpr int most = std::numeric_limits<int>::max();
    const QPoint far[] = {
        {least, least},          {most, most},
        {least, most},           {most, least},
        {least, topLeft.y()},    {topLeft.x(), most},
        {most, bottomRight.y()}, {bottomRight.x(), least},
    };
    for (const qreal factor : {1.0, 0.75}) {
        mainWindow->setLayoutFactor(factor);
        QCoreApplication::processEvents();
        for (const QPoint point : far) {
            SCOPED_TRACE(testing::Message() << "(" << point.x() << ", " << point.y()
                                            << ") at the layout factor " << factor);
            EXPECT_EQ(board->childAt(point.x(), point.y()), nullptr);
        }
    }
}

// The help picture's frame and text lines lie on whole device pixels at every scale: the sheet
// left of the question mark holds only the picture's own flat colours and the window's ground,
// no blend of them. At scale 1, where they lie on whole pixels already, the picture is exactly as
// the file draws without its crisp edges.
TEST_F(ScaleTest, HelpPicturesStraightLinesAreCrisp) {
    const QImage window = screen();
    const QWidget* link = control("helpPageLink");
    const QRect sheet(QPoint(devicePixels(link->x(), ratio()), devicePixels(link->y(), ratio())),
                      QPoint(devicePixels(link->x() + 40, ratio()) - 1,
                             devicePixels(link->y() + link->height(), ratio()) - 1));
    const std::set<QRgb> flatColours{mainWindow->palette().color(QPalette::Button).rgb(),
                                     qRgb(0xff, 0xfa, 0xdc), black, qRgb(0x96, 0x96, 0x96)};
    int blended = 0;
    std::map<QRgb, int> flat;
    for (int y = sheet.top(); y <= sheet.bottom(); ++y)
        for (int x = sheet.left(); x <= sheet.right(); ++x) {
            const QRgb colour = window.pixel(x, y);
            if (flatColours.contains(colour))
                ++flat[colour];
            else
                ++blended;
        }
    EXPECT_EQ(flat.size(), flatColours.size()) << "the sheet, its frame and its lines are drawn";
    EXPECT_EQ(blended, 0) << "of " << sheet.width() * sheet.height() << " pixels ("
                          << 100.0 * blended / (sheet.width() * sheet.height()) << " %)";

    if (ratio() != 1)
        return;
    QFile picture(QStringLiteral(":/pictures/help.svg"));
    ASSERT_TRUE(picture.open(QIODevice::ReadOnly));
    QTemporaryFile withoutCrispEdges;
    ASSERT_TRUE(withoutCrispEdges.open());
    withoutCrispEdges.write(picture.readAll().replace(R"( shape-rendering="crispEdges")", ""));
    withoutCrispEdges.close();
    QImage asDrawn(link->size(), QImage::Format_ARGB32_Premultiplied);
    asDrawn.fill(mainWindow->palette().color(QPalette::Button));
    QPainter painter(&asDrawn);
    painter.drawImage(0, 0, window::renderedPicture(withoutCrispEdges.fileName(), link->size()));
    painter.end();
    EXPECT_EQ(window.copy(link->geometry()), asDrawn.convertToFormat(QImage::Format_RGB32));
}
