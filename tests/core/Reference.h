#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <vector>

#include "core/Puzzle.h"

namespace core {

// Readable failure messages: a square as (column,row), a cell as its two fields.
void PrintTo(const Square& square, std::ostream* os);
void PrintTo(const Cell& cell, std::ostream* os);

} // namespace core

// What the board must hold, worked out from coordinates, independent of the puzzle's own code.
namespace reference {

// Queens in the order they were placed, or any set of squares.
using Queens = std::vector<core::Square>;

// The first covering in scan order, five queens. Inline: other files' constants may copy it.
inline const Queens firstCovering{{1, 1}, {3, 2}, {5, 3}, {2, 4}, {4, 5}};

// Whether the square is one of the queens.
bool contains(const Queens& queens, core::Square square);
// Whether the two squares share a row, a column or a diagonal (or are the same square).
bool attacks(core::Square a, core::Square b);

// The lines every square must show for the queens, square by square from the coordinates rather
// than by walking lines. Indexed in scan order.
std::array<std::uint8_t, core::squareCount> expectedLines(const Queens& queens);
// The cell every square must hold: occupied where a queen stands, with the lines above.
std::array<core::Cell, core::squareCount> expectedCells(const Queens& queens);

// The puzzle's stack as it lists it, entries 1..queenCount(), bottom first.
Queens stackOf(const core::Puzzle& puzzle);

} // namespace reference
