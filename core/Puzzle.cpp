#include "Puzzle.h"

#include <bit>
#include <cassert>
#include <utility>

namespace queens {

namespace {

constexpr int squareCount = boardSize * boardSize;
constexpr std::uint64_t allSquares = ~std::uint64_t{0};

// The squares that ToggleLines flips for a queen on one square, in the order it flips them:
// direction by direction in bit order, each direction walked from its fixed start square.
struct LineWalk {
    std::uint8_t count = 0;
    std::array<std::uint8_t, 27> square{};
    std::array<std::uint8_t, 27> bit{};
};

constexpr LineWalk makeLineWalk(int column, int row) {
    struct Direction {
        std::uint8_t bit;
        int startColumn, startRow, stepColumn, stepRow;
    };
    const Direction directions[] = {
        {lineRow, 1, row, +1, 0},
        {lineColumn, column, 1, 0, +1},
        {lineRising, column + row - boardSize, boardSize, +1, -1},
        {lineFalling, column - row + 1, 1, +1, +1},
    };
    LineWalk walk;
    for (const Direction& d : directions) {
        int c = d.startColumn;
        int r = d.startRow;
        for (int position = 0; position < boardSize;
             ++position, c += d.stepColumn, r += d.stepRow) {
            const bool onBoard = c >= 1 && c <= boardSize && r >= 1 && r <= boardSize;
            if (onBoard && !(c == column && r == row)) {
                walk.square[walk.count] = static_cast<std::uint8_t>((r - 1) * boardSize + c - 1);
                walk.bit[walk.count] = d.bit;
                ++walk.count;
            }
        }
    }
    return walk;
}

constexpr auto lineWalks = [] {
    std::array<LineWalk, squareCount> walks{};
    for (int square = 0; square < squareCount; ++square)
        walks[square] = makeLineWalk(square % boardSize + 1, square / boardSize + 1);
    return walks;
}();

static_assert(lineWalks[0].count == 21, "a corner queen crosses 21 squares");
static_assert(lineWalks[4 * boardSize + 3].count == 27, "a queen on (4,5) crosses 27 squares");

} // namespace

Puzzle::Puzzle() = default;

const Cell& Puzzle::board(std::uint8_t column, std::uint8_t row) const {
    assert(column >= 1 && column <= boardSize && row >= 1 && row <= boardSize);
    return cells_[squareIndex(column, row)];
}

QueenPos Puzzle::queenStack(std::uint8_t entry) const {
    assert(entry >= 1 && entry <= boardSize);
    return queenStack_[entry];
}

void Puzzle::setRepaintHook(RepaintHook hook) {
    repaint_ = std::move(hook);
}

void Puzzle::ClearBoard(std::uint8_t target) {
    assert(target >= 1 && target <= boardSize);
    queenCount_ = 0;
    targetCount_ = target;
    searchState_ = SearchState::Fresh;
    queenStack_.fill(QueenPos{});
    cells_.fill(Cell{});
    taken_ = 0;
}

void Puzzle::PlaceQueen(std::uint8_t column, std::uint8_t row) {
    const int square = squareIndex(column, row);
    assert(cells_[square] == Cell{} && queenCount_ < boardSize);
    ++queenCount_;
    setOccupied(square, 1);
    ToggleLines(column, row);
    queenStack_[queenCount_] = QueenPos{column, row};
}

void Puzzle::RemoveQueen(std::uint8_t column, std::uint8_t row) {
    const int square = squareIndex(column, row);
    assert(cells_[square].occupied == 1 && queenCount_ >= 1);
    setOccupied(square, 0);
    ToggleLines(column, row);
    int entry = queenCount_;
    while (entry > 1 && !(queenStack_[entry] == QueenPos{column, row}))
        --entry;
    for (; entry < queenCount_; ++entry)
        queenStack_[entry] = queenStack_[entry + 1];
    queenStack_[queenCount_] = QueenPos{};
    --queenCount_;
}

void Puzzle::ToggleLines(std::uint8_t column, std::uint8_t row) {
    const LineWalk& walk = lineWalks[squareIndex(column, row)];
    for (int i = 0; i < walk.count; ++i) {
        const int square = walk.square[i];
        cells_[square].lines ^= walk.bit[i];
        updateTaken(square);
        repaint(square);
    }
}

bool Puzzle::BoardCovered() const {
    return taken_ == allSquares;
}

bool Puzzle::NextFreeCell(std::uint8_t& column, std::uint8_t& row) const {
    assert(column <= boardSize && (column == 0 || (row >= 1 && row <= boardSize)));
    // The first candidate is the square after (column, row); column 0 starts the scan at (1,1).
    const int first = column == 0 ? 0 : squareIndex(column, row) + 1;
    if (first >= squareCount)
        return false;
    const std::uint64_t free = ~taken_ & (allSquares << first);
    if (free == 0)
        return false;
    const int square = std::countr_zero(free);
    column = static_cast<std::uint8_t>(square % boardSize + 1);
    row = static_cast<std::uint8_t>(square / boardSize + 1);
    return true;
}

int Puzzle::SearchSlice() {
    QueenPos p;
    switch (searchState_) {
    case SearchState::Fresh:
        break;
    case SearchState::Solved:
        // With the covering edited away entirely there is no queen to go on from: start over.
        if (queenCount_ > 0)
            p = topQueen();
        break;
    case SearchState::Exhausted:
        return 0;
    case SearchState::Paused:
        p = resumePos_;
        break;
    }
    for (int pass = 1;; ++pass) {
        if (pass > stepsPerSlice) {
            resumePos_ = p;
            searchState_ = SearchState::Paused;
            return stepsPerSlice;
        }
        // On an unedited run the top queen is the one at p; after hand edits it is the only
        // queen the stack can vouch for.
        if (queenCount_ >= targetCount_) {
            p = topQueen();
            RemoveQueen(p.column, p.row);
        }
        if (NextFreeCell(p.column, p.row)) {
            PlaceQueen(p.column, p.row);
            if (BoardCovered()) {
                searchState_ = SearchState::Solved;
                return pass;
            }
        } else if (queenCount_ == 0) {
            searchState_ = SearchState::Exhausted;
            return pass;
        } else {
            p = topQueen();
            RemoveQueen(p.column, p.row);
        }
    }
}

void Puzzle::setOccupied(int square, std::uint8_t occupied) {
    cells_[square].occupied = occupied;
    updateTaken(square);
    repaint(square);
}

void Puzzle::updateTaken(int square) {
    const std::uint64_t bit = std::uint64_t{1} << square;
    const Cell& cell = cells_[square];
    taken_ = (cell.occupied | cell.lines) != 0 ? taken_ | bit : taken_ & ~bit;
}

void Puzzle::repaint(int square) const {
    if (repaint_)
        repaint_(static_cast<std::uint8_t>(square % boardSize + 1),
                 static_cast<std::uint8_t>(square / boardSize + 1));
}

} // namespace queens
