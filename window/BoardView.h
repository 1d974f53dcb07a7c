#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <optional>

#include "Puzzle.h"

namespace window {

// The board on the screen, and the player's way of pointing at its squares.
//
// The view keeps its own image of the board and a record of the cell each square of that image
// shows. The puzzle changes squares far more often than a screen can show them (a search slice
// flips thousands), so a change only marks its square; at the next paint every marked square
// whose cell differs from what it shows is drawn afresh, once, and the exposed part of the image
// goes to the screen. A change thus reaches the screen at the next event pass, whatever else
// changed before it, or while a search runs at the screen's next frame; a screen reader reading
// the square hears of it at the same moment. The image has the screen's own resolution; on a
// screen of another scale every square is drawn afresh at that scale.
//
// Where the window is drawn smaller than designed, the board is drawn at the window's layout
// factor: the image then has the device pixels of the smaller board, and the view measures every
// point the player points at in them.
//
// The keyboard reaches the board by Tab only. While it has the focus, a cursor marks one square:
// the arrow keys move it, Home and End go to the ends of its row, and Space or Enter acts on its
// square as a click does. The cursor is drawn over the image, never into it.
class BoardView : public QWidget {
    Q_OBJECT

public:
    explicit BoardView(QWidget* parent = nullptr);

    // The puzzle whose board the view shows; it must outlive the view or be replaced first.
    // Marks every square.
    void showPuzzle(const core::Puzzle* puzzle);
    const core::Puzzle* puzzle() const { return puzzle_; }

    // The square the keyboard cursor is on, also while it is not shown.
    core::Square cursor() const { return cursor_; }

    // The factor the board is drawn at, 1 at its designed size. Marks every square.
    void setLayoutFactor(qreal factor);
    qreal layoutFactor() const { return layoutFactor_; }
    // The board's size at the layout factor on the view's screen: it holds the whole image.
    QSize sizeHint() const override;

    // The square's rectangle in the view.
    QRect squareArea(core::Square square) const;
    // The square under a point of the view; none outside the board.
    std::optional<core::Square> squareAt(QPoint point) const;

    // The square's cell may have changed.
    void markSquare(core::Square square);
    // Every square's cell may have changed, as after the board is cleared.
    void markAllSquares();

    // Acts on the square as the player's click does, and lets a screen reader say what the
    // press changed on it.
    void pressSquare(core::Square square);

    // While paced, as during a search, the board goes to the screen at most once per frame of
    // the screen instead of at every event pass: a search changes the board hundreds of times
    // between two frames, and drawing each of those boards would only be thrown away. Ending
    // the pacing shows the board as it is at the next event pass.
    void setFramePaced(bool paced);

signals:
    // A plain press of the left button alone on a square, Space or Enter alone on the cursor's
    // square, or a screen reader's press: the second press of a double click, a press with
    // Shift, Ctrl or Alt held or with another button down, and a key held down are none.
    void squareClicked(core::Square square);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void requestRepaint();
    void fitScreenScale(qreal drawingRatio);
    void drawMarkedSquares();
    void moveCursor(core::Square square);

    const core::Puzzle* puzzle_ = nullptr;
    QImage image_;
    QImage queenPicture_;
    // Scan order; empty where the image shows no cell yet.
    std::array<std::optional<core::Cell>, core::squareCount> shownCells_;
    std::uint64_t markedSquares_ = 0; // bit Square::index() for each marked square
    core::Square cursor_{1, 1};
    qreal layoutFactor_ = 1;
    bool framePaced_ = false;
    QElapsedTimer sinceLastPaint_;
    QTimer nextFrame_;
};

} // namespace window
