#pragma once

#include <QAccessible>
#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>

#include "core/Puzzle.h"
#include "game/ScreenReaderPolicy.h"
#include "game/ShownBoard.h"

class QWidget;

namespace window {
class BoardView;
class MainWindow;
class MessageLine;
class UpDown;
} // namespace window

namespace window::accessibility {

class Announcer;
class AlarmClock;

// What a screen reader hears of the window: the game's screen reader policy decides what is told
// and when, and this turns its answers into Qt's accessibility events and the message line's
// announcements. It listens to the controls it is handed, which know nothing of it, and to the
// game's shown board while a screen reader listens: a search shows thousands of squares.
//
// The squares the board shows afresh are handed to the policy once the event pass that changed
// them is done, after what the command that changed them has to say.
class ScreenReader : public QObject,
                     private QAccessible::ActivationObserver,
                     private game::ScreenReaderEvents,
                     private game::BoardListener {
    Q_OBJECT

public:
    // What a screen reader listens to and is told of; all of it must outlive the screen reader.
    struct Listened {
        QWidget* window; // its activation
        game::ShownBoard* shownBoard;
        BoardView* board;
        UpDown* number;
        MessageLine* messageLine;
        // The window's first words.
        std::function<QString()> greeting;
    };

    // Goes by the clock given, which must outlive it, or else by a steady clock of its own.
    explicit ScreenReader(const Listened& listened, AlarmClock* clock = nullptr);
    ~ScreenReader() override;

    // Words for a screen reader alone.
    void say(const QString& words);
    // The player's press gave the square the cell.
    void squarePlayed(core::Square square, core::Cell cell);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // QAccessible::ActivationObserver
    void accessibilityActiveChanged(bool active) override;
    // game::BoardListener
    void squaresChanged(std::span<const game::SquareChange> changes) override;
    // game::ScreenReaderEvents
    void focusSquare(core::Square square) override;
    void renameSquare(core::Square square) override;
    void tellNumber() override;
    void greet() override;
    void wakeAt(std::optional<game::Time> time) override;

    void tellChangedSquares();
    void followPacing();
    std::optional<core::Square> readSquare() const;

    Listened listened_;
    std::unique_ptr<AlarmClock> ownClock_;
    AlarmClock* clock_;
    Announcer* announcer_;
    game::ScreenReaderPolicy policy_;
    std::uint64_t changedSquares_ = 0; // bit Square::index() for each square not yet handed on
};

// A screen reader for the window: listens to its controls and its game, and hears what it says.
std::unique_ptr<ScreenReader> readAloud(MainWindow& window, AlarmClock* clock = nullptr);

} // namespace window::accessibility
