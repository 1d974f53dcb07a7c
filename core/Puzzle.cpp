#include "core/Puzzle.h"

#include <bit>
#include <cassert>
#include <utility>

namespace core {

namespace {

// How toggleLines walks the four lines through a square, in bit order: from a start square,
// which may lie off the board, eight positions in fixed steps.
struct LineWalk {
    int stepColumn;
    int stepRow;
};
constexpr LineWalk lineWalks[4] = {{+1, 0}, {0, +1}, {+1, -1}, {+1, +1}};

// A position on a line's walk, which unlike a Square may lie off the board.
struct WalkPosition {
    int column;
    int row;
};

constexpr WalkPosition walkStart(int line, Square square) {
    const int column = square.column;
    const int row = square.row;
    const WalkPosition starts[4] = {
        {1, row}, {column, 1}, {column + row - boardSize, boardSize}, {column - row + 1, 1}};
    return starts[line];
}

constexpr std::uint64_t bitOf(int index) {
    return std::uint64_t{1} << index;
}

// For every square, the squares of each of its four lines that toggleLines flips.
constexpr auto lineMasks = [] {
    std::array<std::array<std::uint64_t, 4>, squareCount> masks{};
    for (int index = 0; index < squareCount; ++index) {
        const Square square = Square::atIndex(index);
        for (int line = 0; line < 4; ++line) {
            auto [column, row] = walkStart(line, square);
            for (int position = 0; position < boardSize; ++position) {
                const Square passed{column, row};
                const bool onBoard =
                    column >= 1 && column <= boardSize && row >= 1 && row <= boardSize;
                if (onBoard && passed != square)
                    masks[index][line] |= bitOf(passed.index());
                column += lineWalks[line].stepColumn;
                row += lineWalks[line].stepRow;
            }
        }
    }
    return masks;
}();

constexpr int squaresCrossedFrom(Square square) {
    const auto& masks = lineMasks[square.index()];
    return std::popcount(masks[0] | masks[1] | masks[2] | masks[3]);
}
static_assert(squaresCrossedFrom({1, 1}) == 21, "a queen on (1,1) crosses 21 squares");
static_assert(squaresCrossedFrom({4, 5}) == 27, "a queen on (4,5) crosses 27 squares");

} // namespace

Cell Puzzle::cell(Square square) const {
    assert(square.onBoard());
    const int index = square.index();
    Cell cell;
    cell.occupied = ((occupied_ >> index) & 1) != 0;
    for (int line = 0; line < 4; ++line)
        cell.lines |= static_cast<std::uint8_t>(((lines_[line] >> index) & 1) << line);
    return cell;
}

Square Puzzle::queenStack(int entry) const {
    assert(entry >= 1 && entry <= boardSize);
    return queenStack_[entry];
}

void Puzzle::setRepaintHook(RepaintHook hook) {
    repaint_ = std::move(hook);
}

void Puzzle::clearBoard(int target) {
    assert(target >= 1 && target <= boardSize);
    queenCount_ = 0;
    targetCount_ = target;
    searchState_ = SearchState::Fresh;
    queenStack_.fill(Square{});
    occupied_ = 0;
    lines_.fill(0);
}

void Puzzle::placeQueen(Square square) {
    const int index = square.index();
    assert(!(taken() & bitOf(index)) && queenCount_ < boardSize);
    ++queenCount_;
    occupied_ |= bitOf(index);
    repaint(index);
    toggleLines(square);
    queenStack_[queenCount_] = square;
}

void Puzzle::removeQueen(Square square) {
    const int index = square.index();
    assert((occupied_ & bitOf(index)) && queenCount_ >= 1);
    occupied_ &= ~bitOf(index);
    repaint(index);
    toggleLines(square);
    int entry = queenCount_;
    while (entry > 1 && queenStack_[entry] != square)
        --entry;
    for (; entry < queenCount_; ++entry)
        queenStack_[entry] = queenStack_[entry + 1];
    queenStack_[queenCount_] = Square{};
    --queenCount_;
}

void Puzzle::toggleLines(Square square) {
    const auto& masks = lineMasks[square.index()];
    if (!repaint_) {
        // Nobody watches the squares one by one: flip each line at once.
        for (int line = 0; line < 4; ++line)
            lines_[line] ^= masks[line];
        return;
    }
    for (int line = 0; line < 4; ++line) {
        // A walk that steps upwards meets its squares in falling scan order.
        const bool upwards = lineWalks[line].stepRow < 0;
        for (std::uint64_t rest = masks[line]; rest != 0;) {
            const int index = upwards ? 63 - std::countl_zero(rest) : std::countr_zero(rest);
            rest &= ~bitOf(index);
            lines_[line] ^= bitOf(index);
            repaint(index);
        }
    }
}

bool Puzzle::boardCovered() const {
    return taken() == ~std::uint64_t{0};
}

bool Puzzle::nextFreeSquare(Square& square) const {
    assert(square.column <= boardSize &&
           (square.column == 0 || (square.row >= 1 && square.row <= boardSize)));
    // The first candidate is the square after the given one; column 0 starts the scan at (1,1).
    const int first = square.column == 0 ? 0 : square.index() + 1;
    if (first >= squareCount)
        return false;
    const std::uint64_t free = ~taken() & (~std::uint64_t{0} << first);
    if (free == 0)
        return false;
    square = Square::atIndex(std::countr_zero(free));
    return true;
}

int Puzzle::searchSlice() {
    Square square;
    switch (searchState_) {
    case SearchState::Fresh:
        break;
    case SearchState::Solved:
        // With the covering edited away entirely there is no queen to go on from: start over.
        if (queenCount_ > 0)
            square = topQueen();
        break;
    case SearchState::Exhausted:
        return 0;
    case SearchState::Paused:
        square = resumeSquare_;
        break;
    }
    for (int pass = 1;; ++pass) {
        if (pass > stepsPerSlice) {
            resumeSquare_ = square;
            searchState_ = SearchState::Paused;
            return stepsPerSlice;
        }
        // On an unedited run the top queen is the one on the square; after hand edits it is the
        // only queen the stack can vouch for.
        if (queenCount_ >= targetCount_) {
            square = topQueen();
            removeQueen(square);
        }
        if (nextFreeSquare(square)) {
            placeQueen(square);
            if (boardCovered()) {
                searchState_ = SearchState::Solved;
                return pass;
            }
        } else if (queenCount_ == 0) {
            searchState_ = SearchState::Exhausted;
            return pass;
        } else {
            square = topQueen();
            removeQueen(square);
        }
    }
}

Puzzle::SquareSet Puzzle::taken() const {
    return occupied_ | lines_[0] | lines_[1] | lines_[2] | lines_[3];
}

void Puzzle::repaint(int index) const {
    if (repaint_)
        repaint_(Square::atIndex(index));
}

} // namespace core
