#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <optional>

#include "core/Puzzle.h"
#include "game/BoardDrawing.h"
#include "game/Input.h"
#include "game/ShownBoard.h"
#include "game/Texts.h"

class QPainter;

namespace window {

// The board on the screen, and the player's way of pointing at its squares.
//
// The view shows the game's shown board, as a listener of it: every square the board shows
// afresh is asked once to be repainted, and the next paint draws it from the cell the board shows.
// Outside a run a change thus reaches the screen at the next event pass; while a run goes on the
// game holds the changes, and the view asks for them at the screen's next frame (frameDue). The
// view says each time it asks for squares to be repainted.
//
// The view keeps no image of its own: the window's backing store already holds the board, so a
// paint draws each square it must show into an image of one square, at the screen's own
// resolution, and copies that to the screen. On a screen of another scale the window is painted
// afresh and every square with it.
//
// Where the window is drawn smaller than designed, the board is drawn at the window's layout
// factor: the squares then have the device pixels of the smaller board, and the view measures
// every point the player points at in them.
//
// The keyboard reaches the board by Tab only. While it has the focus, a cursor marks the game's
// cursor square; the view hands the game its keys (the arrow keys, Home and End, Page Up and Page
// Down, Ctrl+Home and Ctrl+End, Space or Enter, Delete or Escape, K and V) and shows the cursor
// where the game puts it. The cursor is drawn over the image, never into it.
class BoardView : public QWidget, private game::BoardListener {
    Q_OBJECT

public:
    explicit BoardView(QWidget* parent = nullptr);
    ~BoardView() override;

    // The board the view shows, or none; it must outlive the view or be replaced first.
    // Repaints every square.
    void showBoard(game::ShownBoard* board);
    const game::ShownBoard* shownBoard() const { return board_; }

    // The square the keyboard cursor is on, also while it is not shown.
    core::Square cursor() const { return cursor_; }
    // The game's cursor came to the square.
    void showCursor(core::Square square);

    // The factor the board is drawn at, 1 at its designed size. Repaints every square.
    void setLayoutFactor(qreal factor);
    qreal layoutFactor() const { return layoutFactor_; }
    // The board's size at the layout factor on the view's screen: it holds every square.
    QSize sizeHint() const override;

    // The square's rectangle in the view.
    QRect squareArea(core::Square square) const;
    // The square under a point of the view, in logical pixels; none outside the board.
    std::optional<core::Square> squareAt(QPointF point) const;

    // The board holds changes: frameDue comes at the screen's next frame.
    void awaitNextFrame();

    // Acts on the square as the player's click does.
    void pressSquare(core::Square square);
    // A mouse press at a point of the view, in exact logical pixels: plays the square there as a
    // click where it is a plain press of the left button. Answers whether the point is on the
    // board. Qt hands the window a press on the board's last device pixels where it rounds the
    // press's position past the view; the window passes it on here.
    bool pressAt(QPointF point, const QMouseEvent& press);

    // Paced while a run goes on: the game then holds the board's changes for the screen's
    // frames, as a search changes the board hundreds of times between two of them and drawing
    // each of those boards would only be thrown away. Ending the pacing stops waiting for a frame.
    void setFramePaced(bool paced);
    bool framePaced() const { return framePaced_; }

signals:
    // A plain press of the left button alone on a square, or a screen reader's press: the second
    // press of a double click, and a press with Shift, Ctrl, Alt or Meta held or with another
    // button down are none.
    void squareClicked(core::Square square);
    // Squares whose cells changed are to be repainted: the board shows them as they are now.
    void squaresShown();
    // The screen's frame the view waited for has come.
    void frameDue();
    // The board is paced no longer: what it shows now stays.
    void settled();
    // The cursor has come to another square, or the board has gained the focus.
    void cursorMoved();
    // A key of the game's, plain, and held down only where it repeats.
    void keyPressed(game::GameKey key);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void squaresChanged(std::span<const game::SquareChange> changes) override;
    QPointF exactPosition(const QMouseEvent* event) const;
    void fitScreenScale(qreal drawingRatio);
    void drawSquare(QPainter& painter, const game::BoardScale& scale, core::Square square);

    game::ShownBoard* board_ = nullptr;
    QImage squareImage_;
    game::Image queenPicture_;
    QRect areaToRepaint_;                // around the squares whose repaint is asked for
    std::uint64_t squaresToRepaint_ = 0; // bit Square::index() for each of them

    core::Square cursor_{1, 1};
    qreal layoutFactor_ = 1;
    bool framePaced_ = false;
    QElapsedTimer sinceLastPaint_;
    QTimer nextFrame_;
};

} // namespace window
