#pragma once

#include "core/Puzzle.h"
#include "game/Texts.h"

// The keyboard's cursor on the board, as every front end moves it: the arrow keys step it, and
// the usual table keys take it to the ends of its row or column or to the board's first or last
// square. A key that would take it past the board leaves it where it is.
namespace game {

// In the order of GameKey's first keys.
enum class CursorKey {
    Left,
    Right,
    Up,
    Down,
    RowStart,    // Home
    RowEnd,      // End
    ColumnStart, // Page Up
    ColumnEnd,   // Page Down
    FirstSquare, // Ctrl+Home
    LastSquare,  // Ctrl+End
};

// Where a key takes the cursor, and the end of the board it stays at where that is the square it
// was on.
struct CursorStep {
    core::Square square;
    spoken::BoardEnd end;
};

CursorStep stepCursor(core::Square from, CursorKey key);

} // namespace game
