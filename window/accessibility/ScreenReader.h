#pragma once

#include <QAccessible>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <array>

#include "Puzzle.h"
#include "Texts.h"

namespace window {
class BoardView;
class MainWindow;
class UpDown;
} // namespace window

namespace window::accessibility {

class AccessibleBoard;
class Announcer;

// What a screen reader hears of the window, and when. It listens to the window and its controls,
// which know nothing of it, and tells a screen reader through Qt's accessibility events and the
// message line's announcer. All of it costs next to nothing while no screen reader listens.
//
// A screen reader works through every event it is sent, and while it is busy it does not answer
// the keys it is sent either, so it is told first what it can be reading at that moment: the
// focused square of the board, and what the player's commands made happen; the other squares
// whose names changed, which it keeps copies of, a few at a time after that.
//
// Made for the window, as its child, once the window is made.
class ScreenReader : public QObject, private QAccessible::ActivationObserver {
    Q_OBJECT

public:
    explicit ScreenReader(MainWindow* window);
    ~ScreenReader() override;

protected:
    bool event(QEvent* event) override;

private:
    void accessibilityActiveChanged(bool active) override;
    void say(const QString& words);
    void squaresShown();
    void tellShownSquares();
    void tellSquare(core::Square square);
    void tellHeldSquaresSoon(int delay);
    void tellHeldSquares();
    void boardSettled();
    void cursorMoved();
    void squarePlayed(core::Square square);
    void numberChanged();
    void tellNumber();
    bool readingCursorSquare(core::Square square) const;
    AccessibleBoard* accessibleBoard() const;

    MainWindow* window_;
    BoardView* board_;
    UpDown* upDown_;
    Announcer* announcer_;
    // The cell of each square as a screen reader was last told of it, in scan order.
    std::array<core::Cell, core::squareCount> toldCells_;
    // The board's squares are followed only while a screen reader listens: a search shows
    // thousands of them.
    QMetaObject::Connection followingSquares_;
    bool shownSquaresPending_ = false;
    QTimer heldSquares_;
    QTimer numberDelay_;
    QElapsedTimer numberTold_;
};

} // namespace window::accessibility
