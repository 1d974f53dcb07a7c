#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <vector>

#include "Puzzle.h"

namespace queens {

// Readable failure messages: a square as (column,row), a cell as its two fields.
void PrintTo(const QueenPos& square, std::ostream* os);
void PrintTo(const Cell& cell, std::ostream* os);

} // namespace queens

// What the board must hold, worked out from coordinates, independent of the puzzle's own code.
namespace reference {

// Queens in the order they were placed, or any set of squares.
using Queens = std::vector<queens::QueenPos>;

// Squares are indexed in scan order: row by row from the top, each row from the left.
constexpr int squareCount = queens::boardSize * queens::boardSize;
// The (0,0) that stands for "no square".
inline constexpr queens::QueenPos noSquare{};
// The first covering in scan order, five queens. Inline: other files' constants may copy it.
inline const Queens firstCovering{{1, 1}, {3, 2}, {5, 3}, {2, 4}, {4, 5}};

// The square with the given scan-order index (0..63).
queens::QueenPos squareAt(int index);
// The scan-order index (0..63) of a square.
int indexOf(queens::QueenPos square);
// Whether the square is one of the queens.
bool contains(const Queens& queens, queens::QueenPos square);
// Whether the two squares share a row, a column or a diagonal (or are the same square).
bool attacks(queens::QueenPos a, queens::QueenPos b);

// The lines every square must show for the queens, square by square from the coordinates rather
// than by walking lines. Indexed in scan order.
std::array<std::uint8_t, squareCount> expectedLines(const Queens& queens);
// The cell every square must hold: occupied where a queen stands, with the lines above.
std::array<queens::Cell, squareCount> expectedCells(const Queens& queens);

// The puzzle's stack as it lists it, entries 1..queenCount(), bottom first.
Queens stackOf(const queens::Puzzle& puzzle);

} // namespace reference
