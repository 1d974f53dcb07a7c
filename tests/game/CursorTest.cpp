/*
 * Checks two rules of game input against tables of cases: where a key takes the cursor on the
 * board, and which held keys still leave a plain press or Ctrl alone. Each test walks its own
 * local table and labels a failure with the case's input. The cases pass nothing on to one
 * another, so rows can be added or reordered freely.
 */
#include <gtest/gtest.h>

#include "game/Cursor.h"
#include "game/Input.h"

namespace {

using core::Square;
using game::CursorKey;
using game::stepCursor;
using game::spoken::BoardEnd;

TEST(CursorTest, KeysMoveTheCursorOrLeaveItAtAnEndOfTheBoard) {
    // The end is the one lying in the key's direction, reached or not: Left from column 4 gives
    // column 3 and still FirstColumn. Only an unchanged square, as with Left from column 1, tells
    // that the cursor was stopped.
    const struct {
        Square from;
        CursorKey key;
        Square to;
        BoardEnd end;
    } cases[] = {
        {{4, 5}, CursorKey::Left, {3, 5}, BoardEnd::FirstColumn},
        {{1, 5}, CursorKey::Left, {1, 5}, BoardEnd::FirstColumn},
        {{4, 5}, CursorKey::Right, {5, 5}, BoardEnd::LastColumn},
        {{8, 5}, CursorKey::Right, {8, 5}, BoardEnd::LastColumn},
        {{4, 1}, CursorKey::Up, {4, 1}, BoardEnd::FirstRow},
        {{4, 7}, CursorKey::Down, {4, 8}, BoardEnd::LastRow},
        {{4, 5}, CursorKey::RowStart, {1, 5}, BoardEnd::FirstColumn},
        {{4, 5}, CursorKey::RowEnd, {8, 5}, BoardEnd::LastColumn},
        {{4, 5}, CursorKey::ColumnStart, {4, 1}, BoardEnd::FirstRow},
        {{4, 8}, CursorKey::ColumnEnd, {4, 8}, BoardEnd::LastRow},
        {{4, 5}, CursorKey::FirstSquare, {1, 1}, BoardEnd::FirstSquare},
        {{8, 8}, CursorKey::LastSquare, {8, 8}, BoardEnd::LastSquare},
    };
    for (const auto& [from, key, to, end] : cases) {
        const game::CursorStep step = stepCursor(from, key);
        EXPECT_EQ(step.square, to) << from.column << "," << from.row << " key " << int(key);
        EXPECT_EQ(step.end, end) << from.column << "," << from.row << " key " << int(key);
    }
}

// Every front end reads a press by this rule: any held key makes it no plain press, and Ctrl alone
// is the one that takes the cursor to a corner.
TEST(InputTest, APressIsPlainOnlyWithNoKeyHeld) {
    // Both answers may be false, as for Shift alone or Ctrl with Meta. Designators must keep the
    // order in which Modifiers declares its members, so Shift stands before Ctrl.
    const struct {
        game::Modifiers held;
        bool plain;
        bool controlAlone;
    } cases[] = {
        {{}, true, false},
        {{.shiftKey = true}, false, false},
        {{.ctrlKey = true}, false, true},
        {{.altKey = true}, false, false},
        {{.metaKey = true}, false, false},
        {{.ctrlKey = true, .metaKey = true}, false, false},
        {{.shiftKey = true, .ctrlKey = true}, false, false},
    };
    for (const auto& [held, plain, controlAlone] : cases) {
        // The flags run together in the order Shift, Ctrl, Alt, Meta, which identifies the failing
        // row.
        SCOPED_TRACE(testing::Message()
                     << held.shiftKey << held.ctrlKey << held.altKey << held.metaKey);
        EXPECT_EQ(game::plainPress(held), plain);
        EXPECT_EQ(game::controlAlone(held), controlAlone);
    }
}

} // namespace
