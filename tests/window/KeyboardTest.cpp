/*
 * Works the window by keys alone where it can: the Tab order, the board's cursor, the up-down, the
 * mode buttons, the pictures and F1. A test gives a control the focus by its name, presses keys
 * and then compares the state, or pictures of the screen where the focus or the cursor should
 * show. As with a click, the key that starts a search returns when the run has ended, so keys
 * meant for the middle of a run are queued with atNextEventPass beforehand. Many tables are one
 * walk, in which each row starts from the state the row before it left.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <functional>
#include <vector>

#include "MainWindowFixture.h"
#include "Words.h"
#include "window/board/BoardView.h"

using core::Square;

namespace {

// Stands for the cursor in these tests: without the focus on the board, no pixel of the window has
// this colour.
const QRgb cursorBlue = qRgb(0, 0, 255);

// The pixels of a square, from its top-left pixel, that the cursor's frame covers on every
// square: the middle of each of its four sides.
const QPoint cursorFramePoints[] = {{30, 4}, {4, 30}, {55, 30}, {30, 55}};

int bluePixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == cursorBlue;
    return count;
}

} // namespace

class KeyboardTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        // After the fixture's own SetUp, as a widget has the focus only while its window is
        // active.
        activateWindow();
    }

    window::BoardView* board() const { return control<window::BoardView>("board"); }

    // Fails for a control that is disabled, as start is in player mode. The ASSERT ends this
    // helper but not the test that called it.
    void focus(const char* name) {
        control(name)->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(control(name)->hasFocus()) << name;
    }

    // Where the control shows whether it has the focus: for the up-down, its number too. The
    // mode buttons overlap by a pixel, so the edges are left out.
    QImage look(const char* name) const {
        QRect area = control(name)->geometry();
        if (QByteArray(name) == "targetArrows")
            area |= control("targetCount")->geometry();
        return screen().copy(area.adjusted(1, 1, -1, -1));
    }

    bool playerMode() const { return control<QAbstractButton>("playerModeButton")->isChecked(); }

    FakeOpener desktop;
};

TEST_F(KeyboardTest, TabVisitsEveryControlInOrderAndEachShowsItsFocus) {
    click("programModeButton"); // start takes the focus only when enabled
    const char* const order[] = {"startButton",      "clearButton",       "targetArrows",
                                 "playerModeButton", "programModeButton", "board",
                                 "helpPageLink",     "homePageLink"};
    constexpr int count = std::size(order);
    // Takes the focus away from the controls, so that the pictures made next show each of them
    // without it.
    mainWindow->setFocus();
    std::vector<QImage> unfocused;
    for (const char* name : order)
        unfocused.push_back(look(name));

    focus(order[0]);
    // Eight steps for eight controls: the last one has index 8 % 8 = 0, so Tab on homePageLink
    // must come round to startButton.
    for (int step = 1; step <= count; ++step) {
        const int index = step % count;
        SCOPED_TRACE(order[index]);
        pressKey(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), control(order[index]));
        EXPECT_NE(look(order[index]), unfocused[index]) << "shows no focus";
        // Adding count before the remainder keeps it from going negative: for index 0 it gives (0
        // + 8 - 1) % 8 = 7.
        const int previous = (index + count - 1) % count;
        if (step > 1) {
            EXPECT_EQ(look(order[previous]), unfocused[previous]) << "keeps a trace of the focus";
        }
    }
    // The focus is back on startButton here, so the first Backtab goes round to the last control
    // and the walk ends on the first.
    for (int index = count - 1; index >= 0; --index) {
        pressKey(Qt::Key_Backtab);
        EXPECT_EQ(QApplication::focusWidget(), control(order[index])) << order[index];
    }
}

TEST_F(KeyboardTest, CursorStartsTopLeftMovesOneSquareAndStopsAtTheEdges) {
    focus("board");
    EXPECT_EQ(board()->cursor(), (Square{1, 1}));
    const struct {
        Qt::Key key;
        int presses;
        Square reached;
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    } moves[] = {
        {Qt::Key_Up, 1, {1, 1}},
        {Qt::Key_Left, 1, {1, 1}},
        {Qt::Key_Right, 1, {2, 1}},
        {Qt::Key_Down, 3, {2, 4}},
        {Qt::Key_End, 1, {8, 4}},
        {Qt::Key_Right, 2, {8, 4}},
        {Qt::Key_Home, 1, {1, 4}},
        {Qt::Key_Down, 9, {1, 8}},
        {Qt::Key_Right, 9, {8, 8}},
        {Qt::Key_Up, 9, {8, 1}},
        {Qt::Key_Home, 1, {1, 1}},
        {Qt::Key_End, 1, {8, 1}},
        {Qt::Key_Left, 3, {5, 1}},
        {Qt::Key_Down, 5, {5, 6}},
        // The table keys: the ends of the column, and the first and last square.
        {Qt::Key_PageUp, 1, {5, 1}},
        {Qt::Key_PageDown, 2, {5, 8}},
        {Qt::Key_End, 1, {8, 8}, Qt::ControlModifier},
        {Qt::Key_Home, 1, {1, 1}, Qt::ControlModifier},
        {Qt::Key_Home, 1, {1, 1}, Qt::ShiftModifier},
        {Qt::Key_End, 1, {1, 1}, Qt::AltModifier},
        {Qt::Key_Right, 4, {5, 1}},
        {Qt::Key_Down, 5, {5, 6}},
    };
    // Rows cannot be reordered, since each goes on from the square reached before. A square is
    // column, then row: from (2, 1), Down three times gives (2, 4). Steps past an edge are dropped
    // and do not wrap, so nine times Down from (1, 4) stops at (1, 8). Home and End go along the
    // row and with Control to the first and last square; with Alt, End must not move.
    for (const auto& [key, presses, reached, modifiers] : moves) {
        for (int press = 0; press < presses; ++press)
            pressKey(key, modifiers);
        EXPECT_EQ(board()->cursor(), reached)
            << QKeySequence(key | modifiers).toString().toStdString();
    }
    // Moving the cursor never places a queen.
    EXPECT_EQ(puzzle.queenCount(), 0);

    // The board remembers the cursor while the focus is elsewhere.
    pressKey(Qt::Key_Tab);
    pressKey(Qt::Key_Backtab);
    ASSERT_TRUE(board()->hasFocus());
    EXPECT_EQ(board()->cursor(), (Square{5, 6}));
}

TEST_F(KeyboardTest, CursorIsDrawnInsideItsSquareOnlyWhileTheBoardHasTheFocus) {
    // A click acts on the board without giving it the focus, so the picture below has the queen
    // but no cursor.
    clickSquare({3, 3});
    const QImage unfocused = boardImage().copy();
    ASSERT_EQ(bluePixels(unfocused), 0);

    focus("programModeButton");
    // The board comes after programModeButton in the Tab order, so the focus arrives as it does
    // for a player.
    pressKey(Qt::Key_Tab);
    ASSERT_TRUE(board()->hasFocus());
    // A light orange and a light red square, the queen's and an attacked one.
    for (const Square square : {Square{1, 1}, Square{2, 1}, Square{3, 3}, Square{5, 5}}) {
        SCOPED_TRACE("square " + testing::PrintToString(square));
        moveCursorTo(square);
        const QImage shown = boardImage();
        const QRect cursorSquare(squareTopLeft(square), QSize(60, 60));
        for (const QPoint point : cursorFramePoints)
            EXPECT_EQ(shown.pixel(cursorSquare.topLeft() + point), cursorBlue);
        // Compares with the picture from before the focus came, so it also counts anything the
        // cursor left behind on the squares it has passed.
        int changedOutside = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 480; ++x)
                changedOutside +=
                    !cursorSquare.contains(x, y) && shown.pixel(x, y) != unfocused.pixel(x, y);
        EXPECT_EQ(changedOutside, 0);
    }

    pressKey(Qt::Key_Tab);
    EXPECT_FALSE(board()->hasFocus());
    EXPECT_EQ(boardImage(), unfocused);
}

TEST_F(KeyboardTest, MouseClickNeverGivesTheBoardTheFocus) {
    for (const char* focused : {"clearButton", "homePageLink"}) {
        SCOPED_TRACE(focused);
        focus(focused);
        clickSquare({4, 5});
        // On a diagonal of the queen just placed at (4, 5), two columns and two rows away, so it
        // is refused. Neither a click that acts nor one that is refused may move the focus.
        clickSquare({2, 3});
        EXPECT_EQ(QApplication::focusWidget(), control(focused));
        EXPECT_EQ(bluePixels(screen()), 0);
        EXPECT_EQ(stack(), (std::vector<Square>{{4, 5}}));
        // Removes the queen, so the next round starts from an empty board.
        clickSquare({4, 5});
    }
}

// A click on an arrow gives the up-down the focus, as it always did, but a mouse user sees nothing
// of it.
TEST_F(KeyboardTest, ClickingTheArrowsLeavesTheNumberBoxAsItLooked) {
    const QImage before = look("targetArrows");
    // One step up and one down: the number is 1 again, as when the window opened, so any
    // difference left in the picture would come from the focus.
    setTarget(2);
    setTarget(1);
    EXPECT_EQ(look("targetArrows"), before);
}

TEST_F(KeyboardTest, SpaceOrEnterWithAModifierOrHeldDownDoesNothing) {
    focus("board");
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } ignoredKeys[] = {
        {Qt::Key_Space, Qt::ShiftModifier},    {Qt::Key_Space, Qt::ControlModifier},
        {Qt::Key_Space, Qt::AltModifier},      {Qt::Key_Return, Qt::ShiftModifier},
        {Qt::Key_Return, Qt::ControlModifier}, {Qt::Key_Enter, Qt::AltModifier},
        {Qt::Key_Space, Qt::MetaModifier},
    };
    for (const auto& [key, modifiers] : ignoredKeys) {
        // The cursor stands on the free square (1, 1), where a plain Space or Enter would place a
        // queen, so a count of 0 shows that the key was ignored.
        pressKey(key, modifiers);
        EXPECT_EQ(puzzle.queenCount(), 0) << key << " " << modifiers;
    }
    // The keypad's Enter counts as Enter; a key held down acts once.
    pressKey(Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(stack(), (std::vector<Square>{{1, 1}}));
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return}) {
        // The last argument marks the event as a repeat of a key held down. Had it acted, the
        // queen on (1, 1) would have been removed.
        QKeyEvent repeated(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(board(), &repeated);
        EXPECT_EQ(stack(), (std::vector<Square>{{1, 1}}));
    }
}

TEST_F(KeyboardTest, ModeButtonsAreOneGroupForTheArrowKeysAndSpace) {
    focus("playerModeButton");
    // "program" stands left of "speler".
    const struct {
        Qt::Key key;
        const char* focused;
        bool player;
    } steps[] = {
        {Qt::Key_Left, "programModeButton", false},
        {Qt::Key_Left, "programModeButton", false},
        {Qt::Key_Right, "playerModeButton", true},
        {Qt::Key_Tab, "programModeButton", true},
        {Qt::Key_Space, "programModeButton", false},
        {Qt::Key_Backtab, "playerModeButton", false},
        {Qt::Key_Space, "playerModeButton", true},
        {Qt::Key_Space, "playerModeButton", true},
        // Up and Down go the same way as Left and Right; at either end the focus stays.
        {Qt::Key_Right, "playerModeButton", true},
        {Qt::Key_Down, "playerModeButton", true},
        {Qt::Key_Up, "programModeButton", false},
        {Qt::Key_Up, "programModeButton", false},
        {Qt::Key_Down, "playerModeButton", true},
    };
    // An arrow moves the focus and the mode together, while Tab and Backtab move the focus alone.
    // After the Tab in the fourth row the focus is on programModeButton with player mode still on,
    // and it takes the Space that follows to switch.
    for (const auto& [key, focused, player] : steps) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        pressKey(key);
        EXPECT_EQ(QApplication::focusWidget(), control(focused));
        EXPECT_EQ(playerMode(), player);
        EXPECT_EQ(control("startButton")->isEnabled(), !player);
        EXPECT_EQ(message(), (player ? words::solveYourself : words::clickStart));
    }
}

TEST_F(KeyboardTest, UpDownStepsByKeyAndTheBoardIgnoresKeysInProgramMode) {
    focus("programModeButton");
    pressKey(Qt::Key_Space);
    focus("targetArrows");
    pressKey(Qt::Key_Up);
    pressKey(Qt::Key_Up);
    // The number starts at 1, so two steps up give 3.
    EXPECT_EQ(control<QLabel>("targetCount")->text(), QStringLiteral("3"));
    // A digit typed becomes the number, one past either end leaves it.
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* shown;
    } typed[] = {
        {Qt::Key_5, Qt::NoModifier, "5"},     {Qt::Key_9, Qt::NoModifier, "5"},
        {Qt::Key_0, Qt::NoModifier, "5"},     {Qt::Key_8, Qt::NoModifier, "8"},
        {Qt::Key_1, Qt::KeypadModifier, "1"},
    };
    // The range is 1 to 8: after the 5, both 9 and 0 leave it standing, while the ends 8 and 1 are
    // taken. The keypad's digit comes with a modifier of its own, which must not make it ignored.
    for (const auto& [key, modifiers, shown] : typed) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        pressKey(key, modifiers);
        EXPECT_EQ(control<QLabel>("targetCount")->text(), QString::fromUtf8(shown));
    }

    focus("board");
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Right, Qt::Key_Space})
        pressKey(key);
    EXPECT_EQ(puzzle.queenCount(), 0);
    EXPECT_EQ(message(), words::clickStart);
}

TEST_F(KeyboardTest, KeysDuringARunActBetweenSlicesAndStartIsIgnored) {
    focus("programModeButton");
    pressKey(Qt::Key_Space);
    focus("targetArrows");
    pressKey(Qt::Key_Up);
    focus("startButton");
    // The length of the run for a target of 2 when nothing disturbs it, to compare with the run
    // that gets extra presses.
    const int undisturbedSlices = countTicks([this] { pressKey(Qt::Key_Space); });
    ASSERT_EQ(message(), words::noSolution);

    focus("clearButton");
    pressKey(Qt::Key_Space);
    focus("startButton");
    // Start keeps the focus during its run, so both keys reach it, in two successive passes. The
    // equal count of passes shows that neither one had an effect.
    atNextEventPass([this] {
        pressKey(Qt::Key_Space);
        atNextEventPass([this] { pressKey(Qt::Key_Return); });
    });
    EXPECT_EQ(countTicks([this] { pressKey(Qt::Key_Space); }), undisturbedSlices);
    EXPECT_EQ(message(), words::noSolution);

    focus("clearButton");
    pressKey(Qt::Key_Space);
    focus("startButton");
    atNextEventPass([this] {
        focus("clearButton");
        pressKey(Qt::Key_Space);
    });
    // Clear is pressed in the first pass, and the run may take one more to end.
    EXPECT_LE(countTicks([this] { pressKey(Qt::Key_Space); }), 2);
    EXPECT_EQ(message(), words::searchStopped);
    EXPECT_EQ(puzzle.queenCount(), 0);
}

// An arrow key on the checked mode button does what a click on the other one does, in the middle
// of a run as well.
TEST_F(KeyboardTest, ArrowKeyDuringARunSwitchesTheModeAsAClickDoes) {
    // What a switch of mode changes for the player; the defaulted comparison goes through all
    // three members.
    struct Outcome {
        bool playerMode;
        bool startEnabled;
        QString message;
        bool operator==(const Outcome&) const = default;
    };
    const auto outcome = [this] {
        return Outcome{playerMode(), control("startButton")->isEnabled(), message()};
    };
    // Two ways from program to player mode: a click on the other button, and Right on the checked
    // one, which stands left of it.
    const std::function<void()> switches[] = {
        [this] { click("playerModeButton"); },
        [this] {
            focus("programModeButton");
            pressKey(Qt::Key_Right);
        },
    };
    std::vector<Outcome> duringRun, afterRun;
    for (const auto& switchToPlayer : switches) {
        // Puts both rounds in the same state before the run. Clear is needed as the round before
        // leaves its search behind, and a target of 4 gives a run long enough to switch in.
        click("programModeButton");
        setTarget(4);
        click("clearButton");
        focus("startButton");
        atNextEventPass([&] {
            switchToPlayer();
            duringRun.push_back(outcome());
        });
        pressKey(Qt::Key_Space);
        afterRun.push_back(outcome());
    }
    // Each round adds one outcome from inside its run. A missing one means that the queued switch
    // never came, and indexing below would then go out of range.
    ASSERT_EQ(duringRun.size(), 2U) << "the run ended before the switch";
    EXPECT_EQ(duringRun[0], (Outcome{true, false, words::solveYourself}));
    EXPECT_EQ(duringRun[1], duringRun[0]) << "the key differs from the click during the run";
    EXPECT_EQ(afterRun[1], afterRun[0]) << "the key differs from the click after the run";
}

TEST_F(KeyboardTest, PicturesOpenTheirPagesBySpaceOrEnter) {
    const struct {
        const char* picture;
        Qt::Key key;
        const char* page;
    } presses[] = {{"helpPageLink", Qt::Key_Space, "queens-nl.html"},
                   {"helpPageLink", Qt::Key_Return, "queens-nl.html"},
                   {"homePageLink", Qt::Key_Space, "index.html"},
                   {"homePageLink", Qt::Key_Enter, "index.html"}};
    for (const auto& [picture, key, page] : presses) {
        SCOPED_TRACE(picture);
        // The same picture comes twice in a row, so the record must be emptied for the count of
        // one to mean this key press.
        desktop.forget();
        focus(picture);
        pressKey(key);
        ASSERT_EQ(desktop.urls().size(), 1);
        EXPECT_EQ(desktop.urls().front().fileName(), QString::fromLatin1(page));
    }
}

TEST_F(KeyboardTest, F1OpensTheHelpPageWhereverTheFocusIs) {
    // Start is not in the list: it is disabled in player mode, in which the window opens, and
    // could not take the focus.
    for (const char* focused :
         {"clearButton", "targetArrows", "playerModeButton", "board", "homePageLink"}) {
        SCOPED_TRACE(focused);
        desktop.forget();
        focus(focused);
        pressKey(Qt::Key_F1);
        ASSERT_EQ(desktop.urls().size(), 1);
        EXPECT_EQ(desktop.urls().front().fileName(), QStringLiteral("queens-nl.html"));
    }
    // The board had the focus in one of the rounds, and F1 must not act on its cursor's square.
    EXPECT_EQ(puzzle.queenCount(), 0);
}

TEST_F(KeyboardTest, DoubleClickOnAPictureOpensItsPageOnce) {
    for (const char* picture : {"helpPageLink", "homePageLink"}) {
        SCOPED_TRACE(picture);
        desktop.forget();
        // Sent to the window and not to the picture, so that the second press arrives as a double
        // click. It must not open the page a second time.
        QTest::mouseDClick(mainWindow->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                           control(picture)->geometry().center());
        EXPECT_EQ(desktop.urls().size(), 1);
    }
}
