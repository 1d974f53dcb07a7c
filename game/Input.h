#pragma once

#include <optional>

#include "game/Cursor.h"

// The player's presses as every front end reads them: the game's keys, which each front end maps
// its toolkit's keys to and Game::pressKey acts on, and which held keys make a press of a key or
// a mouse button something other than the player's plain command on the board.
namespace game {

enum class GameKey {
    // The board's cursor, as CursorKey.
    Left,
    Right,
    Up,
    Down,
    RowStart,
    RowEnd,
    ColumnStart,
    ColumnEnd,
    FirstSquare,
    LastSquare,
    Play,           // Space or Enter: plays the cursor's square, as a click does
    AskQueens,      // K
    AskFreeSquares, // V
    NoMove,         // Delete or Escape, which play nothing: a screen reader is told how to play
    // The number asked for.
    NumberUp,
    NumberDown,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
};

// The cursor's key a game key is, where it is one.
constexpr std::optional<CursorKey> cursorKey(GameKey key) {
    if (key > GameKey::LastSquare)
        return std::nullopt;
    return static_cast<CursorKey>(static_cast<int>(key) - static_cast<int>(GameKey::Left));
}

// The digit a game key types, where it is one.
constexpr std::optional<int> digit(GameKey key) {
    if (key < GameKey::Digit0)
        return std::nullopt;
    return static_cast<int>(key) - static_cast<int>(GameKey::Digit0);
}

// Whether a key held down acts again at each of its repeats: the cursor's moves and the number's
// steps do; a play, a question or a digit acts once.
constexpr bool repeats(GameKey key) {
    return cursorKey(key) || key == GameKey::NumberUp || key == GameKey::NumberDown;
}

// The keys held with a press. The names are the browser's, so that the page hands its events
// over as they are.
struct Modifiers {
    bool shiftKey = false;
    bool ctrlKey = false;
    bool altKey = false;
    bool metaKey = false; // the system's own key (Windows, Command, Super)
};

// A press is the player's plain command only with none of them held: with Shift, Ctrl or Alt the
// player asks the toolkit or the browser for something else, with Meta the desktop.
constexpr bool plainPress(Modifiers held) {
    return !held.shiftKey && !held.ctrlKey && !held.altKey && !held.metaKey;
}

// Ctrl alone, with which Home and End take the board's cursor to its corners, as in a table.
constexpr bool controlAlone(Modifiers held) {
    return held.ctrlKey && !held.shiftKey && !held.altKey && !held.metaKey;
}

} // namespace game
