#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <optional>

#include "BoardDrawing.h"
#include "Puzzle.h"
#include "Texts.h"

class QPainter;

namespace window {

// The board on the screen, and the player's way of pointing at its squares.
//
// The view keeps a record of the cell each square on the screen shows. The puzzle changes squares
// far more often than a screen can show them (a search slice flips thousands), so a change only
// marks its square: a square whose cell differs from what it shows asks once to be repainted, and
// the next paint draws it afresh from its cell as it then is. A change thus reaches the screen at
// the next event pass, whatever else changed before it. While a search runs, the squares wait for
// the screen's next frame, when those that then differ ask to be repainted; the view says so
// each time it asks for squares to be repainted.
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
// The keyboard reaches the board by Tab only. While it has the focus, a cursor marks one square:
// the arrow keys move it, Home and End go to the ends of its row, Page Up and Page Down to those of
// its column, Ctrl+Home and Ctrl+End to the first and last square, and Space or Enter acts on its
// square as a click does; the view says where a key leaves it where it is. The cursor is drawn
// over the image, never into it. K asks where the queens stand and V which squares are still free.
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

    // The factor the board is drawn at, 1 at its designed size. Repaints every square.
    void setLayoutFactor(qreal factor);
    qreal layoutFactor() const { return layoutFactor_; }
    // The board's size at the layout factor on the view's screen: it holds every square.
    QSize sizeHint() const override;

    // The square's rectangle in the view.
    QRect squareArea(core::Square square) const;
    // The square under a point of the view, in logical pixels; none outside the board.
    std::optional<core::Square> squareAt(QPointF point) const;

    // The square's cell may have changed.
    void markSquare(core::Square square);
    // Every square's cell may have changed, as after the board is cleared.
    void markAllSquares();

    // Acts on the square as the player's click does.
    void pressSquare(core::Square square);
    // A mouse press at a point of the view, in exact logical pixels: plays the square there as a
    // click where it is a plain press of the left button. Answers whether the point is on the
    // board. Qt hands the window a press on the board's last device pixels where it rounds the
    // press's position past the view; the window passes it on here.
    bool pressAt(QPointF point, const QMouseEvent& press);

    // While paced, as during a search, the board goes to the screen at most once per frame of
    // the screen instead of at every event pass: a search changes the board hundreds of times
    // between two frames, and drawing each of those boards would only be thrown away. Ending
    // the pacing shows the board as it is at the next event pass.
    void setFramePaced(bool paced);
    bool framePaced() const { return framePaced_; }

signals:
    // A plain press of the left button alone on a square, Space or Enter alone on the cursor's
    // square, or a screen reader's press: the second press of a double click, a press with
    // Shift, Ctrl or Alt held or with another button down, and a key held down are none.
    void squareClicked(core::Square square);
    // Squares whose cells changed are to be repainted: the board shows them as they are now.
    void squaresShown();
    // The board is paced no longer: what it shows now stays.
    void settled();
    // The cursor has come to another square, or the board has gained the focus.
    void cursorMoved();
    // A key would take the cursor past that end of the board; it stays where it is.
    void cursorStayed(game::spoken::BoardEnd end);
    // Delete or Escape, which play nothing.
    void keyWithoutMove();
    // K and V.
    void queensAsked();
    void freeSquaresAsked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    QPointF exactPosition(const QMouseEvent* event) const;
    bool showsOtherCell(core::Square square) const;
    void awaitNextFrame();
    void repaintChangedSquares();
    void repaintSquare(core::Square square);
    void fitScreenScale(qreal drawingRatio);
    void drawSquare(QPainter& painter, const game::BoardScale& scale, core::Square square);
    // Where the square is the cursor's, the cursor stays there, at that end of the board.
    void moveCursor(core::Square square, game::spoken::BoardEnd end);

    const core::Puzzle* puzzle_ = nullptr;
    QImage squareImage_;
    game::Image queenPicture_;
    // Scan order; empty where the screen shows no cell yet.
    std::array<std::optional<core::Cell>, core::squareCount> shownCells_;
    // Bit Square::index() for each square whose repaint is asked for or, while paced, that
    // changed since the last frame.
    std::uint64_t markedSquares_ = 0;
    QRect areaToRepaint_; // around the squares whose repaint is asked for

    core::Square cursor_{1, 1};
    qreal layoutFactor_ = 1;
    bool framePaced_ = false;
    QElapsedTimer sinceLastPaint_;
    QTimer nextFrame_;
};

} // namespace window
