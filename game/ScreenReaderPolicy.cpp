#include "game/ScreenReaderPolicy.h"

#include <bit>

namespace game {

using core::Square;

ScreenReaderPolicy::ScreenReaderPolicy(ScreenReaderEvents& events) : events_(events) {}

// What was held for a screen reader that stopped listening is no news to one that starts: it
// reads every square afresh.
void ScreenReaderPolicy::setListening(bool listening, Time now) {
    if (listening == listening_)
        return;
    listening_ = listening;
    if (listening) {
        heldSquares_ = 0;
        announcedCell_.reset();
        greetWhenHeard(now);
    }
}

void ScreenReaderPolicy::setWindowActive(bool active, Time now) {
    windowActive_ = active;
    greetWhenHeard(now);
}

void ScreenReaderPolicy::squareChanged(Square square, core::Cell cell,
                                       std::optional<Square> reading, Time now) {
    if (!listening_)
        return;
    const bool announced = shownAsAnnounced(square, cell);
    if (reading == square && announced) {
        events_.focusSquare(square);
    } else if (reading == square) {
        events_.renameSquare(square);
    } else {
        const bool firstHeld = heldSquares_ == 0;
        heldSquares_ |= std::uint64_t{1} << square.index();
        if (firstHeld && !running_)
            tellHeldSquaresBy(now);
    }
}

// Whether the square now shows the cell its announcement said; forgets the announcement once
// its square shows anything.
bool ScreenReaderPolicy::shownAsAnnounced(Square square, core::Cell cell) {
    if (!announcedCell_ || announcedCell_->first != square)
        return false;
    const bool asAnnounced = announcedCell_->second == cell;
    announcedCell_.reset();
    return asAnnounced;
}

void ScreenReaderPolicy::cursorMoved(std::optional<Square> reading) {
    if (listening_ && reading)
        events_.focusSquare(*reading);
}

void ScreenReaderPolicy::squarePlayed(Square square, core::Cell cell) {
    if (listening_)
        announcedCell_ = {square, cell};
}

void ScreenReaderPolicy::runStarted() {
    running_ = true;
}

void ScreenReaderPolicy::runEnded(Time now) {
    running_ = false;
    if (listening_)
        tellHeldSquaresBy(now + afterTheRun);
}

void ScreenReaderPolicy::numberChanged(Time now) {
    if (!listening_ || numberDue_)
        return;
    if (numberTold_ && now - *numberTold_ < betweenNumbers) {
        numberDue_ = *numberTold_ + betweenNumbers;
        askToBeWoken();
        return;
    }
    events_.tellNumber();
    numberTold_ = now;
}

// The greeting waits from the moment both a screen reader listens and the window is active; at
// its time a screen reader that has stopped listening meanwhile is greeted only once these
// come together again.
void ScreenReaderPolicy::greetWhenHeard(Time now) {
    if (greeted_ || greetingDue_ || !listening_ || !windowActive_)
        return;
    greetingDue_ = now + afterTheWindowIsSaid;
    askToBeWoken();
}

void ScreenReaderPolicy::tellHeldSquaresBy(Time time) {
    if (!heldSquaresDue_ || *heldSquaresDue_ > time) {
        heldSquaresDue_ = time;
        askToBeWoken();
    }
}

void ScreenReaderPolicy::tellHeldSquares(Time now) {
    if (!listening_)
        return;
    for (int told = 0; heldSquares_ != 0 && told < squaresAtOnce; ++told) {
        events_.renameSquare(Square::atIndex(std::countr_zero(heldSquares_)));
        heldSquares_ &= heldSquares_ - 1;
    }
    if (heldSquares_ != 0 && !running_)
        tellHeldSquaresBy(now + betweenSquares);
}

// What is due goes in the order of its times; what it asks for anew waits for a later wake.
void ScreenReaderPolicy::wake(Time now) {
    wakeAsked_.reset();
    for (;;) {
        std::optional<Time>* first = nullptr;
        for (std::optional<Time>* due : {&heldSquaresDue_, &numberDue_, &greetingDue_})
            if (*due && **due <= now && (!first || **due < **first))
                first = due;
        if (!first)
            break;
        first->reset();
        if (first == &heldSquaresDue_) {
            tellHeldSquares(now);
        } else if (first == &numberDue_) {
            events_.tellNumber();
            numberTold_ = now;
        } else if (listening_) {
            greeted_ = true;
            events_.greet();
        }
    }
    askToBeWoken();
}

void ScreenReaderPolicy::askToBeWoken() {
    std::optional<Time> next;
    for (const std::optional<Time>& due : {heldSquaresDue_, numberDue_, greetingDue_})
        if (due && (!next || *due < *next))
            next = due;
    if (next != wakeAsked_) {
        wakeAsked_ = next;
        events_.wakeAt(next);
    }
}

} // namespace game
