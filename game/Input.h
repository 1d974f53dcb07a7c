#pragma once

// The player's presses as every front end reads them: which held keys make a press of a key or a
// mouse button something other than the player's plain command on the board.
namespace game {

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
