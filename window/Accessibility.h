#pragma once

namespace window {

// Makes a screen reader find the window's own controls with the roles they play: the main window
// as a window, the board as a table of squares, the mode buttons as radio buttons, the up-down as a
// spin box, the pictures as buttons and the message line as a status bar. Safe to call more than
// once.
void installAccessibleInterfaces();

} // namespace window
