/*
 * Works the main window by mouse, and the board by keys as well, then compares the message, the
 * puzzle's state, the stack of queens and the pixels shown. A search runs inside the click on
 * start, which returns when the run has ended, while waiting events are handled between its
 * slices. A test that acts during a run therefore queues its action with atNextEventPass before
 * that click, and counts event passes to see how soon the run ended. The board's commands are
 * tested once for each way to give them, and the links against a FakeOpener that keeps the
 * addresses it is given.
 */
#include <QAbstractButton>
#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <vector>

#include "MainWindowFixture.h"
#include "Words.h"
#include "window/board/BoardView.h"
#include "window/controls/ClickableImage.h"

using core::Cell;
using core::SearchState;
using core::Square;
using reference::firstCovering;

using namespace words;

namespace {

// The caption colours expectMode looks for: black on the button of the mode that is on, silver on
// the other.
const QColor black(0, 0, 0);
const QColor silver(192, 192, 192);
// The pixel at the centre of a square has this colour exactly when a queen stands there.
const QRgb blackPixel = qRgb(0, 0, 0);

// Records the mouse button events a widget receives.
class MouseButtonRecorder : public QObject {
public:
    std::vector<QEvent::Type> events;

protected:
    // Answers false so that the event goes on to the widget: recording must not change what the
    // test observes.
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            events.push_back(event->type());
            break;
        default:
            break;
        }
        return false;
    }
};

} // namespace

class CommandsTest : public MainWindowFixture {
protected:
    bool hasQueen(Square square) const { return puzzle.cell(square).occupied; }

    // Reads the Active group of the palette, so the answer does not depend on whether the window
    // is active during the test.
    QColor captionColour(const char* button) const {
        return control(button)->palette().color(QPalette::Active, QPalette::ButtonText);
    }

    // One flag settles all five checks: the buttons exclude each other, and start is enabled in
    // program mode only.
    void expectMode(bool player) const {
        EXPECT_EQ(control<QAbstractButton>("playerModeButton")->isChecked(), player);
        EXPECT_EQ(control<QAbstractButton>("programModeButton")->isChecked(), !player);
        EXPECT_EQ(control("startButton")->isEnabled(), !player);
        EXPECT_EQ(captionColour("playerModeButton"), player ? black : silver);
        EXPECT_EQ(captionColour("programModeButton"), player ? silver : black);
    }

    // A double click as the platform delivers it, through the window rather than straight to
    // the widget, so that the second press arrives marked as the double click.
    void doubleClick(QWidget* widget, QPoint position) {
        QTest::mouseDClick(mainWindow->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                           widget->mapTo(mainWindow.get(), position));
    }

    // squareCentre counts from the board's own corner. doubleClick maps it to the window, where a
    // picture of the whole screen needs boardOrigin added instead.
    void doubleClickSquare(Square square) { doubleClick(control("board"), squareCentre(square)); }

    // Clicks the control and answers the number of event passes the click made.
    int clickCountingTicks(const char* name) {
        return countTicks([&] { click(name); });
    }

    // The order matters: start is disabled until program mode is on, and the target must stand
    // before the run begins. After a solved search a new target has no effect until clear. On
    // return the run has ended, so callers can check its result at once.
    void startSearch(int target) {
        click("programModeButton");
        setTarget(target);
        click("startButton");
    }

    // Compares two truths for each square, so a queen missing from the screen fails as well as one
    // drawn where none stands.
    void expectSquareCentresBlackExactlyAtQueens() const {
        const QImage shown = screen();
        for (const Square square : allSquares())
            EXPECT_EQ(shown.pixel(boardOrigin + squareCentre(square)) == blackPixel,
                      hasQueen(square))
                << "square " << testing::PrintToString(square);
    }

    void expectEmptyBoardShown() const {
        EXPECT_EQ(puzzle.queenCount(), 0);
        // Comparing whole cells with fresh ones also catches anything but a queen that a cell
        // still holds.
        EXPECT_EQ(cells(), std::vector<Cell>(64));
        const QImage shown = screen();
        // Counted and expected once: the board is 8 squares of 60 pixels each way, and a failure
        // per pixel could give 230400 reports.
        int wrongPixels = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 480; ++x)
                wrongPixels +=
                    shown.pixel(boardOrigin + QPoint(x, y)) != squareColour(squareUnder({x, y}));
        EXPECT_EQ(wrongPixels, 0);
    }
};

// The player acts on a square with a click, or with Space or Enter on the board's cursor: each
// case of the board's commands holds for all three.
enum class SquareCommand { Click, Space, Enter };

class SquareCommandTest : public CommandsTest, public testing::WithParamInterface<SquareCommand> {
protected:
    void SetUp() override {
        // The keys need an active window, in which the board can have the focus; clicks do
        // without.
        CommandsTest::SetUp();
        if (GetParam() != SquareCommand::Click)
            activateWindow();
    }

    void playSquare(Square square) {
        switch (GetParam()) {
        case SquareCommand::Click:
            clickSquare(square);
            break;
        case SquareCommand::Space:
            keySquare(square, Qt::Key_Space);
            break;
        case SquareCommand::Enter:
            keySquare(square, Qt::Key_Return);
            break;
        }
    }
};

// PrintToStringParamName takes the test's name from this text, as in
// ByMouseAndKeys/SquareCommandTest.BoardIgnoresEveryPressInProgramMode/Space. The words must
// therefore differ from each other and hold just letters, digits or underscores.
void PrintTo(SquareCommand command, std::ostream* os) {
    switch (command) {
    case SquareCommand::Click:
        *os << "Click";
        break;
    case SquareCommand::Space:
        *os << "Space";
        break;
    case SquareCommand::Enter:
        *os << "Enter";
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(ByMouseAndKeys, SquareCommandTest,
                         testing::Values(SquareCommand::Click, SquareCommand::Space,
                                         SquareCommand::Enter),
                         testing::PrintToStringParamName());

TEST_F(CommandsTest, ModeButtonsSwitchStartMessageAndCaptionColoursButNotTheBoard) {
    // The window opens in player mode, where start is disabled.
    EXPECT_TRUE(control<QAbstractButton>("playerModeButton")->isChecked());
    EXPECT_FALSE(control("startButton")->isEnabled());
    clickSquare({2, 3});
    const std::vector<Cell> board = cells();

    click("programModeButton");
    expectMode(false);
    EXPECT_EQ(message(), clickStart);

    click("playerModeButton");
    expectMode(true);
    EXPECT_EQ(message(), solveYourself);
    EXPECT_EQ(cells(), board);
    EXPECT_EQ(stack(), (std::vector<Square>{{2, 3}}));
}

TEST_F(CommandsTest, ClickingTheModeButtonAlreadyDownRunsItsHandlerAgain) {
    // The square (2, 1) is on the row of the queen at (1, 1), so the second click is refused and
    // leaves squareTaken on show. The mode does not change by the next click, so the return of
    // solveYourself is what proves that the handler ran.
    clickSquare({1, 1});
    clickSquare({2, 1});
    ASSERT_EQ(message(), squareTaken);
    click("playerModeButton");
    expectMode(true);
    EXPECT_EQ(message(), solveYourself);

    // One queen cannot cover the board, so the run ends with noSolution, a message that clickStart
    // can visibly replace.
    startSearch(1);
    ASSERT_EQ(message(), noSolution);
    click("programModeButton");
    expectMode(false);
    EXPECT_EQ(message(), clickStart);
}

TEST_F(CommandsTest, DoubleClickOnAModeButtonLeavesThatModeOn) {
    // In this order each button is double clicked once while its mode is on already and once while
    // the other one is, starting from player mode. A second press that toggled the mode would fail
    // either way.
    const struct {
        const char* button;
        bool player;
    } doubleClicks[] = {{"playerModeButton", true},
                        {"programModeButton", false},
                        {"programModeButton", false},
                        {"playerModeButton", true}};
    for (const auto& [button, player] : doubleClicks) {
        SCOPED_TRACE(button);
        doubleClick(control(button), QPoint(10, 10));
        expectMode(player);
        EXPECT_EQ(message(), player ? solveYourself : clickStart);
    }
}

TEST_P(SquareCommandTest, ClickOnAFreeSquarePlacesAQueenAndOnAQueenRemovesIt) {
    playSquare({3, 4});
    EXPECT_TRUE(hasQueen({3, 4}));
    EXPECT_EQ(message(), QString());
    playSquare({1, 1});
    playSquare({5, 3});
    // The stack keeps the order of placing, which is not the order of the squares on the board.
    ASSERT_EQ(stack(), (std::vector<Square>{{3, 4}, {1, 1}, {5, 3}}));
    expectSquareCentresBlackExactlyAtQueens();

    playSquare({2, 1});
    ASSERT_EQ(message(), squareTaken);
    // This queen is in the middle of the stack: the other two must keep their order, and the
    // message of the refused square must go.
    playSquare({1, 1});
    EXPECT_EQ(message(), QString());
    EXPECT_EQ(stack(), (std::vector<Square>{{3, 4}, {5, 3}}));

    playSquare({3, 4});
    playSquare({5, 3});
    expectEmptyBoardShown();
}

TEST_P(SquareCommandTest, ClickOnAnAttackedSquareChangesNothing) {
    playSquare({4, 4});
    // On the queen's row, column, falling and rising diagonal.
    const Square attacked[] = {{8, 4}, {4, 1}, {1, 1}, {7, 1}};
    for (const Square square : attacked) {
        SCOPED_TRACE("square " + testing::PrintToString(square));
        // Placing and removing a queen on a free square empties the message.
        playSquare({1, 8});
        playSquare({1, 8});
        const std::vector<Cell> board = cells();
        // A copy of its own, so that no later painting can change the picture to compare with.
        const QImage shown = boardImage().copy();

        playSquare(square);
        EXPECT_EQ(message(), squareTaken);
        EXPECT_EQ(cells(), board);
        EXPECT_EQ(stack(), (std::vector<Square>{{4, 4}}));
        EXPECT_EQ(boardImage(), shown);
    }
}

TEST_F(CommandsTest, OnlyAPlainLeftPressActsOnTheBoard) {
    clickSquare({1, 1});
    const std::vector<Cell> board = cells();
    const struct {
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
    } ignoredPresses[] = {
        {Qt::RightButton, Qt::NoModifier},   {Qt::MiddleButton, Qt::NoModifier},
        {Qt::LeftButton, Qt::ShiftModifier}, {Qt::LeftButton, Qt::ControlModifier},
        {Qt::LeftButton, Qt::AltModifier},   {Qt::RightButton, Qt::ShiftModifier},
        {Qt::LeftButton, Qt::MetaModifier},
    };
    for (const auto& [button, modifiers] : ignoredPresses) {
        SCOPED_TRACE(testing::Message() << button << " " << modifiers);
        // A free square, the queen and an attacked square.
        for (const Square square : {Square{5, 5}, Square{1, 1}, Square{2, 1}}) {
            // The message is checked along with the cells because a press on an attacked square
            // would show there alone: it changes no cell and answers squareTaken, as on (2, 1)
            // beside the queen.
            clickSquare(square, button, modifiers);
            EXPECT_EQ(cells(), board);
            EXPECT_EQ(message(), QString());
        }
    }
}

TEST_F(CommandsTest, DoubleClickOnTheBoardActsOnItsFirstPressOnly) {
    MouseButtonRecorder recorder;
    // Qt drops a destroyed filter by itself, so the recorder may end before the board does.
    control("board")->installEventFilter(&recorder);

    doubleClickSquare({5, 5});
    // Proves first that the second press did arrive as a double click; without that, the stack
    // below would say nothing about how the board treats one.
    EXPECT_EQ(recorder.events,
              (std::vector<QEvent::Type>{QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                         QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}));
    // Had the second press acted too, it would have removed the queen again. Below it is the other
    // way round: the first press removes the queen and a second one would put it back.
    EXPECT_EQ(stack(), (std::vector<Square>{{5, 5}}));

    doubleClickSquare({5, 5});
    EXPECT_EQ(puzzle.queenCount(), 0);
}

TEST_P(SquareCommandTest, BoardIgnoresEveryPressInProgramMode) {
    playSquare({1, 1});
    const std::vector<Cell> board = cells();
    click("programModeButton");

    for (const Square square : {Square{5, 5}, Square{1, 1}, Square{2, 1}}) {
        playSquare(square);
        doubleClickSquare(square);
        clickSquare(square, Qt::RightButton);
    }
    EXPECT_EQ(cells(), board);
    EXPECT_EQ(message(), clickStart);
}

TEST_P(SquareCommandTest, PlayerCoveringTheBoardSolvesThePuzzle) {
    // The message is looked at before each queen, so it may not come until the last one is placed.
    for (const Square queen : firstCovering) {
        EXPECT_NE(message(), solvedByPlayer);
        playSquare(queen);
    }
    EXPECT_EQ(message(), solvedByPlayer);
    EXPECT_EQ(stack(), firstCovering);
}

TEST_F(CommandsTest, StartShowsOneCoveringAfterAnother) {
    startSearch(5);
    EXPECT_EQ(message(), solvedByProgram);
    EXPECT_EQ(puzzle.searchState(), SearchState::Solved);
    EXPECT_EQ(stack(), firstCovering);
    expectSquareCentresBlackExactlyAtQueens();

    std::vector<std::vector<Square>> coverings = {stack()};
    // Each further start goes on from the covering shown, and must reach one of five queens that
    // has not been on show before.
    for (int more = 0; more < 3; ++more) {
        click("startButton");
        EXPECT_EQ(message(), solvedByProgram);
        EXPECT_TRUE(puzzle.boardCovered());
        EXPECT_EQ(puzzle.queenCount(), 5);
        EXPECT_EQ(std::count(coverings.begin(), coverings.end(), stack()), 0);
        coverings.push_back(stack());
        expectSquareCentresBlackExactlyAtQueens();
    }
}

// The game's rule for every number below five is the game's own test; this is its wire.
TEST_F(CommandsTest, SearchWithoutACoveringEndsEmptyAndStartWaitsForClear) {
    startSearch(4);
    EXPECT_EQ(message(), noSolution);
    EXPECT_EQ(puzzle.searchState(), SearchState::Exhausted);
    expectEmptyBoardShown();

    // Pressing the mode button in between brings back clickStart but not a fresh search, so the
    // last start has to answer clearFirst anew. Clear alone leads out of Exhausted.
    for (const char* button : {"startButton", "programModeButton", "startButton"}) {
        click(button);
        EXPECT_EQ(puzzle.searchState(), SearchState::Exhausted);
    }
    EXPECT_EQ(message(), clearFirst);

    click("clearButton");
    EXPECT_EQ(puzzle.searchState(), SearchState::Fresh);
    setTarget(5);
    click("startButton");
    EXPECT_EQ(stack(), firstCovering);
}

TEST_F(CommandsTest, StartDuringARunIsIgnored) {
    click("programModeButton");
    setTarget(2);
    // The length of a run left alone, in event passes. The same run is repeated below with clicks
    // on start in the middle: an equal count shows that they neither restarted it nor cut it
    // short.
    const int undisturbedSlices = clickCountingTicks("startButton");
    ASSERT_EQ(message(), noSolution);

    // The search is exhausted now, and start would refuse to run without this.
    click("clearButton");
    // Nested, because each action waits for a pass of its own: the first click on start falls in
    // the first pass of the run and the second in the next.
    atNextEventPass([this] {
        click("startButton");
        atNextEventPass([this] { click("startButton"); });
    });
    EXPECT_EQ(clickCountingTicks("startButton"), undisturbedSlices);
    EXPECT_EQ(message(), noSolution);
    EXPECT_EQ(puzzle.searchState(), SearchState::Exhausted);

    // The ignored start must leave the run stoppable.
    click("clearButton");
    atNextEventPass([this] {
        click("startButton");
        atNextEventPass([this] { click("clearButton"); });
    });
    // The first pass holds the ignored start and the second the clear; the run may take one more
    // pass to end.
    EXPECT_LE(clickCountingTicks("startButton"), 3);
    EXPECT_EQ(message(), searchStopped);
}

TEST_F(CommandsTest, ClearDuringARunStopsItAndEmptiesTheBoard) {
    click("programModeButton");
    setTarget(4);
    atNextEventPass([this] { click("clearButton"); });
    // Clear comes in the first pass, and the run gets at most one more to notice it.
    EXPECT_LE(clickCountingTicks("startButton"), 2);
    EXPECT_EQ(message(), searchStopped);
    EXPECT_EQ(puzzle.searchState(), SearchState::Fresh);
    expectEmptyBoardShown();
    expectMode(false);

    // A stopped search leaves nothing behind: the next run starts from the beginning and finds the
    // first covering again.
    setTarget(5);
    click("startButton");
    EXPECT_EQ(stack(), firstCovering);
}

TEST_F(CommandsTest, RaisedTargetCountsFromTheNextClear) {
    startSearch(5);
    const std::vector<Square> first = stack();
    // The new number stands in the window, but the puzzle goes on with 5 until clear hands it
    // over, so start looks for the next covering of five queens.
    setTarget(8);
    click("startButton");
    EXPECT_EQ(message(), solvedByProgram);
    EXPECT_EQ(puzzle.targetCount(), 5);
    EXPECT_EQ(puzzle.queenCount(), 5);
    EXPECT_NE(stack(), first);

    click("clearButton");
    EXPECT_EQ(puzzle.targetCount(), 8);
    EXPECT_EQ(puzzle.searchState(), SearchState::Fresh);
}

TEST_F(CommandsTest, ClearWithoutARunKeepsTheModeAndTakesTheNewTarget) {
    // Without a run to stop, clear empties the message, where during a run it leaves
    // searchStopped. It is tried in player mode with a queen on the board and in program mode
    // after a solved search.
    const auto clearAndExpect = [this](bool player, int target) {
        setTarget(target);
        click("clearButton");
        expectMode(player);
        EXPECT_EQ(message(), QString());
        EXPECT_EQ(puzzle.targetCount(), target);
        EXPECT_EQ(puzzle.searchState(), SearchState::Fresh);
        expectEmptyBoardShown();
    };
    click("playerModeButton");
    clickSquare({3, 3});
    clearAndExpect(true, 3);

    startSearch(5);
    ASSERT_EQ(puzzle.searchState(), SearchState::Solved);
    clearAndExpect(false, 6);
}

TEST_P(SquareCommandTest, PlayerModeDuringARunLetsTheBoardBeEdited) {
    click("programModeButton");
    setTarget(2);
    Square placed;
    // Two passes are needed. In the first the mode changes and solveYourself shows, yet the run
    // goes on; by the next pass the message is searching again, and the board takes the player's
    // queen between two slices.
    atNextEventPass([&] {
        click("playerModeButton");
        EXPECT_FALSE(control("startButton")->isEnabled());
        EXPECT_EQ(message(), solveYourself);
        atNextEventPass([&] {
            EXPECT_EQ(message(), searching);
            Square free;
            // ASSERT leaves just this inner function, not the test. The check of placed after the
            // run catches that case, and the one where this pass never came.
            ASSERT_TRUE(puzzle.nextFreeSquare(free));
            playSquare(free);
            placed = free;
            EXPECT_TRUE(hasQueen(free));
            EXPECT_EQ(stack().back(), placed);
        });
    });
    click("startButton");

    ASSERT_NE(placed, Square{});
    // Paused is the state between slices, so a run that has returned must not be in it. The
    // player's queen can turn the search either way, and both endings are accepted.
    EXPECT_NE(puzzle.searchState(), SearchState::Paused);
    EXPECT_TRUE(message() == noSolution || message() == solvedByProgram);
    // The stack lists exactly the queens on the board.
    int queensOnBoard = 0;
    for (const Cell& cell : cells())
        queensOnBoard += cell.occupied;
    EXPECT_EQ(puzzle.queenCount(), queensOnBoard);
    for (const Square queen : stack())
        EXPECT_TRUE(hasQueen(queen));
}

TEST_F(CommandsTest, ClosingTheWindowDuringARunEndsTheRun) {
    click("programModeButton");
    setTarget(4);
    atNextEventPass([this] { mainWindow->close(); });
    // The click has to return soon after the window closes: one pass for the close and at most one
    // more.
    EXPECT_LE(clickCountingTicks("startButton"), 2);
    EXPECT_FALSE(mainWindow->isVisible());
    EXPECT_EQ(puzzle.searchState(), SearchState::Fresh);
    EXPECT_EQ(puzzle.queenCount(), 0);
}

// As in the program: the run goes on inside the application's event loop, and closing the only
// window during it must let the event loop, and with it the program, end.
TEST_F(CommandsTest, ClosingTheWindowDuringARunEndsTheProgram) {
    click("programModeButton");
    setTarget(4);
    // Fires once exec() runs, so the click on start, and the whole run inside it, happen within
    // the event loop. Started before exec(), the run would be over too early for this test.
    QTimer::singleShot(0, mainWindow.get(), [this] {
        atNextEventPass([this] { mainWindow->close(); });
        click("startButton");
    });
    QTimer watchdog;
    // Without it a loop that does not end would hang the test. After 10 seconds it leaves the loop
    // with status 1, where closing the last window gives 0.
    watchdog.setSingleShot(true);
    bool tooLate = false;
    QObject::connect(&watchdog, &QTimer::timeout, [&tooLate] {
        tooLate = true;
        QCoreApplication::exit(1);
    });
    watchdog.start(10000);
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_FALSE(tooLate);
    EXPECT_FALSE(mainWindow->isVisible());
    EXPECT_EQ(puzzle.searchState(), SearchState::Fresh);
}

class LinksTest : public MainWindowFixture {
protected:
    FakeOpener desktop;
};

TEST_F(LinksTest, EachPictureOpensItsPageOfTheShippedSite) {
    const struct {
        const char* picture;
        const char* page;
    } links[] = {{"helpPageLink", "queens-nl.html"}, {"homePageLink", "index.html"}};
    for (const auto& [picture, page] : links) {
        SCOPED_TRACE(picture);
        // Empties the record of the picture before, so the one address counted below comes from
        // this click.
        desktop.forget();
        QTest::mouseClick(control<window::ClickableImage>(picture), Qt::LeftButton);
        // ASSERT and not EXPECT, as front() must not be called on an empty list.
        ASSERT_EQ(desktop.urls().size(), 1);
        const QUrl opened = desktop.urls().front();
        EXPECT_EQ(opened.fileName(), QString::fromLatin1(page));
        EXPECT_TRUE(QFileInfo::exists(opened.toLocalFile())) << opened.toString().toStdString();
    }
}

// A browser that was not running yet runs in the opener's foreground for as long as the player
// reads the page; the program's end leaves it open.
TEST_F(LinksTest, AnOpenerStillRunningOutlivesTheProgramsEnd) {
    // With exec, sleep takes the place of the shell that starts it, so ending the process at the
    // end of the test ends the sleep itself.
    const FakeOpener browser("exec /bin/sleep 600");
    QTest::mouseClick(control<window::ClickableImage>("helpPageLink"), Qt::LeftButton);
    // While the program runs, the opener's process is a direct child of the application object.
    // The pointer is fetched now because that tie is gone after exec().
    auto* opener =
        QCoreApplication::instance()->findChild<QProcess*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(opener, nullptr);
    ASSERT_TRUE(opener->waitForStarted(60000));
    QTimer::singleShot(0, mainWindow.get(), [this] { mainWindow->close(); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    // Let go as the application ended: no child of it any more, which it would end with it.
    EXPECT_EQ(opener->parent(), nullptr);
    EXPECT_EQ(opener->state(), QProcess::Running);
    delete opener; // ends the stand-in for the browser, which the test started
}

TEST_F(LinksTest, PressReleasedOutsideThePictureOpensNothing) {
    auto* help = control<window::ClickableImage>("helpPageLink");
    QTest::mousePress(help, Qt::LeftButton);
    // Five pixels left of the picture. As with a button, the release must fall inside for the
    // press to count.
    QTest::mouseRelease(help, Qt::LeftButton, Qt::NoModifier, QPoint(-5, 20));
    EXPECT_TRUE(desktop.urls().isEmpty());
}
