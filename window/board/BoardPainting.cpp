/*
 * Joins the game's drawing rules to Qt: squares are drawn straight into an image's pixels, the
 * frame through a painter. Sizes come from a BoardScale in device pixels, which keeps squares,
 * queen and frame matching.
 */
#include "window/board/BoardPainting.h"

#include <QPainter>

#include "window/DevicePixels.h"
#include "window/controls/FocusFrame.h"
#include "window/controls/Pictures.h"

namespace window {

void paintSquare(QImage& squareImage, core::Cell cell, core::Square square,
                 const game::Image& queenPicture) {
    Q_ASSERT(squareImage.format() == QImage::Format_RGB32);
    // The image's ratio already includes the layout factor, as BoardView sets it.
    game::drawSquare(pixelsOf(squareImage), BoardScale(squareImage.devicePixelRatio()), cell,
                     square, queenPicture.view());
}

game::Image queenPictureFor(const BoardScale& scale) {
    const QImage rendered =
        renderedPicture(queenPictureFile, QSize(scale.queenSide, scale.queenSide));
    return rendered.isNull() ? game::Image() : game::preparedQueenPicture(pixelsOf(rendered));
}

void paintFrame(QPainter& painter, QPoint board, qreal layoutFactor) {
    const DevicePixelPainting inDevicePixels(painter);
    const BoardScale scale(inDevicePixels.ratio() * layoutFactor);
    // The factor shrinks the board, not its place: at ratio 2 and factor 0.5, x = 10 becomes 20,
    // while the scale is 1.
    const QRect boardOnScreen(QPoint(devicePixels(board.x(), inDevicePixels.ratio()),
                                     devicePixels(board.y(), inDevicePixels.ratio())),
                              QSize(scale.board(), scale.board()));
    const int frame = scale.frame;
    // The frame is filled inwards, so the rectangle is first widened by its thickness to spare the
    // squares.
    paintFocusFrame(painter, boardOnScreen.adjusted(-frame, -frame, frame, frame), frame,
                    QColor::fromRgb(game::frameColour));
}

} // namespace window
