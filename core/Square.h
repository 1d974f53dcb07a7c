#pragma once

#include <cstdint>

namespace core {

constexpr int boardSize = 8;
constexpr int squareCount = boardSize * boardSize;

// A square of the board by column (1..8 from the left) and row (1..8 from the top). The
// default, (0,0), stands for "no square".
struct Square {
    int column = 0;
    int row = 0;

    // The square's place in scan order (row by row from the top, each row from the left): 0..63.
    // Precondition: on the board.
    constexpr int index() const { return (row - 1) * boardSize + (column - 1); }

    // The square at a place in scan order, 0..63.
    static constexpr Square atIndex(int index) {
        return {index % boardSize + 1, index / boardSize + 1};
    }

    constexpr bool onBoard() const {
        return column >= 1 && column <= boardSize && row >= 1 && row <= boardSize;
    }

    friend bool operator==(const Square&, const Square&) = default;
};

} // namespace core
