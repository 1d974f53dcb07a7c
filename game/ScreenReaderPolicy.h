#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <utility>

#include "core/Puzzle.h"

namespace game {

// A moment on a steady clock the front end reads, counted from whatever start it likes.
using Time = std::chrono::milliseconds;

// What a screen reader is to be told of the board, the number and the window, when the policy
// decides it; a front end sends each as its toolkit's accessibility event.
class ScreenReaderEvents {
public:
    virtual ~ScreenReaderEvents() = default;

    // The square has the focus: the cursor came to it, or its new state was just announced and
    // a screen reader is to read its name afresh when asked for it.
    virtual void focusSquare(core::Square square) = 0;
    // The square's name changed.
    virtual void renameSquare(core::Square square) = 0;
    // The number asked for changed: it is told as it is shown at this moment.
    virtual void tellNumber() = 0;
    // The window's first words are to be said.
    virtual void greet() = 0;
    // The policy is to be woken at the time or soon after, with the time it is then: a time
    // already past at the next event pass. None: nothing waits. Replaces the time asked for
    // before; a wake ends it.
    virtual void wakeAt(std::optional<Time> time) = 0;
};

// What a screen reader hears of the game, and when: decided here, for any front end.
//
// A screen reader works through every event it is sent, and while it is busy it does not answer
// the keys it is sent either, so it is told first what it can be reading at that moment: the
// square it reads (the cursor's, while the board has the focus) at once, the other squares whose
// names changed, of which it keeps copies, a few at a time after that; while a run goes on,
// those only once the run is over.
//
// Its pacing comes from what screen readers do:
// - Orca 43 drops whatever is not about the focused object while more than 50 events wait, an
//   announcement too, and takes a while over each: the squares a command changed, up to all 64,
//   are told 8 at a time, 50 ms apart, after the pass that announces what the command did.
// - A run's last message, and the first words a screen reader says of it, come first: the
//   squares a run changed are told from 150 ms after its end.
// - Orca 48 drops a second event of one kind from one program within a tenth of a second: of
//   the number's quick steps it would say the first only. A change that follows the last one told
//   within 150 ms is told once that gap has passed, with the number shown then.
// - A screen reader of the desktop starts talking to a program only once it has shown its
//   window, and says the window's title and focused control first, which takes some two and a
//   quarter seconds at the usual rate: the greeting comes 2.5 s after a screen reader listens
//   and the window is active, whichever comes last, once.
//
// Nothing is told while no screen reader listens. The policy keeps no clock of its own: each
// call that may start a wait is given the time, and the front end wakes it when it asks.
class ScreenReaderPolicy {
public:
    static constexpr int squaresAtOnce = 8;
    static constexpr Time betweenSquares{50};
    static constexpr Time afterTheRun{150};
    static constexpr Time betweenNumbers{150};
    static constexpr Time afterTheWindowIsSaid{2500};

    explicit ScreenReaderPolicy(ScreenReaderEvents& events);

    // A screen reader starts or stops listening. One that starts reads every square afresh, and
    // is told of the changes from then on.
    void setListening(bool listening, Time now);
    bool listening() const { return listening_; }
    // The window became the active one, or stopped being it.
    void setWindowActive(bool active, Time now);

    // The square shows the cell now, another than it showed. Reading is the square a screen
    // reader reads at this moment, if any.
    void squareChanged(core::Square square, core::Cell cell, std::optional<core::Square> reading,
                       Time now);
    // The cursor came to another square, or the board gained the focus.
    void cursorMoved(std::optional<core::Square> reading);
    // The player's press gave the square the cell, which an announcement says: when the square
    // shows that cell, a screen reader reading it is told it has the focus still, not that its
    // name changed, which would have it say the square a second time.
    void squarePlayed(core::Square square, core::Cell cell);
    // A run begins and ends: in between the board changes far faster than anyone can listen.
    void runStarted();
    void runEnded(Time now);
    // The number asked for changed.
    void numberChanged(Time now);

    // The time asked for has come.
    void wake(Time now);

private:
    bool shownAsAnnounced(core::Square square, core::Cell cell);
    void tellHeldSquaresBy(Time time);
    void tellHeldSquares(Time now);
    void greetWhenHeard(Time now);
    void askToBeWoken();

    ScreenReaderEvents& events_;
    bool listening_ = false;
    bool windowActive_ = false;
    bool running_ = false;
    bool greeted_ = false;
    std::optional<std::pair<core::Square, core::Cell>> announcedCell_;
    std::uint64_t heldSquares_ = 0; // bit Square::index() for each square held
    std::optional<Time> heldSquaresDue_;
    std::optional<Time> numberTold_;
    std::optional<Time> numberDue_;
    std::optional<Time> greetingDue_;
    std::optional<Time> wakeAsked_;
};

} // namespace game
