#include "game/Game.h"

#include <algorithm>
#include <optional>

namespace game {

using core::SearchState;

namespace {

class SteadyClock : public Clock {
public:
    std::chrono::nanoseconds now() const override {
        return std::chrono::steady_clock::now().time_since_epoch();
    }
};

} // namespace

const Clock& steadyClock() {
    static const SteadyClock clock;
    return clock;
}

Game::Game(core::Puzzle& puzzle, Display& display, std::chrono::nanoseconds tickBudget,
           const Clock& clock)
    : puzzle_(puzzle), display_(display), shownBoard_(puzzle), tickBudget_(tickBudget),
      clock_(clock) {
    puzzle_.setRepaintHook([this](core::Square square) {
        if (shownBoard_.squareChanged(square))
            display_.boardChangesHeld();
    });
}

Game::~Game() {
    puzzle_.setRepaintHook(nullptr);
}

void Game::showHeldSquares() {
    shownBoard_.showHeld();
}

void Game::begin() {
    stopRequested_ = false;
    running_ = false;
    shownBoard_.hold(false);
    mode_ = Mode::Player;
    showMessage(Message::Welcome);
    clearBoardForTarget();
}

void Game::setTarget(int target) {
    target_ = std::clamp(target, fewestQueens, mostQueens);
}

void Game::stepTarget(int step) {
    const int stepped = std::clamp(target_ + step, fewestQueens, mostQueens);
    if (stepped == target_) {
        display_.say(spoken::numberAtEnd(target_, step > 0));
        return;
    }
    target_ = stepped;
    display_.showTarget(target_);
}

void Game::typeTarget(int digit) {
    if (digit > mostQueens)
        display_.say(spoken::numberAtEnd(mostQueens, true));
    else if (digit < fewestQueens)
        display_.say(spoken::numberAtEnd(fewestQueens, false));
    else if (digit == target_)
        display_.say(std::to_string(digit));
    else {
        target_ = digit;
        display_.showTarget(target_);
    }
}

void Game::chooseMode(Mode mode) {
    mode_ = mode;
    display_.showMode(mode);
    showMessage(mode == Mode::Player ? Message::PlayerMode : Message::ProgramMode);
}

std::optional<Mode> Game::stepMode(Mode from, int step) {
    constexpr Mode onScreen[] = {Mode::Program, Mode::Player};
    const int at = from == Mode::Program ? 0 : 1;
    const int to = at + (step > 0 ? 1 : -1);
    if (to < 0 || to > 1) {
        const std::string_view name = from == Mode::Player ? names::playerMode : names::programMode;
        display_.say(spoken::modeButtonAtEnd(name, step > 0));
        return std::nullopt;
    }
    return onScreen[to];
}

void Game::press(core::Square square) {
    if (mode_ != Mode::Player) {
        display_.say(spoken::noMoveInProgramMode);
        return;
    }
    const core::Cell cell = puzzle_.cell(square);
    if (cell.lines != 0) {
        showMessage(Message::SquareTaken);
        return;
    }
    if (cell.occupied)
        puzzle_.removeQueen(square);
    else
        puzzle_.placeQueen(square);
    showMessage(puzzle_.boardCovered() ? Message::Solved : Message::Blank);
    display_.squarePlayed(square, puzzle_.cell(square));
}

bool Game::start() {
    if (running_)
        return false;
    switch (puzzle_.searchState()) {
    case SearchState::Fresh:
        clearBoardForTarget();
        break;
    case SearchState::Solved:
        break;
    case SearchState::Exhausted:
        showMessage(Message::ClearFirst);
        return false;
    case SearchState::Paused:
        // Only a run leaves the search paused, and while it goes on "start" is turned away above;
        // a run that is stopped clears the board.
        return false;
    }
    running_ = true;
    searchAnnounced_ = false;
    shownBoard_.hold(true);
    display_.runStarted();
    tick();
    return true;
}

// A tick first handles what the commands since the last one asked, then slices; the line is set
// anew as such a command may have shown another message, and a screen reader hears of the run
// once. A run whose search ended in the last tick ends in the next, so that the front end has
// handled its events in between, as after every other tick.
void Game::tick() {
    if (!running_)
        return;
    if (stopRequested_ || (searchAnnounced_ && puzzle_.searchState() != SearchState::Paused)) {
        endRun(stopRequested_);
        return;
    }
    showMessage(Message::Searching, !searchAnnounced_);
    searchAnnounced_ = true;
    const std::chrono::nanoseconds until = clock_.now() + tickBudget_;
    do
        puzzle_.searchSlice();
    while (puzzle_.searchState() == SearchState::Paused && clock_.now() < until);
}

void Game::endRun(bool stopped) {
    // The board as the run left it is shown before the front end settles.
    shownBoard_.hold(false);
    display_.runEnded();
    if (stopped) {
        clearBoardAndMessage();
        showMessage(Message::SearchInterrupted);
    } else if (puzzle_.searchState() == SearchState::Solved) {
        showMessage(Message::SolvedClickStartForMore);
    } else {
        showMessage(Message::NoSolution);
    }
    running_ = false;
}

void Game::clearOrStop() {
    if (running_) {
        stopRequested_ = true;
        return;
    }
    clearBoardAndMessage();
    display_.say(spoken::boardCleared);
}

// Between two ticks no slice is under way, and a closed window may get no further tick: the run
// ends at once.
void Game::close() {
    if (running_)
        endRun(true);
}

void Game::setCursor(core::Square square) {
    if (square.onBoard())
        cursor_ = square;
}

void Game::pressKey(GameKey key) {
    if (const std::optional<CursorKey> move = cursorKey(key)) {
        const CursorStep step = stepCursor(cursor_, *move);
        if (step.square == cursor_) {
            display_.say(spoken::cursorAtEnd(step.end, cursor_));
            return;
        }
        cursor_ = step.square;
        display_.showCursor(cursor_);
        return;
    }
    if (const std::optional<int> typed = digit(key)) {
        typeTarget(*typed);
        return;
    }
    switch (key) {
    case GameKey::Play:
        press(cursor_);
        break;
    case GameKey::AskQueens:
        askQueens();
        break;
    case GameKey::AskFreeSquares:
        askFreeSquares();
        break;
    case GameKey::NoMove:
        display_.say(spoken::howToPlay);
        break;
    case GameKey::NumberUp:
    case GameKey::NumberDown:
        stepTarget(key == GameKey::NumberUp ? 1 : -1);
        break;
    default:
        break;
    }
}

void Game::askQueens() {
    display_.say(spoken::queensOn(puzzle_));
}

void Game::askFreeSquares() {
    display_.say(spoken::freeSquaresOn(puzzle_));
}

std::string Game::greeting() const {
    std::string words = std::string(messageText(Message::Question)) + ' ' +
                        std::string(messageText(Message::QuestionContinued)) + ' ';
    if (!messageText(shown_).empty())
        words += std::string(messageText(shown_)) + ", ";
    return words + std::string(mode_ == Mode::Player ? names::playerMode : names::programMode);
}

void Game::showMessage(Message message, bool aloud) {
    shown_ = message;
    display_.showMessage(message, aloud);
}

// Clearing reports no squares: the shown board looks at all of them.
void Game::clearBoardForTarget() {
    puzzle_.clearBoard(target_);
    shownBoard_.allSquaresChanged();
}

// Clears the board and the message line, and forgets a request to stop a run that is over.
void Game::clearBoardAndMessage() {
    clearBoardForTarget();
    showMessage(Message::Blank);
    stopRequested_ = false;
}

} // namespace game
