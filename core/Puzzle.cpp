#include "Puzzle.h"

#include <bit>
#include <cassert>
#include <utility>

namespace queens {

namespace {

constexpr int squareCount = boardSize * boardSize;

// How ToggleLines walks the four lines through (column, row), in bit order: from a start square,
// which may lie off the board, eight positions in fixed steps.
struct LineWalk {
    int stepColumn;
    int stepRow;
};
constexpr LineWalk lineWalks[4] = {{+1, 0}, {0, +1}, {+1, -1}, {+1, +1}};

struct Square {
    int column;
    int row;
};

constexpr Square walkStart(int line, int column, int row) {
    const Square starts[4] = {
        {1, row}, {column, 1}, {column + row - boardSize, boardSize}, {column - row + 1, 1}};
    return starts[line];
}

// For every square, the squares of each of its four lines that ToggleLines flips.
constexpr auto lineMasks = [] {
    std::array<std::array<std::uint64_t, 4>, squareCount> masks{};
    for (int square = 0; square < squareCount; ++square) {
        const int column = square % boardSize + 1;
        const int row = square / boardSize + 1;
        for (int line = 0; line < 4; ++line) {
            auto [c, r] = walkStart(line, column, row);
            for (int position = 0; position < boardSize; ++position) {
                const bool onBoard = c >= 1 && c <= boardSize && r >= 1 && r <= boardSize;
                if (onBoard && !(c == column && r == row))
                    masks[square][line] |= std::uint64_t{1} << ((r - 1) * boardSize + c - 1);
                c += lineWalks[line].stepColumn;
                r += lineWalks[line].stepRow;
            }
        }
    }
    return masks;
}();

constexpr int squaresCrossedFrom(int square) {
    const auto& masks = lineMasks[square];
    return std::popcount(masks[0] | masks[1] | masks[2] | masks[3]);
}
static_assert(squaresCrossedFrom(0) == 21, "a queen on (1,1) crosses 21 squares");
static_assert(squaresCrossedFrom(4 * boardSize + 3) == 27, "a queen on (4,5) crosses 27 squares");

constexpr std::uint64_t bitOf(int square) {
    return std::uint64_t{1} << square;
}

} // namespace

Cell Puzzle::board(std::uint8_t column, std::uint8_t row) const {
    assert(column >= 1 && column <= boardSize && row >= 1 && row <= boardSize);
    const int square = squareIndex(column, row);
    Cell cell;
    cell.occupied = static_cast<std::uint8_t>((occupied_ >> square) & 1);
    for (int line = 0; line < 4; ++line)
        cell.lines |= static_cast<std::uint8_t>(((lines_[line] >> square) & 1) << line);
    return cell;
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
    occupied_ = 0;
    lines_.fill(0);
}

void Puzzle::PlaceQueen(std::uint8_t column, std::uint8_t row) {
    const int square = squareIndex(column, row);
    assert(!(taken() & bitOf(square)) && queenCount_ < boardSize);
    ++queenCount_;
    occupied_ |= bitOf(square);
    repaint(square);
    ToggleLines(column, row);
    queenStack_[queenCount_] = QueenPos{column, row};
}

void Puzzle::RemoveQueen(std::uint8_t column, std::uint8_t row) {
    const int square = squareIndex(column, row);
    assert((occupied_ & bitOf(square)) && queenCount_ >= 1);
    occupied_ &= ~bitOf(square);
    repaint(square);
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
    const auto& masks = lineMasks[squareIndex(column, row)];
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
            const int square = upwards ? 63 - std::countl_zero(rest) : std::countr_zero(rest);
            rest &= ~bitOf(square);
            lines_[line] ^= bitOf(square);
            repaint(square);
        }
    }
}

bool Puzzle::BoardCovered() const {
    return taken() == ~std::uint64_t{0};
}

bool Puzzle::NextFreeCell(std::uint8_t& column, std::uint8_t& row) const {
    assert(column <= boardSize && (column == 0 || (row >= 1 && row <= boardSize)));
    // The first candidate is the square after (column, row); column 0 starts the scan at (1,1).
    const int first = column == 0 ? 0 : squareIndex(column, row) + 1;
    if (first >= squareCount)
        return false;
    const std::uint64_t free = ~taken() & (~std::uint64_t{0} << first);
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

Puzzle::SquareSet Puzzle::taken() const {
    return occupied_ | lines_[0] | lines_[1] | lines_[2] | lines_[3];
}

void Puzzle::repaint(int square) const {
    if (repaint_)
        repaint_(static_cast<std::uint8_t>(square % boardSize + 1),
                 static_cast<std::uint8_t>(square / boardSize + 1));
}

} // namespace queens
