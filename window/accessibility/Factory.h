#pragma once

// How a screen reader finds the window's own controls, with the roles they play: the main window
// as a window, the board as a table of squares that can be pressed, the mode buttons as radio
// buttons in the order the screen shows them, the up-down as a spin box, the pictures as buttons
// and the message line as a status bar.
namespace window::accessibility {

// Call it before the first window is made; safe to call again.
void install();

} // namespace window::accessibility
