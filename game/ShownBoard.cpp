#include "ShownBoard.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace game {

ShownBoard::ShownBoard(const core::Puzzle& puzzle) : puzzle_(puzzle), shown_(core::squareCount) {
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
        showMarked(bit);
        return false;
    }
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
    showMarked(std::exchange(heldSquares_, 0));
}

void ShownBoard::showMarked(std::uint64_t marked) {
    std::vector<SquareChange> changes;
    for (; marked != 0; marked &= marked - 1) {
        const int index = std::countr_zero(marked);
        const core::Square square = core::Square::atIndex(index);
        const core::Cell cell = puzzle_.cell(square);
        if (shown_[std::size_t(index)] == cell)
            continue;
        shown_[std::size_t(index)] = cell;
        changes.push_back({square, cell});
    }
    if (changes.empty())
        return;
    // A listener may subscribe or unsubscribe one while it is told: they are told from a copy.
    const std::vector<BoardListener*> listeners = listeners_;
    for (BoardListener* listener : listeners)
        listener->squaresChanged(changes);
}

} // namespace game
