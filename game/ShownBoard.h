#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "core/Puzzle.h"

// What the board shows, kept once for every front end and listener: the game takes the puzzle's
// repaint requests here, keeps the cell each square was last shown with, and hands each listener
// the squares whose cells changed, with their new cells.
//
// A change is handed on at once, as the puzzle makes it, except while the changes are held (a
// run of the search goes on): a search flips thousands of squares between two frames of a
// screen, so then a change only marks its square, and the front end asks for the marked squares
// at its next frame (Game::showHeldSquares); the run's end hands on what is left. A square that
// changes and changes back between two frames is handed on not at all.
//
// Listeners are told of every change whether or not a front end paints: the board view, the page
// and the screen reader each subscribe, and each does with the squares what it does (repaints
// them, draws them, tells a screen reader of them). A listener reads a square's cell from the
// change, cell() or liveCell(), never from the puzzle.
namespace game {

struct SquareChange {
    core::Square square;
    core::Cell cell;
};

class BoardListener {
public:
    // The squares whose cells differ from those the board showed before, in scan order, each
    // once; never empty. cell() already answers their new cells.
    virtual void squaresChanged(std::span<const SquareChange> changes) = 0;

protected:
    ~BoardListener() = default;
};

class ShownBoard {
public:
    // Shows the puzzle as it is now; the puzzle must outlive the board.
    explicit ShownBoard(const core::Puzzle& puzzle);

    // The listener must unsubscribe before it goes, and not while it is told; one listener is
    // told once per change.
    void subscribe(BoardListener& listener);
    void unsubscribe(BoardListener& listener);

    // The square's cell as it was last handed on.
    core::Cell cell(core::Square square) const { return shown_[std::size_t(square.index())]; }
    // The square's cell as it is now, ahead of cell() while changes are held: what a paint
    // draws, and the name a screen reader reads of the square.
    core::Cell liveCell(core::Square square) const { return puzzle_.cell(square); }

    // The puzzle changed the square. Answers true where the change is held and is the first one
    // held since the held squares were last shown: then the front end is to ask for a frame.
    bool squareChanged(core::Square square);
    // Every square may have changed, as after the board is cleared.
    void allSquaresChanged();

    // While held, changes wait for showHeld; ending the hold shows them.
    void hold(bool held);
    bool held() const { return held_; }
    // Hands on the held squares whose cells now differ from those shown.
    void showHeld();

private:
    void showSquare(core::Square square);
    void showMarked(std::uint64_t marked);

    const core::Puzzle& puzzle_;
    std::array<core::Cell, core::squareCount> shown_;
    std::vector<BoardListener*> listeners_;
    std::uint64_t heldSquares_ = 0; // bit Square::index() for each square changed while held
    bool held_ = false;
};

} // namespace game
