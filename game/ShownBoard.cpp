/*
 * Compares the puzzle's cells with a stored copy of what was last shown and passes on only the
 * differences. A change that is not held goes from squareChanged straight to showSquare; held ones
 * gather as bits in heldSquares_ until showHeld gives them to showMarked. Both paths update shown_
 * before they call a listener, so cell() agrees with the change being told.
 */
#include "game/ShownBoard.h"

#include <algorithm>
#include <array>
#include <bit>
#include <utility>

namespace game {

ShownBoard::ShownBoard(const core::Puzzle& puzzle) : puzzle_(puzzle) {
    for (int index = 0; index < core::squareCount; ++index)
        shown_[std::size_t(index)] = puzzle.cell(core::Square::atIndex(index));
}

void ShownBoard::subscribe(BoardListener& listener) {
    if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end())
        listeners_.push_back(&listener);
}

void ShownBoard::unsubscribe(BoardListener& listener) {
    std::erase(listeners_, &listener);
}

bool ShownBoard::squareChanged(core::Square square) {
    const std::uint64_t bit = std::uint64_t{1} << square.index();
    if (!held_) {
        showSquare(square);
        return false;
    }
    // Read before the bit is set: marking squares 3 and 9 answers true, then false, until showHeld
    // empties the mask.
    const bool first = heldSquares_ == 0;
    heldSquares_ |= bit;
    return first;
}

void ShownBoard::allSquaresChanged() {
    if (held_)
        heldSquares_ = ~std::uint64_t{0};
    else
        showMarked(~std::uint64_t{0});
}

void ShownBoard::hold(bool held) {
    held_ = held;
    if (!held)
        showHeld();
}

void ShownBoard::showHeld() {
    // The mask is emptied before listeners run, so a square marked during the telling stays for
    // the next showHeld.
    showMarked(std::exchange(heldSquares_, 0));
}

// Outside a run every change of the puzzle comes here alone, a search's thousands of them too.
void ShownBoard::showSquare(core::Square square) {
    const core::Cell cell = puzzle_.cell(square);
    core::Cell& shown = shown_[std::size_t(square.index())];
    if (shown == cell)
        return;
    shown = cell;
    const SquareChange change{square, cell};
    for (BoardListener* listener : listeners_)
        listener->squaresChanged(std::span(&change, 1));
}

// The changes are kept on the stack. A listener is not to subscribe or unsubscribe while told.
void ShownBoard::showMarked(std::uint64_t marked) {
    std::array<SquareChange, core::squareCount> changes;
    std::size_t count = 0;
    // Each round drops the lowest set bit, so squares come by rising index: binary 1010 gives 1,
    // then 3.
    for (; marked != 0; marked &= marked - 1) {
        const int index = std::countr_zero(marked);
        const core::Square square = core::Square::atIndex(index);
        const core::Cell cell = puzzle_.cell(square);
        if (shown_[std::size_t(index)] == cell)
            continue;
        shown_[std::size_t(index)] = cell;
        changes[count++] = {square, cell};
    }
    if (count == 0)
        return;
    for (BoardListener* listener : listeners_)
        listener->squaresChanged(std::span(changes.data(), count));
}

} // namespace game
