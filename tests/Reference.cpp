/*
 * Computes the expected board from queen coordinates, so that tests have something to compare a
 * puzzle with. expectedCells joins contains with the masks from expectedLines, both addressed by
 * the scan-order index that squareAt and indexOf convert to and from; stackOf instead reads the
 * queens back from a puzzle. The PrintTo overloads sit in the namespace of their types so that
 * GoogleTest finds them by argument-dependent lookup.
 */
#include "Reference.h"

#include <algorithm>

namespace queens {

void PrintTo(const QueenPos& square, std::ostream* os) {
    *os << '(' << int{square.column} << ',' << int{square.row} << ')';
}

void PrintTo(const Cell& cell, std::ostream* os) {
    *os << "{occupied " << int{cell.occupied} << ", lines " << int{cell.lines} << '}';
}

} // namespace queens

namespace reference {

using queens::Cell;
using queens::QueenPos;

QueenPos squareAt(int index) {
    // Index 10 gives column 10 % 8 + 1 = 3 and row 10 / 8 + 1 = 2; indexOf turns (3,2) back into
    // 10.
    return {static_cast<std::uint8_t>(index % queens::boardSize + 1),
            static_cast<std::uint8_t>(index / queens::boardSize + 1)};
}

int indexOf(QueenPos square) {
    return (square.row - 1) * queens::boardSize + square.column - 1;
}

bool contains(const Queens& queens, QueenPos square) {
    return std::find(queens.begin(), queens.end(), square) != queens.end();
}

bool attacks(QueenPos a, QueenPos b) {
    return a.row == b.row || a.column == b.column || a.column + a.row == b.column + b.row ||
           a.column - a.row == b.column - b.row;
}

std::array<std::uint8_t, squareCount> expectedLines(const Queens& queens) {
    std::array<std::uint8_t, squareCount> lines{};
    for (int index = 0; index < squareCount; ++index) {
        const QueenPos square = squareAt(index);
        for (const QueenPos queen : queens) {
            // A queen would match itself on all four tests below, but its own square shows other
            // queens' lines alone.
            if (queen == square)
                continue;
            if (queen.row == square.row)
                lines[index] |= queens::lineRow;
            if (queen.column == square.column)
                lines[index] |= queens::lineColumn;
            if (queen.column + queen.row == square.column + square.row)
                lines[index] |= queens::lineRising;
            if (queen.column - queen.row == square.column - square.row)
                lines[index] |= queens::lineFalling;
        }
    }
    return lines;
}

std::array<Cell, squareCount> expectedCells(const Queens& queens) {
    const auto lines = expectedLines(queens);
    std::array<Cell, squareCount> cells;
    for (int index = 0; index < squareCount; ++index)
        cells[index] = {static_cast<std::uint8_t>(contains(queens, squareAt(index))), lines[index]};
    return cells;
}

Queens stackOf(const queens::Puzzle& puzzle) {
    Queens stack;
    for (std::uint8_t entry = 1; entry <= puzzle.queenCount(); ++entry)
        stack.push_back(puzzle.queenStack(entry));
    return stack;
}

} // namespace reference
