/*
 * Works out the square a cursor key leads to, kept within the board, and pairs it with the board's
 * end in that key's direction.
 */
#include "game/Cursor.h"

#include <algorithm>

namespace game {

namespace {

// Column 1 stepped by -1 gives 0, which is clamped back to 1, so a step past the edge yields the
// coordinate it began with.
int stepped(int coordinate, int step) {
    return std::clamp(coordinate + step, 1, core::boardSize);
}

} // namespace

// The end is filled in even when the cursor moves; it counts only where the returned square equals
// from, which Game::pressKey compares before saying it.
CursorStep stepCursor(core::Square from, CursorKey key) {
    using spoken::BoardEnd;
    constexpr int last = core::boardSize;
    switch (key) {
    case CursorKey::Left:
        return {{stepped(from.column, -1), from.row}, BoardEnd::FirstColumn};
    case CursorKey::Right:
        return {{stepped(from.column, 1), from.row}, BoardEnd::LastColumn};
    case CursorKey::Up:
        return {{from.column, stepped(from.row, -1)}, BoardEnd::FirstRow};
    case CursorKey::Down:
        return {{from.column, stepped(from.row, 1)}, BoardEnd::LastRow};
    case CursorKey::RowStart:
        return {{1, from.row}, BoardEnd::FirstColumn};
    case CursorKey::RowEnd:
        return {{last, from.row}, BoardEnd::LastColumn};
    case CursorKey::ColumnStart:
        return {{from.column, 1}, BoardEnd::FirstRow};
    case CursorKey::ColumnEnd:
        return {{from.column, last}, BoardEnd::LastRow};
    case CursorKey::FirstSquare:
        return {{1, 1}, BoardEnd::FirstSquare};
    case CursorKey::LastSquare:
        return {{last, last}, BoardEnd::LastSquare};
    }
    // Every enumerator has returned above; any other value leaves the cursor in place.
    return {from, BoardEnd::FirstSquare};
}

} // namespace game
