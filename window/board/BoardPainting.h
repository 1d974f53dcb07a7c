#pragma once

#include <QImage>
#include <QPoint>

#include "core/Puzzle.h"
#include "game/BoardDrawing.h"

class QPainter;

// The board's drawing rules are the game's (BoardDrawing.h); the window draws by them into its
// own images, at the resolution of the screen it is shown on.
namespace window {

using game::BoardScale;

// Draws the square afresh from its cell into an image of that square alone (Format_RGB32, one
// square side of the board scale of the image's device-pixel ratio on each side), with the queen
// picture prepared for that scale.
void paintSquare(QImage& squareImage, core::Cell cell, core::Square square,
                 const game::Image& queenPicture);

// The queen picture for the given scale, rendered at its size and prepared.
game::Image queenPictureFor(const BoardScale& scale);

// The black frame lying directly around the board, whose top-left corner is given in the
// painter's logical coordinates, for a board drawn at the layout factor (1 where the window is
// drawn at its designed size): two pixels thick at scale 1, and equally thick on all four sides
// at any.
void paintFrame(QPainter& painter, QPoint board, qreal layoutFactor);

} // namespace window
