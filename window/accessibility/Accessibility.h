#pragma once

#include <QString>
#include <functional>

#include "Square.h"

class QWidget;

namespace window {
class BoardView;
class MessageLine;
class UpDown;
} // namespace window

// How a screen reader finds the window and hears what happens in it. The controls only say what
// changed, through the functions below; what a screen reader is told, and when, is decided here.
//
// A screen reader works through every event it is sent, and while it is busy it does not answer
// the keys it is sent either, so it is told first what it can be reading at that moment: the
// focused cell of the board, and what the player's commands made happen; the other squares whose
// names changed, which it keeps copies of, a few at a time after that. All of it costs next to
// nothing while no screen reader listens.
namespace window::accessibility {

// Makes a screen reader find the window's own controls with the roles they play: the main window
// as a window, the board as a table of squares that can be pressed, the mode buttons as radio
// buttons, the up-down as a spin box, the pictures as buttons and the message line as a status
// bar that announces what it shows. Call it before the first window is made; safe to call again.
void install();

// The board view shows the square's cell afresh. A screen reader keeps a copy of each square's
// name, which it reads out when asked where it is or to review the window, and is told of every
// square whose name changed; while the board is paced (a search runs), only of the cursor's
// square, and of the others once the board settles.
void squareRedrawn(BoardView* board, core::Square square);
// The board is paced no longer: what it shows now stays.
void boardSettled(BoardView* board);
// The board's cursor has come to another square, or the board has gained the focus.
void cursorMoved(BoardView* board);
// The player's press on the square changed what stands on it.
void squarePlayed(BoardView* board, core::Square square);
// The message line shows a message, maybe the one it showed already, and wants it heard.
void messageShown(MessageLine* line);

// Words for a screen reader alone, about a command of the window the control is in: what it did
// where the window shows nothing of it, or why it did nothing.
void say(QWidget* control, const QString& words);
// The player asks where the queens stand on the board, or which squares are still free.
void queensAsked(BoardView* board);
void freeSquaresAsked(BoardView* board);
// The up-down's number changed. Of quick changes a screen reader hears the number shown last.
void numberChanged(UpDown* upDown);
// A step of the up-down went past its end, which left the number as it was.
void stepRefused(UpDown* upDown);
// Has a screen reader say the words once, as soon as one listens to the window while it is the
// active window; a screen reader of the desktop starts talking to a program only after the
// program has shown its window, and says the window and its focused control first.
void greetWhenHeard(QWidget* window, std::function<QString()> words);

} // namespace window::accessibility
