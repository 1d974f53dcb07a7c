#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "core/Puzzle.h"
#include "game/Input.h"
#include "game/ShownBoard.h"
#include "game/Texts.h"

// The game as a player meets it, above the puzzle and below any front end: the two modes, the
// number of queens asked for, the player's presses, the program's search run in slices, and which
// message shows when.
namespace game {

enum class Mode { Player, Program };

// What a front end is told to show or say. The squares themselves it learns as a listener of the
// game's shown board.
class Display {
public:
    virtual ~Display() = default;

    // The message line shows the message; aloud, a screen reader hears it, also where the line
    // shows it already.
    virtual void showMessage(Message message, bool aloud) = 0;
    // Words for a screen reader alone.
    virtual void say(std::string_view words) = 0;
    // The mode chosen: "start" works in program mode only.
    virtual void showMode(Mode mode) = 0;
    // The number asked for, changed by the player's key.
    virtual void showTarget(int target) = 0;
    // The keyboard's cursor came to the square.
    virtual void showCursor(core::Square square) = 0;
    // The player's press changed what stands on the square: its cell is now the given one.
    virtual void squarePlayed(core::Square square, core::Cell cell) = 0;
    // The shown board holds changed squares: at the screen's next frame the front end calls
    // Game::showHeldSquares. Told once until then.
    virtual void boardChangesHeld() = 0;
    // A run begins: from now until runEnded the game wants ticks, Game::tick as often as the
    // front end can while it handles the player's events in between. Meanwhile the board
    // changes far faster than a screen shows it.
    virtual void runStarted() = 0;
    virtual void runEnded() = 0;
};

// The time the game measures its ticks by: steady, in any unit from any start. Tests give one
// they set.
class Clock {
public:
    virtual std::chrono::nanoseconds now() const = 0;

protected:
    ~Clock() = default;
};

// The system's steady clock.
const Clock& steadyClock();

// One game on one puzzle, shown by one display; both, and the clock, must outlive it.
//
// A run of the search goes slice by slice, a tick's budget of slices at a time, and the front end
// handles the player's commands between two ticks: while it runs, "start" is ignored, "opnieuw"
// and closing the window end it after the slice it is at, and every other command takes effect
// at once, the choice of mode included.
class Game {
public:
    static constexpr int fewestQueens = 1;
    static constexpr int mostQueens = core::boardSize;

    // The game takes the puzzle's repaint requests for as long as it lives. A tick runs slices
    // for up to the budget on the clock, at least one: what a front end's return to its events
    // costs decides it.
    Game(core::Puzzle& puzzle, Display& display, std::chrono::nanoseconds tickBudget,
         const Clock& clock = steadyClock());
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // The game as the program starts it: player mode, the welcome message, an empty board for
    // the number asked for.
    void begin();

    Mode mode() const { return mode_; }
    bool running() const { return running_; }
    const core::Puzzle& puzzle() const { return puzzle_; }
    // What the board shows; front ends and listeners subscribe to it. While a run goes on it
    // holds the changes until the front end's frame.
    ShownBoard& shownBoard() { return shownBoard_; }
    const ShownBoard& shownBoard() const { return shownBoard_; }
    // The front end's frame, once it was told boardChangesHeld: the held squares are handed on.
    void showHeldSquares();
    // The number of queens the next search looks for, fewestQueens to mostQueens.
    int target() const { return target_; }
    // Clamped to the limits. The number takes effect when the board is next cleared.
    void setTarget(int target);
    // The player steps the number by a key (+1 or -1). Past a limit it stays, and a screen reader
    // is told the limit: "8 is het maximum".
    void stepTarget(int step);
    // The player types a digit for the number: one within the limits becomes the number; one past
    // a limit leaves it and the limit is said, and the number itself is said as the number.
    void typeTarget(int digit);

    // The player chooses a mode, also the one in force.
    void chooseMode(Mode mode);
    // An arrow key on the button of a mode, stepping through the buttons in the order the screen
    // shows them ("program", then "speler"): answers the mode whose button the focus goes to,
    // which the front end then chooses as a click does; at either end none, and a screen reader is
    // told that the focus stays.
    std::optional<Mode> stepMode(Mode from, int step);
    // The player presses a square: in player mode a free square takes a queen and a queen is
    // taken off; a square a queen attacks is refused.
    void press(core::Square square);

    // "start": answers whether a run of the search began; the display is told runStarted then,
    // and the run's first tick follows at once.
    bool start();
    // Slices of the run for up to the tick's budget; where the search ended in the last tick or
    // "opnieuw" came since, ends the run instead and shows how it ended. Does nothing outside a
    // run.
    void tick();

    // "opnieuw": clears the board and the message line, or ends a run at its next tick.
    void clearOrStop();
    // The window closes: a run ends now, after the slice it was at.
    void close();

    // The keyboard's cursor on the board, (1,1) at first.
    core::Square cursor() const { return cursor_; }
    // The player points the cursor at a square otherwise than by a key, as a page's focus does.
    void setCursor(core::Square square);
    // What each of the game's keys does and says: a key that would take the cursor past the
    // board leaves it and says where it stays; a front end asks only for a key held down that
    // repeats().
    void pressKey(GameKey key);

    // What a screen reader is told on asking where the queens stand, or which squares are free.
    void askQueens();
    void askFreeSquares();

    // What the window shows a player first: its question, the message line and the mode.
    std::string greeting() const;

private:
    void showMessage(Message message, bool aloud = true);
    void endRun(bool stopped);
    void clearBoardForTarget();
    void clearBoardAndMessage();

    core::Puzzle& puzzle_;
    Display& display_;
    ShownBoard shownBoard_;
    std::chrono::nanoseconds tickBudget_;
    const Clock& clock_;
    Mode mode_ = Mode::Player;
    core::Square cursor_{1, 1};
    Message shown_ = Message::Blank;
    int target_ = fewestQueens;
    bool running_ = false;
    bool stopRequested_ = false;
    bool searchAnnounced_ = false;
};

} // namespace game
