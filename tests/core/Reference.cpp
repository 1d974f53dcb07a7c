/*
 * Computes what a board must hold from queen coordinates, for comparison with core::Puzzle.
 * expectedLines compares every square with every queen, and expectedCells adds from contains
 * whether a queen stands there; both results are indexed like Square::atIndex. stackOf goes the
 * other way and reads the queens out of a puzzle.
 */
#include "Reference.h"

#include <algorithm>

namespace core {

// Lives in the namespace of Square, where GoogleTest finds it by argument-dependent lookup.
void PrintTo(const Square& square, std::ostream* os) {
    *os << '(' << square.column << ',' << square.row << ')';
}

void PrintTo(const Cell& cell, std::ostream* os) {
    *os << "{occupied " << cell.occupied << ", lines " << int{cell.lines} << '}';
}

} // namespace core

namespace reference {

using core::Cell;
using core::Square;
using core::squareCount;

bool contains(const Queens& queens, Square square) {
    return std::find(queens.begin(), queens.end(), square) != queens.end();
}

bool attacks(Square a, Square b) {
    // Column plus row is constant along a rising diagonal, column minus row along a falling one:
    // (1,8) and (4,5) both add up to 9.
    return a.row == b.row || a.column == b.column || a.column + a.row == b.column + b.row ||
           a.column - a.row == b.column - b.row;
}

std::array<std::uint8_t, squareCount> expectedLines(const Queens& queens) {
    std::array<std::uint8_t, squareCount> lines{};
    for (int index = 0; index < squareCount; ++index) {
        const Square square = Square::atIndex(index);
        for (const Square queen : queens) {
            // Without this, a queen would mark its own square with all four lines.
            if (queen == square)
                continue;
            if (queen.row == square.row)
                lines[index] |= core::lineRow;
            if (queen.column == square.column)
                lines[index] |= core::lineColumn;
            if (queen.column + queen.row == square.column + square.row)
                lines[index] |= core::lineRising;
            if (queen.column - queen.row == square.column - square.row)
                lines[index] |= core::lineFalling;
        }
    }
    return lines;
}

std::array<Cell, squareCount> expectedCells(const Queens& queens) {
    const auto lines = expectedLines(queens);
    std::array<Cell, squareCount> cells;
    for (int index = 0; index < squareCount; ++index)
        cells[index] = {contains(queens, Square::atIndex(index)), lines[index]};
    return cells;
}

Queens stackOf(const core::Puzzle& puzzle) {
    Queens stack;
    // Entries count from 1, so an empty stack gives an empty list.
    for (int entry = 1; entry <= puzzle.queenCount(); ++entry)
        stack.push_back(puzzle.queenStack(entry));
    return stack;
}

} // namespace reference
