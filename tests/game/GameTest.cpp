#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/Game.h"

namespace {

using core::Square;
using game::Game;
using game::Message;
using game::Mode;
using testing::ElementsAre;
using testing::IsEmpty;

// A display that writes down what it is told, in the words a player would see or hear, and the
// squares the board shows afresh.
class RecordingDisplay : public game::Display, public game::BoardListener {
public:
    std::vector<std::string> told;
    std::vector<game::SquareChange> changes;

    std::vector<std::string> take() { return std::exchange(told, {}); }

    void showMessage(Message message, bool aloud) override {
        told.push_back(std::string(aloud ? "shows " : "shows silently ") + '"' +
                       std::string(game::messageText(message)) + '"');
    }
    void say(std::string_view words) override { told.push_back("says " + std::string(words)); }
    void showMode(Mode mode) override {
        told.push_back(mode == Mode::Player ? "mode speler" : "mode program");
    }
    void showTarget(int target) override { told.push_back("number " + std::to_string(target)); }
    void showCursor(Square square) override {
        told.push_back("cursor on " + game::spoken::squareName(square));
    }
    void squarePlayed(Square square, core::Cell cell) override {
        told.push_back("played " + game::spoken::squareWithState(square, cell));
    }
    void boardChangesHeld() override { told.push_back("changes held"); }
    void squaresChanged(std::span<const game::SquareChange> shown) override {
        changes.insert(changes.end(), shown.begin(), shown.end());
    }
    void runStarted() override { told.push_back("run started"); }
    void runEnded() override { told.push_back("run ended"); }
};

// A clock that moves only by its step at every reading.
class SteppingClock : public game::Clock {
public:
    std::chrono::nanoseconds step{0};

    std::chrono::nanoseconds now() const override { return std::exchange(time_, time_ + step); }

private:
    mutable std::chrono::nanoseconds time_{0};
};

class GameTest : public testing::Test {
protected:
    GameTest() {
        game.shownBoard().subscribe(display);
        game.begin();
    }
    ~GameTest() override { game.shownBoard().unsubscribe(display); }

    // Ticks the run as a front end does, with the commands of betweenTicks handled between two
    // ticks; answers the number of ticks, which with the fixture's budget are one slice each.
    // "start" ran the first tick.
    int run(const std::function<void(int tick)>& betweenTicks = {}) {
        int ticks = 1;
        while (game.running()) {
            if (betweenTicks)
                betweenTicks(ticks - 1);
            if (!game.running())
                break;
            game.tick();
            ++ticks;
        }
        return ticks;
    }

    std::vector<Square> queens() const {
        std::vector<Square> squares;
        for (int entry = 1; entry <= puzzle.queenCount(); ++entry)
            squares.push_back(puzzle.queenStack(entry));
        return squares;
    }

    core::Puzzle puzzle;
    RecordingDisplay display;
    SteppingClock clock;
    Game game{puzzle, display, std::chrono::nanoseconds{0}, clock};
};

TEST_F(GameTest, BeginsInPlayerModeWithTheWelcomeAndAnEmptyBoard) {
    EXPECT_THAT(display.take(), ElementsAre("shows \"welkom bij de koninginnen puzzel\""));
    EXPECT_THAT(display.changes, IsEmpty()); // the board was empty already
    EXPECT_EQ(game.mode(), Mode::Player);
    EXPECT_EQ(puzzle.queenCount(), 0);
    EXPECT_EQ(game.greeting(), "hoeveel koninginnen zijn minimaal nodig om een schaakbord te "
                               "bestrijken? welkom bij de koninginnen puzzel, speler");
}

TEST_F(GameTest, APlayerCoversTheBoardSquareBySquare) {
    // A covering the search finds, played again by hand.
    game.setTarget(5);
    game.chooseMode(Mode::Program);
    ASSERT_TRUE(game.start());
    run();
    const std::vector<Square> covering = queens();
    ASSERT_EQ(covering.size(), 5u);
    game.clearOrStop();
    game.chooseMode(Mode::Player);
    display.take();

    for (const Square square : covering)
        game.press(square);

    std::vector<std::string> expected;
    for (const Square square : covering) {
        expected.push_back(square == covering.back() ? "shows \"puzzel opgelost\"" : "shows \"\"");
        expected.push_back("played " + game::spoken::squareWithState(square, {.occupied = true}));
    }
    EXPECT_EQ(display.take(), expected);
    EXPECT_TRUE(puzzle.boardCovered());
}

TEST_F(GameTest, APressOnAnAttackedSquareIsRefusedAndOneOnAQueenTakesItOff) {
    game.press({1, 1});
    display.take();

    game.press({1, 5}); // same column
    EXPECT_THAT(display.take(), ElementsAre("shows \"reeds bezet veld\""));
    EXPECT_FALSE(puzzle.cell({1, 5}).occupied);

    game.press({1, 1});
    EXPECT_THAT(display.take(), ElementsAre("shows \"\"", "played kolom 1, rij 1, vrij"));
    EXPECT_EQ(puzzle.queenCount(), 0);
    EXPECT_EQ(puzzle.cell({1, 5}), core::Cell{});
}

TEST_F(GameTest, InProgramModeAPressPlaysNothingAndSaysWhy) {
    display.take();
    game.chooseMode(Mode::Program);
    EXPECT_THAT(display.take(), ElementsAre("mode program", "shows \"klik START voor oplossing\""));

    game.press({4, 4});
    EXPECT_THAT(display.take(), ElementsAre("says geen zet: in program speelt het programma"));
    EXPECT_EQ(puzzle.queenCount(), 0);
}

TEST_F(GameTest, FourQueensFindNoCoveringAndTheBoardMustBeClearedFirst) {
    game.setTarget(4);
    game.chooseMode(Mode::Program);
    display.take();

    ASSERT_TRUE(game.start());
    const int slices = run() - 1; // the last tick only ends the run
    const std::vector<std::string> told = display.take();
    // The run is said once, the board's changes are held for the front end's frame, and the
    // run's end comes after the board settles.
    ASSERT_EQ(told.size(), std::size_t(slices) + 4);
    EXPECT_EQ(told[0], "run started");
    EXPECT_EQ(told[1], "shows \"bezig met zoeken...\"");
    EXPECT_EQ(told[2], "changes held");
    for (int slice = 1; slice < slices; ++slice)
        EXPECT_EQ(told[2 + slice], "shows silently \"bezig met zoeken...\"");
    EXPECT_THAT(std::vector(told.end() - 2, told.end()),
                ElementsAre("run ended", "shows \"geen oplossing\""));
    EXPECT_GT(slices, 1);

    EXPECT_FALSE(game.start());
    EXPECT_THAT(display.take(), ElementsAre("shows \"klik eerst OPNIEUW\""));

    game.clearOrStop();
    EXPECT_THAT(display.take(), ElementsAre("shows \"\"", "says bord leeggemaakt"));
    EXPECT_TRUE(game.start());
}

// Fewer than five queens cover no board: the search ends with the board empty, and "start" asks
// for a clear until there is one, whatever the player chooses in between.
TEST_F(GameTest, NoNumberBelowFiveFindsACovering) {
    for (int target = 1; target <= 4; ++target) {
        SCOPED_TRACE(testing::Message() << target << " queens");
        game.setTarget(target);
        game.clearOrStop();
        game.chooseMode(Mode::Program);
        ASSERT_TRUE(game.start());
        run();
        EXPECT_EQ(display.told.back(), "shows \"geen oplossing\"");
        EXPECT_EQ(puzzle.searchState(), core::SearchState::Exhausted);
        for (const Square square : {Square{1, 1}, Square{4, 5}, Square{8, 8}})
            EXPECT_EQ(game.shownBoard().cell(square), core::Cell{});

        EXPECT_FALSE(game.start());
        game.chooseMode(Mode::Program);
        EXPECT_FALSE(game.start());
        EXPECT_EQ(display.told.back(), "shows \"klik eerst OPNIEUW\"");
        game.clearOrStop();
        EXPECT_EQ(puzzle.searchState(), core::SearchState::Fresh);
    }
}

TEST_F(GameTest, StartAfterACoveringLooksForTheNextOne) {
    game.setTarget(5);
    game.chooseMode(Mode::Program);
    ASSERT_TRUE(game.start());
    run();
    EXPECT_EQ(display.told.back(), "shows \"puzzel opgelost. Klik START voor meer oplossingen\"");
    const std::vector<Square> first = queens();

    display.take();
    ASSERT_TRUE(game.start());
    // The board is not cleared: the first tick goes on from the covering.
    EXPECT_THAT(display.take(),
                ElementsAre("run started", "shows \"bezig met zoeken...\"", "changes held"));
    run();
    EXPECT_TRUE(puzzle.boardCovered());
    EXPECT_NE(queens(), first);
}

TEST_F(GameTest, WhileARunGoesOnStartIsIgnoredAndTheModeMayChange) {
    game.setTarget(4);
    game.chooseMode(Mode::Program);
    ASSERT_TRUE(game.start());
    display.take();
    run([this](int slice) {
        if (slice != 2)
            return;
        display.take();
        EXPECT_FALSE(game.start());
        game.chooseMode(Mode::Player);
        EXPECT_THAT(display.take(),
                    ElementsAre("mode speler", "shows \"zelf de puzzel oplossen\""));
    });
    EXPECT_EQ(display.told.back(), "shows \"geen oplossing\"");
    EXPECT_FALSE(game.running());
}

TEST_F(GameTest, OpnieuwOrClosingEndsARunAfterItsSlice) {
    for (const bool closing : {false, true}) {
        SCOPED_TRACE(closing ? "closing" : "opnieuw");
        game.setTarget(4);
        game.chooseMode(Mode::Program);
        ASSERT_TRUE(game.start());
        display.take();
        const int slices = run([this, closing](int slice) {
            if (slice == 1)
                closing ? game.close() : game.clearOrStop();
        });
        // Closing ends the run at once; "opnieuw" at the next tick, before it slices.
        EXPECT_EQ(slices, closing ? 2 : 3);
        const std::vector<std::string> told = display.take();
        EXPECT_THAT(std::vector(told.end() - 3, told.end()),
                    ElementsAre("run ended", "shows \"\"", "shows \"zoeken onderbroken\""));
        EXPECT_EQ(puzzle.queenCount(), 0);
        for (int index = 0; index < core::squareCount; ++index)
            EXPECT_EQ(game.shownBoard().cell(Square::atIndex(index)), core::Cell{});
        // The request is forgotten with the run: the next run goes to its end.
        ASSERT_TRUE(game.start());
        run();
        EXPECT_EQ(display.told.back(), "shows \"geen oplossing\"");
        game.clearOrStop();
    }
}

// A tick runs slices until its budget on the game's clock is spent, at least one.
TEST_F(GameTest, ATickRunsSlicesForItsBudget) {
    using std::chrono::milliseconds;
    game.setTarget(4);
    game.chooseMode(Mode::Program);
    ASSERT_TRUE(game.start());
    const int slices = run() - 1; // one slice a tick; the last tick only ends the run
    ASSERT_GT(slices, 100);
    const struct {
        milliseconds budget;
        milliseconds step;
        int ticks;
    } cases[] = {
        {milliseconds(4), milliseconds(0), 1 + 1},
        {milliseconds(4), milliseconds(1), (slices + 3) / 4 + 1},
        {milliseconds(4), milliseconds(5), slices + 1},
    };
    for (const auto& [budget, step, ticks] : cases) {
        SCOPED_TRACE(testing::Message()
                     << budget.count() << " ms, clock steps of " << step.count());
        core::Puzzle own;
        RecordingDisplay told;
        SteppingClock stepping;
        stepping.step = step;
        Game timed(own, told, budget, stepping);
        timed.begin();
        timed.setTarget(4);
        timed.chooseMode(Mode::Program);
        ASSERT_TRUE(timed.start());
        int ticked = 1; // "start" ran the first
        for (; timed.running() && ticked <= slices; ++ticked)
            timed.tick();
        EXPECT_EQ(ticked, ticks);
        EXPECT_EQ(told.told.back(), "shows \"geen oplossing\"");
    }
}

TEST_F(GameTest, TheNumberAskedForStaysWithinItsLimitsAndCountsFromTheNextClear) {
    game.setTarget(0);
    EXPECT_EQ(game.target(), 1);
    game.setTarget(9);
    EXPECT_EQ(game.target(), 8);
    EXPECT_EQ(puzzle.targetCount(), 1);
    game.clearOrStop();
    EXPECT_EQ(puzzle.targetCount(), 8);
}

TEST_F(GameTest, KeysStepTheNumberOrTypeItAndSayWhereItStays) {
    display.take();
    const struct {
        const char* keys;
        int step; // 0: the digit is typed
        int digit;
        std::vector<std::string> told;
    } cases[] = {
        {"Down at 1", -1, 0, {"says 1 is het minimum"}},
        {"Up", 1, 0, {"number 2"}},
        {"7 typed", 0, 7, {"number 7"}},
        {"7 typed again", 0, 7, {"says 7"}},
        {"9 typed", 0, 9, {"says 8 is het maximum"}},
        {"0 typed", 0, 0, {"says 1 is het minimum"}},
        {"Up", 1, 0, {"number 8"}},
        {"Up at 8", 1, 0, {"says 8 is het maximum"}},
    };
    for (const auto& [keys, step, digit, told] : cases) {
        if (step != 0)
            game.stepTarget(step);
        else
            game.typeTarget(digit);
        EXPECT_EQ(display.take(), told) << keys;
    }
    EXPECT_EQ(game.target(), 8);
}

// Each of the game's keys in turn, as a player presses them on the board and the number.
TEST_F(GameTest, TheGamesKeysMoveTheCursorPlayAskAndSetTheNumber) {
    using game::GameKey;
    display.take();
    const struct {
        GameKey key;
        std::vector<std::string> told;
    } keys[] = {
        {GameKey::Left, {"says kolom 1 is de eerste"}},
        {GameKey::Down, {"cursor on kolom 1, rij 2"}},
        {GameKey::RowEnd, {"cursor on kolom 8, rij 2"}},
        {GameKey::Play, {"shows \"\"", "played kolom 8, rij 2, koningin"}},
        {GameKey::LastSquare, {"cursor on kolom 8, rij 8"}},
        {GameKey::Play, {"shows \"reeds bezet veld\""}},
        {GameKey::ColumnEnd, {"says rij 8 is de laatste"}},
        {GameKey::FirstSquare, {"cursor on kolom 1, rij 1"}},
        {GameKey::AskQueens, {"says 1 koningin: kolom 8, rij 2"}},
        {GameKey::NoMove, {"says " + std::string(game::spoken::howToPlay)}},
        {GameKey::NumberDown, {"says 1 is het minimum"}},
        {GameKey::NumberUp, {"number 2"}},
        {GameKey::Digit9, {"says 8 is het maximum"}},
        {GameKey::Digit5, {"number 5"}},
    };
    for (const auto& [key, told] : keys) {
        game.pressKey(key);
        EXPECT_EQ(display.take(), told) << "key " << int(key);
    }
    EXPECT_EQ(game.cursor(), (Square{1, 1}));
    EXPECT_EQ(game.target(), 5);
}

// The mode buttons in the screen's order, "program" then "speler": an arrow goes to the other
// one, or stays at an end and says so.
TEST_F(GameTest, ArrowsOnTheModeButtonsStepThroughThemInTheScreensOrder) {
    display.take();
    const struct {
        Mode from;
        int step;
        std::optional<Mode> to;
    } cases[] = {
        {Mode::Program, 1, Mode::Player},
        {Mode::Player, -1, Mode::Program},
        {Mode::Program, -1, std::nullopt},
        {Mode::Player, 1, std::nullopt},
    };
    for (const auto& [from, step, to] : cases) {
        SCOPED_TRACE(testing::Message() << int(from) << " by " << step);
        EXPECT_EQ(game.stepMode(from, step), to);
        const std::string name(from == Mode::Player ? "speler" : "program");
        EXPECT_EQ(display.take(),
                  to ? std::vector<std::string>{}
                     : std::vector{"says " + game::spoken::modeButtonAtEnd(name, step > 0)});
    }
    EXPECT_EQ(game.mode(), Mode::Player); // the front end chooses the mode it reaches
}

TEST_F(GameTest, AScreenReaderAsksWhereTheQueensStandAndWhatIsFree) {
    display.take();
    game.askQueens();
    EXPECT_THAT(display.take(), ElementsAre("says geen koninginnen"));
    game.press({1, 1});
    display.take();
    game.askQueens();
    EXPECT_THAT(display.take(), ElementsAre("says 1 koningin: kolom 1, rij 1"));
    game.askFreeSquares();
    EXPECT_THAT(display.take().front(),
                testing::StartsWith("says 42 vrije velden; rij 2: kolom 3"));
}

// Every square the board shows differs from the one shown before, each once, and the shown board
// then answers the puzzle's cells.
void expectShownAsThePuzzle(const game::ShownBoard& shown, const core::Puzzle& puzzle,
                            const std::vector<game::SquareChange>& changes) {
    std::vector<int> indices;
    for (const game::SquareChange& change : changes) {
        indices.push_back(change.square.index());
        EXPECT_EQ(change.cell, puzzle.cell(change.square));
    }
    EXPECT_TRUE(std::is_sorted(indices.begin(), indices.end()));
    EXPECT_EQ(std::adjacent_find(indices.begin(), indices.end()), indices.end());
    for (int index = 0; index < core::squareCount; ++index)
        EXPECT_EQ(shown.cell(Square::atIndex(index)), puzzle.cell(Square::atIndex(index)));
}

// A screen reader's "press" on one square twice, with no screen showing the board: both presses
// reach every listener, each change as it is made.
TEST_F(GameTest, OutsideARunEveryChangeIsShownAtOnceToEveryListener) {
    RecordingDisplay second;
    game.shownBoard().subscribe(second);
    for (const bool occupied : {true, false}) {
        display.changes.clear();
        second.changes.clear();
        game.press({1, 1});
        // The queen's square and the 21 squares it attacks.
        ASSERT_EQ(display.changes.size(), 22u);
        EXPECT_EQ(display.changes.front().square, (Square{1, 1}));
        EXPECT_EQ(display.changes.front().cell.occupied, occupied);
        EXPECT_EQ(second.changes.size(), 22u);
    }
    game.shownBoard().unsubscribe(second);
    game.press({1, 1});
    EXPECT_THAT(second.changes, testing::SizeIs(22));

    display.changes.clear();
    game.clearOrStop();
    std::vector<game::SquareChange> cleared = display.changes;
    EXPECT_EQ(cleared.size(), 22u);
    expectShownAsThePuzzle(game.shownBoard(), puzzle, cleared);
}

TEST_F(GameTest, DuringARunTheChangesWaitForTheFrontEndsFrame) {
    game.setTarget(4);
    game.chooseMode(Mode::Program);
    display.take();
    display.changes.clear();
    ASSERT_TRUE(game.start());
    int frames = 0;
    run([&](int) {
        const std::vector<std::string> told = display.take();
        const auto held = std::count(told.begin(), told.end(), "changes held");
        if (held == 0)
            return;
        EXPECT_EQ(held, 1);
        EXPECT_THAT(display.changes, IsEmpty());
        game.showHeldSquares();
        ++frames;
        expectShownAsThePuzzle(game.shownBoard(), puzzle, display.changes);
        display.changes.clear();
    });
    EXPECT_GT(frames, 1);
    expectShownAsThePuzzle(game.shownBoard(), puzzle, display.changes);
}

// A square that changes and changes back between two frames shows nothing new.
TEST(ShownBoardTest, ASquareChangedBackBeforeTheFrameIsNotShown) {
    core::Puzzle puzzle;
    game::ShownBoard shown(puzzle);
    RecordingDisplay listener;
    shown.subscribe(listener);
    puzzle.setRepaintHook([&](Square square) { shown.squareChanged(square); });
    shown.hold(true);
    puzzle.placeQueen({2, 2});
    puzzle.removeQueen({2, 2});
    puzzle.placeQueen({8, 8});
    shown.hold(false);
    ASSERT_FALSE(listener.changes.empty());
    EXPECT_EQ(listener.changes.back().square, (Square{8, 8}));
    for (const game::SquareChange& change : listener.changes)
        EXPECT_NE(puzzle.cell(change.square), core::Cell{})
            << game::spoken::squareName(change.square);
    expectShownAsThePuzzle(shown, puzzle, listener.changes);
}

} // namespace
