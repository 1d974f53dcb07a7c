/*
 * Plays a long random sequence of user actions on the window and checks after each that puzzle,
 * queen stack, message and picture fit together. Each action method works out the expected outcome
 * from the state before its click, clicks, and compares. Starting a search keeps the click from
 * returning until the run ends; meanwhile a zero-interval timer makes further actions from inside
 * it, so the action methods can be entered while start() is still waiting. The running flag tells
 * them which outcome to expect, and one budget of actions serves both levels.
 */
#include <QAbstractButton>
#include <QCoreApplication>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <random>
#include <vector>

#include "MainWindowFixture.h"
#include "Words.h"
#include "board/BoardView.h"
#include "controls/ClickableImage.h"
#include "controls/UpDown.h"

using core::Cell;
using core::LineBit;
using core::SearchState;
using core::Square;

namespace {

const QRgb queenBlack = qRgb(0, 0, 0);
const QRgb strokeGrey = qRgb(96, 96, 96);

// Points inside a square, from its top-left pixel, that lie on exactly one stroke.
const struct {
    LineBit line;
    // Each point satisfies one stroke's equation and no other: row y = 30, column x = 30, rising x
    // + y = 59, falling x = y. For example, (10, 49) adds up to 59, but neither coordinate is 30
    // and the two differ.
    QPoint point;
} strokeSamples[] = {
    {core::lineRow, {10, 30}},
    {core::lineColumn, {30, 10}},
    {core::lineRising, {10, 49}},
    {core::lineFalling, {10, 10}},
};
// On every stroke but the rising one, which passes just beside it, and inside the queen's picture.
constexpr QPoint centre(30, 30);
// On no stroke and outside the queen's picture.
constexpr QPoint background(2, 10);

struct BoardPress {
    Qt::MouseButton button;
    Qt::KeyboardModifiers modifiers;
    bool doubleClick;
};
// Plain left clicks come up most often, so that queens get placed and removed.
const BoardPress boardPresses[] = {
    {Qt::LeftButton, Qt::NoModifier, false},      {Qt::LeftButton, Qt::NoModifier, false},
    {Qt::LeftButton, Qt::NoModifier, false},      {Qt::LeftButton, Qt::NoModifier, false},
    {Qt::LeftButton, Qt::NoModifier, true},       {Qt::LeftButton, Qt::ShiftModifier, false},
    {Qt::LeftButton, Qt::ControlModifier, false}, {Qt::LeftButton, Qt::AltModifier, true},
    {Qt::RightButton, Qt::NoModifier, false},     {Qt::MiddleButton, Qt::NoModifier, false},
};

enum class Action { Board, Player, Program, Start, Clear, Up, Down, Help, Home };
// How often each action comes up, relative to the others.
const std::pair<Action, double> actionWeights[] = {
    {Action::Board, 6}, {Action::Player, 3}, {Action::Program, 2},
    {Action::Start, 3}, {Action::Clear, 1},  {Action::Up, 2},
    {Action::Down, 2},  {Action::Help, 0.5}, {Action::Home, 0.5},
};

} // namespace

// Drives every control in a random order given by the seed, also between the slices of runs,
// and after every action checks that the puzzle, its stack and the pictures agree.
class RandomUseTest : public MainWindowFixture, public testing::WithParamInterface<unsigned> {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        random.seed(GetParam());
        // With interval 0 the timer fires at each pass of the event loop, the passes between a
        // run's slices included. It is only set up here; the test starts it.
        passWatcher.setInterval(0);
        QObject::connect(&passWatcher, &QTimer::timeout, [this] { betweenSlices(); });
    }

    bool chance(double probability) { return std::bernoulli_distribution(probability)(random); }
    int pick(int first, int last) { return std::uniform_int_distribution(first, last)(random); }

    // At every event pass of a run: an action at the first and then at about every other, and a
    // clear once the run has gone on longer than the user's patience, so that every run ends soon.
    void betweenSlices() {
        // The timer also fires outside runs, where the test's own loop makes the actions.
        if (!running || HasFailure())
            return;
        // The count equals patience once in a run, so one clear is forced, and it takes nothing
        // from actionsLeft. With a patience of 1 the clear comes at the first pass, in place of a
        // random action.
        if (++passesInRun == patience)
            act(Action::Clear);
        else if (actionsLeft > 0 && (passesInRun == 1 || chance(0.7)))
            actRandomly();
    }

    void actRandomly() {
        // Counted before acting, because a start can use up further actions before it returns.
        --actionsLeft;
        std::vector<double> weights;
        for (const auto& [action, weight] : actionWeights)
            weights.push_back(weight);
        // The distribution yields an index into actionWeights. The weights add up to 20, so a
        // board press has a chance of 6 / 20, or 30 %, and a help click 0.5 / 20, or 2.5 %.
        const auto chosen = std::discrete_distribution<int>(weights.begin(), weights.end())(random);
        act(actionWeights[chosen].first);
    }

    void act(Action action) {
        SCOPED_TRACE(testing::Message() << "action " << int(action) << ", " << actionsLeft
                                        << " left" << (running ? ", during a run" : ""));
        switch (action) {
        case Action::Board:
            pressOnBoard(Square::atIndex(pick(0, core::squareCount - 1)),
                         boardPresses[pick(0, static_cast<int>(std::size(boardPresses)) - 1)]);
            break;
        case Action::Player:
        case Action::Program:
            chooseMode(action == Action::Player);
            break;
        case Action::Start:
            start();
            break;
        case Action::Clear:
            clear();
            break;
        case Action::Up:
        case Action::Down:
            step(action == Action::Up ? "up" : "down");
            break;
        case Action::Help:
        case Action::Home:
            followLink(action == Action::Help ? "helpPageLink" : "homePageLink",
                       action == Action::Help ? "queens-nl.html" : "index.html");
            break;
        }
        // Uses the board's own image, which has each change at once; the screen gets it only at a
        // later event pass, and none need have come yet during a run.
        expectAgreement(boardImage(), QPoint(0, 0));
        EXPECT_TRUE(std::count(words::messages.begin(), words::messages.end(), message()) == 1)
            << message().toStdString();
    }

    void pressOnBoard(Square square, const BoardPress& press) {
        const Cell cell = puzzle.cell(square);
        const bool plainLeft =
            playerMode() && press.button == Qt::LeftButton && press.modifiers == Qt::NoModifier;
        // A queen goes on or off only where no line passes. Removal closes the gap in the stack
        // and placing adds on top: pressing (1, 1) with (1, 1), (4, 3) on the stack leaves (4, 3),
        // and pressing it again gives (4, 3), (1, 1). A double-click is expected to toggle once,
        // like a click.
        const bool toggles = plainLeft && cell.lines == 0;
        std::vector<Square> expected = stack();
        if (toggles && cell.occupied)
            expected.erase(std::find(expected.begin(), expected.end(), square));
        else if (toggles)
            expected.push_back(square);
        const QString messageBefore = message();

        const QPoint position = squareCentre(square);
        auto* board = control<window::BoardView>("board");
        // The double-click goes to the native window, so its position is mapped from the board to
        // the window.
        if (press.doubleClick)
            QTest::mouseDClick(mainWindow->windowHandle(), press.button, press.modifiers,
                               board->mapTo(mainWindow.get(), position));
        else
            QTest::mouseClick(board, press.button, press.modifiers, position);

        EXPECT_EQ(stack(), expected);
        if (toggles)
            EXPECT_EQ(message(), (puzzle.boardCovered() ? words::solvedByPlayer : words::blank));
        else
            EXPECT_EQ(message(), plainLeft ? words::squareTaken : messageBefore);
    }

    void chooseMode(bool player) {
        auto* button = control(player ? "playerModeButton" : "programModeButton");
        if (chance(0.2))
            QTest::mouseDClick(mainWindow->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                               button->mapTo(mainWindow.get(), QPoint(10, 10)));
        else
            QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(playerMode(), player);
        EXPECT_EQ(control("startButton")->isEnabled(), !player);
        EXPECT_EQ(message(), (player ? words::solveYourself : words::clickStart));
    }

    void start() {
        const bool enabled = !playerMode();
        if (running || !enabled || puzzle.searchState() == SearchState::Exhausted) {
            const std::vector<Square> queensBefore = stack();
            const QString messageBefore = message();
            click("startButton");
            EXPECT_EQ(stack(), queensBefore);
            // Ignored during a run and while disabled; after the last covering it asks for a clear.
            EXPECT_EQ(message(), running || !enabled ? messageBefore : words::clearFirst);
            return;
        }
        // Set before the click, as the click returns only when the run is over and betweenSlices()
        // acts only while this is true. The fields of the previous run are reset at the same
        // point.
        running = true;
        clearRequested = false;
        passesInRun = 0;
        patience = pick(1, 100);
        click("startButton");
        running = false;
        // Checked first: a run that was told to clear must end as stopped with an empty board,
        // whatever the search had found by then.
        if (clearRequested) {
            EXPECT_EQ(message(), words::searchStopped);
            expectClearedBoard();
        } else if (puzzle.searchState() == SearchState::Solved) {
            EXPECT_EQ(message(), words::solvedByProgram);
            EXPECT_TRUE(puzzle.boardCovered());
        } else {
            EXPECT_EQ(puzzle.searchState(), SearchState::Exhausted);
            EXPECT_EQ(message(), words::noSolution);
            EXPECT_EQ(puzzle.queenCount(), 0);
        }
    }

    void clear() {
        const std::vector<Square> queensBefore = stack();
        const QString messageBefore = message();
        click("clearButton");
        if (running) {
            // During a run a clear changes nothing yet; start() checks its effect once the run has
            // ended.
            clearRequested = true;
            EXPECT_EQ(stack(), queensBefore);
            EXPECT_EQ(message(), messageBefore);
            return;
        }
        EXPECT_EQ(message(), words::blank);
        expectClearedBoard();
    }

    void step(const char* arrow) {
        auto* upDown = control<window::UpDown>("targetArrows");
        // At either end the arrow has no effect: up from 8 stays at 8, down from 1 stays at 1.
        const int expected = std::clamp(upDown->position() + (arrow[0] == 'u' ? 1 : -1), 1, 8);
        const int targetBefore = puzzle.targetCount();
        QTest::mouseClick(upDown->findChild<QAbstractButton*>(QString::fromLatin1(arrow)),
                          Qt::LeftButton);
        EXPECT_EQ(upDown->position(), expected);
        EXPECT_EQ(control<QLabel>("targetCount")->text(), QString::number(expected));
        // The arrows alone leave the puzzle's target as it was; expectClearedBoard() checks that a
        // clear takes over the number shown.
        EXPECT_EQ(puzzle.targetCount(), targetBefore);
    }

    void followLink(const char* picture, const char* page) {
        // Emptied first, so that exactly one address must be there afterwards. The ASSERT on the
        // count also keeps front() from being called on an empty list.
        desktop.forget();
        QTest::mouseClick(control<window::ClickableImage>(picture), Qt::LeftButton);
        ASSERT_EQ(desktop.urls().size(), 1);
        EXPECT_EQ(desktop.urls().front().fileName(), QString::fromLatin1(page));
    }

    bool playerMode() const { return control<QAbstractButton>("playerModeButton")->isChecked(); }

    void expectClearedBoard() const {
        EXPECT_EQ(puzzle.queenCount(), 0);
        EXPECT_EQ(puzzle.searchState(), SearchState::Fresh);
        EXPECT_EQ(puzzle.targetCount(), control<window::UpDown>("targetArrows")->position());
    }

    // The cells hold exactly what the queens on the stack imply, the stack holds each queen
    // once, and the picture, whose board pixel (0, 0) lies at origin, shows the cells.
    void expectAgreement(const QImage& picture, QPoint origin) const {
        std::vector<Square> queens = stack();
        const auto expected = reference::expectedCells(queens);
        std::sort(queens.begin(), queens.end(), [](Square a, Square b) {
            return std::pair(a.column, a.row) < std::pair(b.column, b.row);
        });
        // Sorting brought equal squares side by side, so finding no equal neighbours means that no
        // queen is on the stack twice.
        EXPECT_EQ(std::adjacent_find(queens.begin(), queens.end()), queens.end());
        // Stack entries count from 1, and those above the top must be empty: with three queens,
        // entries 4 to 8.
        for (int entry = puzzle.queenCount() + 1; entry <= 8; ++entry)
            EXPECT_EQ(puzzle.queenStack(entry), Square{});

        for (const Square square : allSquares()) {
            // Stops at the first wrong square, so that one fault does not fill the report with up
            // to 64 squares.
            if (HasFailure())
                return;
            SCOPED_TRACE("square " + testing::PrintToString(square));
            const Cell cell = puzzle.cell(square);
            ASSERT_EQ(cell, expected[square.index()]);
            const QPoint topLeft = origin + squareTopLeft(square);
            const QRgb ground = squareColour(square);
            EXPECT_EQ(picture.pixel(topLeft + background), ground);
            if (cell.occupied) {
                EXPECT_EQ(picture.pixel(topLeft + centre), queenBlack);
                continue;
            }
            // The rising bit is masked out because 30 + 30 = 60 misses that stroke by one: a cell
            // with only a rising line shows ground here.
            EXPECT_EQ(picture.pixel(topLeft + centre),
                      (cell.lines & ~core::lineRising) != 0 ? strokeGrey : ground);
            for (const auto& [line, point] : strokeSamples)
                EXPECT_EQ(picture.pixel(topLeft + point),
                          (cell.lines & line) != 0 ? strokeGrey : ground)
                    << "line " << int(line);
        }
    }

    // As a member it stands in for the page opener from before SetUp() until after TearDown().
    FakeOpener desktop;
    std::mt19937 random;
    QTimer passWatcher;
    int actionsLeft = 300;
    bool running = false;
    bool clearRequested = false;
    int passesInRun = 0;
    int patience = 0;
};

TEST_P(RandomUseTest, EveryControlInRandomOrderKeepsBoardStackAndScreenInAgreement) {
    passWatcher.start();
    while (actionsLeft > 0 && !HasFailure()) {
        actRandomly();
        // Lets through what the action left pending, as the event loop would.
        QCoreApplication::processEvents();
        // The events are handled by now, so the whole window, and not just the board's image, must
        // show the puzzle.
        expectAgreement(screen(), boardOrigin);
    }
}

// Fixed seeds give the same series of random numbers each time, so a seed that fails can be tried
// again.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomUseTest, testing::Values(1u, 42u, 2024u));
