/*
 * Checks how the main window looks when it opens and the rule that puts it on a screen. The
 * LayoutTest cases use a live window: they find controls by object name, compare them with tables
 * or fixed values, and step the target number by mouse and keyboard. The PlacementTest cases need
 * no window: they give placeOnScreen invented screens and compare the position and drawing factor,
 * first in logical pixels, then after rounding to device pixels. The last test joins the two by
 * asking that the live window lies where placeOnScreen puts it.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <optional>

#include "MainWindowFixture.h"
#include "window/Placement.h"
#include "window/controls/ClickableImage.h"
#include "window/controls/Pictures.h"
#include "window/controls/UpDown.h"

using namespace core;
using window::Placement;
using window::placeOnScreen;
using window::scaled;

namespace {

// Top-left corner of the client area, without the frame, on a screen that has room for it there.
constexpr QPoint designedPosition(914, 120);
// Size at factor 1. The window tests compare the live size with it unscaled, so they expect a
// screen large enough for that factor.
constexpr QSize clientSize(524, 660);

// The Active group is asked for by name, because a disabled widget would otherwise answer from its
// Disabled group: startButton opens disabled and must still yield 0, 0, 128.
QColor buttonText(const QWidget* widget) {
    return widget->palette().color(QPalette::Active, QPalette::ButtonText);
}

// One expected control. The name is the object name to look up, and className is what the
// meta-object reports, hence with its namespace. A null text or an unset captionColour leaves that
// property unchecked.
struct ControlCase {
    const char* name;
    const char* className;
    QRect geometry; // for a label that sizes itself only the top-left corner counts
    const char* text;
    bool bold;
    int pixelSize;
    std::optional<QColor> captionColour;
    bool enabled;
};

const QColor black(0, 0, 0);

// The state right after opening, before any click. Neighbouring rows depend on each other:
// targetCount starts at 448 and is 41 wide, so targetArrows follows at 489.
const ControlCase controlCases[] = {
    {"questionFirstLine",
     "QLabel",
     {24, 16, 0, 0},
     "hoeveel koninginnen zijn minimaal nodig",
     false,
     16,
     {},
     true},
    {"questionSecondLine",
     "QLabel",
     {24, 40, 0, 0},
     "om een schaakbord te bestrijken?",
     false,
     16,
     {},
     true},
    {"countCaption", "QLabel", {400, 75, 0, 0}, "aantal", false, 16, {}, true},
    {"queensCaption", "QLabel", {360, 90, 0, 0}, "koninginnen", false, 16, {}, true},
    {"messageLabel",
     "QLabel",
     {24, 624, 0, 0},
     "welkom bij de koninginnen puzzel",
     false,
     16,
     {},
     true},
    {"board", "window::BoardView", {24, 128, 480, 480}, nullptr, false, 16, {}, true},
    {"startButton", "QPushButton", {128, 80, 57, 33}, "start", true, 16, QColor(0, 0, 128), false},
    {"clearButton", "QPushButton", {24, 80, 81, 33}, "opnieuw", true, 16, QColor(255, 0, 0), true},
    {"playerModeButton", "QToolButton", {272, 80, 65, 33}, "speler", true, 16, black, true},
    {"programModeButton", "QToolButton", {192, 80, 81, 33}, "program", true, 16, black, true},
    {"targetArrows", "window::UpDown", {489, 80, 16, 30}, nullptr, false, 16, {}, true},
    {"targetCount", "QLabel", {448, 80, 41, 30}, "1", true, 19, {}, true},
    {"homePageLink", "window::ClickableImage", {432, 8, 79, 19}, nullptr, false, 16, {}, true},
    {"helpPageLink", "window::ClickableImage", {432, 32, 65, 40}, nullptr, false, 16, {}, true},
};

// QLabel and QAbstractButton share no base class with a text, so both are tried in turn; another
// widget gives a null string.
QString textOf(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    return {};
}

} // namespace

// Gives access to both halves of the target control: the arrows hold the number and the label
// shows it. The tests read both, since one could change without the other.
class LayoutTest : public MainWindowFixture {
protected:
    window::UpDown* upDown() const { return control<window::UpDown>("targetArrows"); }
    QString shownTarget() const { return control<QLabel>("targetCount")->text(); }
};

// A missing control ends the whole test, because the checks after it dereference the pointer; a
// wrong property is only recorded, and the remaining checks still run.
TEST_F(LayoutTest, ControlsSitWhereDesignedWithTheirCaptionsAndFonts) {
    for (const ControlCase& expected : controlCases) {
        SCOPED_TRACE(expected.name);
        const QWidget* widget = control(expected.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_TRUE(widget->inherits(expected.className));
        // A width and height of 0 make the QRect empty, which marks a label that sizes itself. Its
        // size is then compared with its own hint, as the text's extent depends on the font. The
        // label targetCount has a 41 x 30 box, so it is compared in full like the buttons.
        if (expected.geometry.isEmpty() && qobject_cast<const QLabel*>(widget)) {
            EXPECT_EQ(widget->pos(), expected.geometry.topLeft());
            EXPECT_EQ(widget->size(), widget->sizeHint()) << "a label fits its text";
        } else {
            EXPECT_EQ(widget->geometry(), expected.geometry);
        }
        if (expected.text) {
            EXPECT_EQ(textOf(widget), QString::fromLatin1(expected.text));
        }
        EXPECT_EQ(widget->font().bold(), expected.bold);
        EXPECT_EQ(widget->font().pixelSize(), expected.pixelSize);
        EXPECT_EQ(widget->font().family(), QStringLiteral("Arial"));
        if (expected.captionColour) {
            EXPECT_EQ(buttonText(widget), *expected.captionColour);
        }
        EXPECT_EQ(widget->isEnabled(), expected.enabled);
    }
}

// QLabel starts without a frame, and a shadow shows only on a frame that has a shape, so the
// sunken look needs both settings.
TEST_F(LayoutTest, TargetNumberIsCentredInASunkenFrame) {
    const auto* staticText = control<QLabel>("targetCount");
    EXPECT_EQ(staticText->alignment(), Qt::AlignCenter);
    EXPECT_EQ(staticText->frameShadow(), QFrame::Sunken);
    EXPECT_NE(staticText->frameShape(), QFrame::NoFrame);
}

// The file's own size must equal the widget's, which controlCases fixes at 79 x 19 and 65 x 40. A
// picture of another size therefore needs a change in that table too.
TEST_F(LayoutTest, PicturesHaveTheirSizesAndTheLinksLookLikeLinks) {
    const struct {
        const char* name;
        const char* pictureFile;
        const char* toolTip;
    } pictures[] = {
        {"homePageLink", ":/pictures/logo.svg", "naar wbsite"},
        {"helpPageLink", ":/pictures/help.svg", "naar help"},
    };
    for (const auto& expected : pictures) {
        SCOPED_TRACE(expected.name);
        const auto* picture = control<window::ClickableImage>(expected.name);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->pictureFile(), QString::fromLatin1(expected.pictureFile));
        EXPECT_EQ(window::pictureSize(picture->pictureFile()), picture->size())
            << "the picture is drawn at its own size";
        EXPECT_EQ(picture->toolTip(), QString::fromLatin1(expected.toolTip));
        EXPECT_EQ(picture->cursor().shape(), Qt::PointingHandCursor);
    }
}

// Equal minimum and maximum sizes are what keep the user from resizing the window by its edges.
TEST_F(LayoutTest, WindowHasAFixedClientAreaAndNoMaximiseButton) {
    EXPECT_EQ(mainWindow->objectName(), QStringLiteral("MainWindow"));
    EXPECT_EQ(mainWindow->windowTitle(), QStringLiteral("queens puzzle"));
    EXPECT_EQ(mainWindow->size(), clientSize);
    EXPECT_EQ(mainWindow->minimumSize(), clientSize);
    EXPECT_EQ(mainWindow->maximumSize(), clientSize);
    EXPECT_FALSE(mainWindow->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(mainWindow->font().pixelSize(), 16);
    EXPECT_EQ(mainWindow->font().family(), QStringLiteral("Arial"));

    // A title bar that offers to maximise it anyway, as Qt's own on Wayland does, is undone.
    mainWindow->windowHandle()->setWindowStates(Qt::WindowMaximized);
    // The state was changed on the QWindow, below the widget, and the reaction may come through
    // events, so these are delivered before anything is read. Widget and handle each report a
    // state, and neither may stay maximised.
    QCoreApplication::processEvents();
    EXPECT_FALSE(mainWindow->windowState() & Qt::WindowMaximized);
    EXPECT_FALSE(mainWindow->windowHandle()->windowStates() & Qt::WindowMaximized);
    EXPECT_EQ(mainWindow->size(), clientSize);
}

// QApplication::focusWidget() is null while no window of the application is active, so the window
// has to be active before the focus can be followed.
TEST_F(LayoutTest, TabGoesFromStartToClearToUpDown) {
    click("programModeButton"); // start takes the focus only when enabled
    mainWindow->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow.get()));
    control("startButton")->setFocus(Qt::OtherFocusReason);
    for (const char* next : {"clearButton", "targetArrows"}) {
        // The key goes to whatever has the focus now, so the second Tab starts from clearButton,
        // where the first one should have led.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), control(next));
    }
}

// Compares what the controls show with what the puzzle holds, as the two must agree from the
// start: both give a target of 1.
TEST_F(LayoutTest, StartsInPlayerModeWithAnEmptyBoardAndTargetOne) {
    EXPECT_EQ(message(), QStringLiteral("welkom bij de koninginnen puzzel"));
    EXPECT_TRUE(control<QAbstractButton>("playerModeButton")->isChecked());
    EXPECT_FALSE(control<QAbstractButton>("programModeButton")->isChecked());
    EXPECT_EQ(buttonText(control("playerModeButton")), black);
    EXPECT_EQ(buttonText(control("programModeButton")), black);
    EXPECT_FALSE(control("startButton")->isEnabled());
    EXPECT_EQ(upDown()->position(), 1);
    EXPECT_EQ(shownTarget(), QStringLiteral("1"));

    EXPECT_EQ(puzzle.queenCount(), 0);
    EXPECT_EQ(puzzle.targetCount(), 1);
    EXPECT_EQ(puzzle.searchState(), SearchState::Fresh);
    // Columns and rows count from 1, and an empty square equals a default-made Cell.
    for (int row = 1; row <= boardSize; ++row)
        for (int column = 1; column <= boardSize; ++column)
            EXPECT_EQ(puzzle.cell({column, row}), Cell{}) << int(column) << "," << int(row);
}

TEST_F(LayoutTest, UpDownArrowsStayWithinOneToEight) {
    auto* down = upDown()->findChild<QAbstractButton*>(QStringLiteral("down"));
    auto* up = upDown()->findChild<QAbstractButton*>(QStringLiteral("up"));
    ASSERT_NE(down, nullptr);
    ASSERT_NE(up, nullptr);

    // The position is already at its lower end, so this click must change nothing.
    QTest::mouseClick(down, Qt::LeftButton);
    EXPECT_EQ(upDown()->position(), 1);
    EXPECT_EQ(shownTarget(), QStringLiteral("1"));

    // Eight clicks for seven possible steps: expected runs from 2 to 9, and the last value is cut
    // to 8, where the surplus click must leave the position.
    for (int expected = 2; expected <= 9; ++expected) {
        QTest::mouseClick(up, Qt::LeftButton);
        const int position = std::min(expected, 8);
        EXPECT_EQ(upDown()->position(), position);
        EXPECT_EQ(shownTarget(), QString::number(position));
    }

    // Going from 8 to 7 at the first click shows that the surplus click up was not stored.
    QTest::mouseClick(down, Qt::LeftButton);
    EXPECT_EQ(shownTarget(), QStringLiteral("7"));
}

TEST_F(LayoutTest, UpAndDownKeysStepTheFocusedUpDown) {
    mainWindow->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow.get()));
    upDown()->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), upDown());

    // The rows build on each other, starting at 1: three up give 4, one down gives 3, ten up stop
    // at 8 and ten down stop at 1. Reordering them changes the expected positions.
    const struct {
        Qt::Key key;
        int presses;
        int position;
    } steps[] = {
        {Qt::Key_Up, 3, 4}, {Qt::Key_Down, 1, 3}, {Qt::Key_Up, 10, 8}, {Qt::Key_Down, 10, 1}};
    for (const auto& step : steps) {
        for (int i = 0; i < step.presses; ++i)
            QTest::keyClick(QApplication::focusWidget(), step.key);
        EXPECT_EQ(upDown()->position(), step.position);
        EXPECT_EQ(shownTarget(), QString::number(step.position));
    }
}

// The window shrinks only when its framed size exceeds the area, and then moves just far enough to
// lie inside. In an area 1366 x 680 the frame takes 23 + 5 of the height and leaves 652, so the
// factor is 652 / 660. The width 524 becomes 517.65, rounded to 518, and x is 1366 - 1 - 518 =
// 847.
TEST(PlacementTest, FramedWindowIsMovedOnlyAsFarAsNeededAndDrawnSmallerWhereItCannotFit) {
    const QRect designed(designedPosition, clientSize);
    const QMargins noFrame;
    const QMargins openboxFrame(1, 23, 1, 5); // borders, title bar, bottom handle
    const struct {
        const char* situation;
        QRect available;
        QMargins frame;
        // Corner of the client area, not of the frame: with the area's top at 110 and a title bar
        // of 23, y is 133.
        QPoint client;
        // One factor serves both directions, and the tighter one sets it: an area of 524 x 400
        // would allow the full width but only 400 / 660 of the height.
        qreal factor;
    } cases[] = {
        {"fits", {0, 0, 1600, 900}, noFrame, designedPosition, 1},
        {"fits exactly", {0, 0, 914 + 524, 120 + 660}, noFrame, designedPosition, 1},
        {"fits with its frame", {0, 0, 1920, 1080}, openboxFrame, designedPosition, 1},
        {"frame fits exactly", {913, 97, 526, 688}, openboxFrame, designedPosition, 1},
        {"too far right", {0, 0, 1280, 1024}, noFrame, {1280 - 524, 120}, 1},
        {"too far right and down", {0, 0, 1024, 768}, noFrame, {1024 - 524, 768 - 660}, 1},
        {"frame too far right and down under a panel",
         {0, 0, 1024, 738},
         openboxFrame,
         {1024 - 1 - 524, 738 - 5 - 660},
         1},
        {"title bar above the area's top", {0, 110, 1600, 790}, openboxFrame, {914, 133}, 1},
        {"area right of the designed place", {1600, 0, 1920, 1080}, noFrame, {1600, 120}, 1},
        {"area left of the origin", {-1920, 30, 1920, 1050}, noFrame, {-524, 120}, 1},
        {"shorter than the client area", {0, 0, 1600, 600}, noFrame, {914, 0}, 600.0 / 660},
        {"shorter than the framed window only",
         {0, 0, 1366, 680},
         openboxFrame,
         {1366 - 1 - 518, 23},
         652.0 / 660},
        {"1366 x 768 at 125 % under a 30-pixel panel",
         {0, 0, 1093, 590},
         openboxFrame,
         {1093 - 1 - 446, 23},
         562.0 / 660},
        {"narrower than the framed window", {0, 0, 400, 2000}, openboxFrame, {1, 120}, 398.0 / 524},
        {"smaller than the window, offset area",
         {100, 50, 524, 400},
         noFrame,
         {100 + 524 - 318, 50},
         400.0 / 660},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.situation);
        const Placement placement = placeOnScreen(designed, c.available, c.frame);
        EXPECT_EQ(placement.clientPosition, c.client);
        // The factors are quotients, so a difference of a few units in the last place is let
        // through.
        EXPECT_DOUBLE_EQ(placement.factor, c.factor);
        // Puts the frame back around the scaled client area. For "frame fits exactly" this gives
        // 913, 97 and 526 x 688, which is the area itself.
        const QRect framed =
            QRect(placement.clientPosition, scaled(clientSize, c.factor)).marginsAdded(c.frame);
        EXPECT_TRUE(c.available.contains(framed)) << "the whole framed window is on the area";
    }
    // Below a quarter of its size the window would be illegible: it is drawn at a quarter.
    EXPECT_EQ(placeOnScreen(designed, {0, 0, 10, 10}, noFrame), (Placement{{0, 0}, 0.25}));
}

// The window system places the window in device pixels, which Qt rounds from logical ones on
// their own: at a scale that is not whole, the window must still lie on the area to the last
// device pixel, the area taken at the fewest device pixels Qt reports as its logical size, the
// frame at the most.
TEST(PlacementTest, FramedWindowLiesOnTheAreaInDevicePixelsAtEveryScale) {
    const QRect designed(designedPosition, clientSize);
    // Some expected values are a pixel below what logical pixels alone allow. At 150 % a 1024 x
    // 600 screen counts as 683 x 400 and the client is 318 wide, which suggests x = 365. But 365 *
    // 1.5 rounds to 548, and 548 + 477 = 1025 overruns the screen; 364 gives 546 + 477 = 1023.
    const struct {
        const char* situation;
        QSize screen; // in device pixels
        qreal ratio;
        QMargins frame; // in device pixels
        int panel;      // device pixels at the screen's bottom
        Placement placement;
    } cases[] = {
        {"1024 x 600 at 150 %", {1024, 600}, 1.5, {}, 0, {{364, 0}, 400.0 / 660}},
        {"1366 x 768 at 125 %", {1366, 768}, 1.25, {}, 0, {{605, 1}, 613.0 / 660}},
        {"1366 x 768 at 150 %", {1366, 768}, 1.5, {}, 0, {{504, 0}, 512.0 / 660}},
        {"1024 x 600 at 200 %", {1024, 600}, 2, {}, 0, {{274, 0}, 299.0 / 660}},
        {"1920 x 1080 at 125 %, fits", {1920, 1080}, 1.25, {}, 0, {designedPosition, 1}},
        {"1366 x 768 at 125 % under a panel, framed",
         {1366, 768},
         1.25,
         {1, 20, 1, 1},
         30,
         {{637, 16}, 573.0 / 660}},
        {"1280 x 800 at 175 %, framed",
         {1280, 800},
         1.75,
         {2, 23, 2, 5},
         0,
         {{380, 13}, 440.0 / 660}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.situation);
        // What Qt reports in logical pixels: each length rounded on its own.
        const auto logical = [&](int devicePixels) { return qRound(devicePixels / c.ratio); };
        // The rounded size hides the exact one: at 200 % both 599 and 600 device pixels become
        // 300. A client 300 high would need all 600, so the expected height is 299.
        const QRect available(0, 0, logical(c.screen.width()),
                              logical(c.screen.height() - c.panel));
        const QMargins frame(logical(c.frame.left()), logical(c.frame.top()),
                             logical(c.frame.right()), logical(c.frame.bottom()));
        const Placement placement = placeOnScreen(designed, available, frame, c.ratio);
        EXPECT_EQ(placement.clientPosition, c.placement.clientPosition);
        EXPECT_DOUBLE_EQ(placement.factor, c.placement.factor);
        // Where the window system puts the client area: each length rounded on its own.
        const auto device = [&](int logicalPixels) { return qRound(logicalPixels * c.ratio); };
        // Uses the factor that was returned, not the expected one, so the containment check judges
        // the actual result.
        const QSize client = scaled(clientSize, placement.factor);
        // The frame is added after the conversion, in its exact device pixels. In the last row y =
        // 13 becomes 23 and the height 440 becomes 770; with 23 above and 5 below, the window
        // spans 0 to 798 of 800.
        const QRect framed =
            QRect(device(placement.clientPosition.x()), device(placement.clientPosition.y()),
                  device(client.width()), device(client.height()))
                .marginsAdded(c.frame);
        EXPECT_TRUE(QRect(0, 0, c.screen.width(), c.screen.height() - c.panel).contains(framed))
            << "the framed window at " << framed.x() << ", " << framed.y() << ", " << framed.width()
            << " x " << framed.height();
    }
}

// The area comes from the screen in use, so the test is not tied to one screen size. The expected
// values assume no frame and leave the ratio at its default.
TEST_F(LayoutTest, WindowIsPlacedByTheFittingRule) {
    const QRect available = mainWindow->screen()->availableGeometry();
    const Placement placement =
        placeOnScreen(QRect(designedPosition, clientSize), available, QMargins());
    EXPECT_EQ(mainWindow->geometry().topLeft(), placement.clientPosition);
    EXPECT_EQ(mainWindow->layoutFactor(), placement.factor);
}
