#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "core/Square.h"

// The puzzle: an 8 x 8 board with its queens, the per-square record of the queen lines crossing
// each square, the operations that change it and the covering search that runs over it in slices.
//
// The puzzle knows nothing of any window: it reports every square it changes, at the moment it
// changes it, through the repaint hook; with no hook set the reports go nowhere.
namespace core {

// The line bits of Cell::lines, always handled in this order.
enum LineBit : std::uint8_t {
    lineRow = 1,     // shares its row with a queen
    lineColumn = 2,  // shares its column with a queen
    lineRising = 4,  // shares the diagonal of constant column + row
    lineFalling = 8, // shares the diagonal of constant column - row
};

struct Cell {
    bool occupied = false;  // a queen stands on the square
    std::uint8_t lines = 0; // LineBit set: the lines through the square on which a queen stands
    friend bool operator==(const Cell&, const Cell&) = default;
};

enum class SearchState : std::uint8_t {
    Fresh = 0,     // no search since the last clear
    Solved = 1,    // the board shows a covering; its queens are on the stack
    Exhausted = 2, // no (further) covering exists; the search left the board empty
    Paused = 3,    // the slice ran out of steps; resumeSquare() is where it goes on
};

// Called once for every square that changes, right after the change.
using RepaintHook = std::function<void(Square)>;

// One puzzle's whole state. The program keeps exactly one; tests make their own.
//
// The board is kept as bit sets of 64 squares, one for the occupied squares and one for each
// line bit, rather than as 64 cells: boardCovered, nextFreeSquare and toggleLines then take a few
// word operations instead of a walk over the squares, which is where the search spends its time
// when no window is painting. cell() answers the cell of a square from them.
class Puzzle {
public:
    // Precondition: the square is on the board.
    Cell cell(Square square) const;
    // Entry 1..8 of the stack of queens, in placement order; entries above queenCount() are no
    // square.
    Square queenStack(int entry) const;
    int queenCount() const { return queenCount_; }
    int targetCount() const { return targetCount_; }
    SearchState searchState() const { return searchState_; }
    Square resumeSquare() const { return resumeSquare_; }

    void setRepaintHook(RepaintHook hook);

    // Empties the board and the stack, takes target (1..8) as the search's queen budget and makes
    // the search Fresh. Reports no squares: the caller repaints the whole board.
    void clearBoard(int target);

    // Precondition: the square is free (no queen, no line through it).
    void placeQueen(Square square);

    // Precondition: a queen stands on the square. Its own stack entry is taken out and the
    // entries above it move down one, so the stack keeps listing exactly the queens on the board.
    void removeQueen(Square square);

    // Flips the line bit of every other square on the four lines through the square, direction by
    // direction in bit order, each line walked from its end at the top or, for the rising
    // diagonal, at the bottom; each square is reported as it flips. Its own inverse.
    void toggleLines(Square square);

    // True when no square is free.
    bool boardCovered() const;

    // Moves the square to the first free square after it in scan order and answers true; answers
    // false and leaves it alone when there is none. A column of 0 means "before (1,1)", whatever
    // the row.
    // Precondition: column <= 8, and 1 <= row <= 8 unless column is 0.
    bool nextFreeSquare(Square& square) const;

    // One slice of the depth-first covering search: at most 99 steps. Ends Solved, Exhausted or
    // Paused; in state Exhausted it does nothing. Answers the number of steps it took.
    // Hand edits of the board between slices are allowed: the search only ever removes the queen
    // on top of the stack, so it stays within the board and the stack whatever they did.
    int searchSlice();

    static constexpr int stepsPerSlice = 99;

private:
    using SquareSet = std::uint64_t; // bit Square::index() for each square

    SquareSet taken() const;
    void repaint(int index) const;
    Square topQueen() const { return queenStack_[queenCount_]; }

    SquareSet occupied_ = 0;
    std::array<SquareSet, 4> lines_{};               // one set for each line bit, in bit order
    std::array<Square, boardSize + 1> queenStack_{}; // entry 0 unused
    int queenCount_ = 0;
    int targetCount_ = 1;
    SearchState searchState_ = SearchState::Fresh;
    Square resumeSquare_{};
    RepaintHook repaint_;
};

} // namespace core
