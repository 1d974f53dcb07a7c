/*
 * Checks placing, removing, clearing and free-square lookup on the puzzle against boards worked
 * out from coordinates. The parameterized tests run over a list of queen sets and keep their own
 * list of placed queens, from which showsExactly and padded derive what cells and stack must hold
 * after each move. expectReports does the same for the repaint hook, looking at the board from
 * inside the hook while a move is still under way. The remaining tests pin single cases with fixed
 * numbers.
 */
#include "Reference.h"
#include "core/Puzzle.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace core {
namespace {

using namespace reference;

// Both tests are needed: the square under a queen has no lines of its own when nothing attacks it,
// so the mask alone would call it free.
bool isFree(const Queens& queens, Square square) {
    return !contains(queens, square) && expectedLines(queens)[square.index()] == 0;
}

using Board = std::array<Cell, squareCount>;

// A copy of all the cells, so that a later state can be compared with an earlier one.
Board boardOf(const Puzzle& puzzle) {
    Board board;
    for (int index = 0; index < squareCount; ++index) {
        const Square square = Square::atIndex(index);
        board[index] = puzzle.cell(square);
    }
    return board;
}

// All eight entries, so that stale entries above the top show up too.
Queens stackEntries(const Puzzle& puzzle) {
    Queens entries;
    for (int entry = 1; entry <= boardSize; ++entry)
        entries.push_back(puzzle.queenStack(entry));
    return entries;
}

// Fills the list up to eight entries with default squares, the form stackEntries returns. A list
// longer than eight would be cut short.
Queens padded(Queens queens) {
    queens.resize(boardSize, Square{});
    return queens;
}

// Stops at the first wrong square in scan order and names it with both values, so a failure stays
// short even when the whole board is off.
testing::AssertionResult showsExactly(const Puzzle& puzzle, const Queens& queens) {
    const auto cells = expectedCells(queens);
    for (int index = 0; index < squareCount; ++index) {
        const Square square = Square::atIndex(index);
        const Cell expected = cells[index];
        const Cell actual = puzzle.cell(square);
        if (!(actual == expected))
            return testing::AssertionFailure() << "square " << testing::PrintToString(square)
                                               << " is " << testing::PrintToString(actual)
                                               << ", expected " << testing::PrintToString(expected);
    }
    return testing::AssertionSuccess();
}

// The squares must be mutually non-attacking, in the order the stack is to hold them.
void placeAll(Puzzle& puzzle, const Queens& queens) {
    for (const Square queen : queens)
        puzzle.placeQueen(queen);
}

TEST(Lines, CornerQueenMarksItsRowColumnAndFallingDiagonal) {
    Puzzle puzzle;
    puzzle.placeQueen({1, 1});

    int marked = 0;
    for (int row = 1; row <= boardSize; ++row) {
        for (int column = 1; column <= boardSize; ++column) {
            // The rising diagonal through (1,1) holds no other square, so three lines remain, and
            // these meet nowhere but at the queen. Each square therefore has at most one bit set.
            std::uint8_t expected = 0;
            if (row == 1 && column > 1)
                expected = lineRow;
            else if (column == 1 && row > 1)
                expected = lineColumn;
            else if (column == row && column > 1)
                expected = lineFalling;
            EXPECT_EQ(puzzle.cell({column, row}).lines, expected) << column << ',' << row;
            marked += puzzle.cell({column, row}).lines != 0;
        }
    }
    // Seven squares each on the row, the column and the falling diagonal.
    EXPECT_EQ(marked, 21);
    EXPECT_EQ(puzzle.cell({1, 1}), (Cell{1, 0}));
}

TEST(Lines, QueenOnFourFiveMarksTwentySevenSquares) {
    Puzzle puzzle;
    puzzle.placeQueen({4, 5});

    // Counts squares by their line mask; four line bits give 16 possible masks.
    std::array<int, 16> squaresWithLines{};
    for (int row = 1; row <= boardSize; ++row)
        for (int column = 1; column <= boardSize; ++column)
            ++squaresWithLines[puzzle.cell({column, row}).lines];
    EXPECT_EQ(squaresWithLines[lineRow], 7);
    EXPECT_EQ(squaresWithLines[lineColumn], 7);
    // Columns and rows on the rising diagonal add up to 9, from (1,8) to (8,1): eight squares,
    // less the queen's own.
    EXPECT_EQ(squaresWithLines[lineRising], 7);
    // On the falling diagonal column minus row is -1, from (1,2) to (7,8): seven squares, less the
    // queen's own.
    EXPECT_EQ(squaresWithLines[lineFalling], 6);
    // 7 + 7 + 7 + 6 = 27 squares are marked. The 37 others include the queen's own square, whose
    // mask is 0 too.
    EXPECT_EQ(squaresWithLines[0], squareCount - 27);

    EXPECT_EQ(puzzle.cell({1, 8}).lines, lineRising);
    EXPECT_EQ(puzzle.cell({8, 1}).lines, lineRising);
    EXPECT_EQ(puzzle.cell({1, 2}).lines, lineFalling);
    EXPECT_EQ(puzzle.cell({7, 8}).lines, lineFalling);
    EXPECT_EQ(puzzle.cell({4, 5}), (Cell{1, 0}));
}

// Queens in placement order, mutually non-attacking.
const Queens queenSets[] = {
    {{1, 1}},
    {{4, 5}},
    {{8, 8}, {1, 7}},
    {{8, 1}, {1, 7}},
    {{2, 3}, {7, 1}, {5, 8}},
    firstCovering,
    {{6, 4}, {4, 5}, {7, 6}, {5, 7}, {8, 8}},
    {{1, 1}, {5, 2}, {8, 3}, {6, 4}, {3, 5}, {7, 6}, {2, 7}, {4, 8}},
};

// Each parameter is one queen set, and every test below runs once for each set.
class QueenSets : public testing::TestWithParam<Queens> {};

INSTANTIATE_TEST_SUITE_P(Boards, QueenSets, testing::ValuesIn(queenSets));

// Checking after each placement, not just at the end, covers every partial set as well, and shows
// which queen went wrong.
TEST_P(QueenSets, EachPlacementLeavesExactlyTheLinesItsQueensImply) {
    Puzzle puzzle;
    Queens placed;
    for (const Square queen : GetParam()) {
        puzzle.placeQueen(queen);
        placed.push_back(queen);
        SCOPED_TRACE(testing::PrintToString(placed));
        ASSERT_TRUE(showsExactly(puzzle, placed));
        EXPECT_EQ(puzzle.queenCount(), placed.size());
        EXPECT_EQ(stackEntries(puzzle), padded(placed));
    }
}

// A set of five such as firstCovering loses (5,3), (2,4), (3,2), (4,5) and (1,1) in that order.
// Because no two queens share a line, a bit on a square comes from one queen at most, and taking
// that queen away must clear it without touching the others.
TEST_P(QueenSets, RemovalsInAnyOrderLeaveTheOtherQueensLinesAndOrder) {
    Puzzle puzzle;
    Queens remaining = GetParam();
    placeAll(puzzle, remaining);
    while (!remaining.empty()) {
        // From the middle outwards, so that most removals are not of the top queen.
        const auto removed = remaining.begin() + static_cast<long>(remaining.size() / 2);
        // The puzzle comes first: erasing from the vector invalidates the iterator that names the
        // square.
        puzzle.removeQueen({removed->column, removed->row});
        remaining.erase(removed);
        SCOPED_TRACE(testing::PrintToString(remaining));
        ASSERT_TRUE(showsExactly(puzzle, remaining));
        EXPECT_EQ(puzzle.queenCount(), remaining.size());
        EXPECT_EQ(stackEntries(puzzle), padded(remaining));
    }
}

// Tries every free square as a round trip. For the sets that already cover the board there is
// none, and the loop checks nothing.
TEST_P(QueenSets, PlacingAndRemovingAQueenRestoresTheBoard) {
    Puzzle puzzle;
    placeAll(puzzle, GetParam());
    const Board before = boardOf(puzzle);
    const Queens stackBefore = stackEntries(puzzle);
    for (int index = 0; index < squareCount; ++index) {
        const Square square = Square::atIndex(index);
        if (!isFree(GetParam(), square))
            continue;
        puzzle.placeQueen(square);
        puzzle.removeQueen(square);
        SCOPED_TRACE(testing::PrintToString(square));
        ASSERT_EQ(boardOf(puzzle), before);
        EXPECT_EQ(puzzle.queenCount(), GetParam().size());
        EXPECT_EQ(stackEntries(puzzle), stackBefore);
    }
}

// Asks after every placement, so a covering set is also seen while it is still incomplete;
// firstCovering must change the answer exactly at its fifth queen.
TEST_P(QueenSets, BoardCoveredWhenNoSquareIsFree) {
    Puzzle puzzle;
    Queens placed;
    for (const Square queen : GetParam()) {
        puzzle.placeQueen(queen);
        placed.push_back(queen);
        bool anyFree = false;
        for (int index = 0; index < squareCount; ++index)
            anyFree = anyFree || isFree(placed, Square::atIndex(index));
        EXPECT_EQ(puzzle.boardCovered(), !anyFree) << testing::PrintToString(placed);
    }
}

TEST_P(QueenSets, NextFreeSquareFindsTheFirstFreeSquareAfterTheStart) {
    Puzzle puzzle;
    placeAll(puzzle, GetParam());
    // Worked out once, as the 72 starts below all look at the same board.
    std::vector<bool> free(squareCount);
    for (int index = 0; index < squareCount; ++index)
        free[index] = isFree(GetParam(), Square::atIndex(index));

    // Column 0 starts before (1,1) whatever the row; every square starts after itself.
    Queens starts;
    for (int row = 1; row <= boardSize; ++row)
        starts.push_back({0, row});
    for (int index = 0; index < squareCount; ++index)
        starts.push_back(Square::atIndex(index));

    for (const Square start : starts) {
        // The search begins after the start, so a free start square must not be returned. Column 0
        // is handled apart because such a start is not a square and has no scan index.
        int expected = start.column == 0 ? 0 : start.index() + 1;
        while (expected < squareCount && !free[expected])
            ++expected;
        Square found = start;
        const bool any = puzzle.nextFreeSquare(found);
        SCOPED_TRACE("from " + testing::PrintToString(start));
        EXPECT_EQ(any, expected < squareCount);
        // When nothing is free after the start, the argument must come back unchanged.
        EXPECT_EQ(found, any ? Square::atIndex(expected) : start);
    }
}

// The order the reports must follow: the queen's own square, then its row from the left, its
// column from the top, and its rising and falling diagonals, each from the left.
Queens expectedReports(Square queen) {
    Queens reports{queen};
    // Runs step from 1 to 8 and maps it to a square on the line, dropping those off the board. The
    // queen's own square is dropped as well, since it already heads the list.
    auto addLine = [&](auto squareOnLine) {
        for (int step = 1; step <= boardSize; ++step) {
            const auto [column, row] = squareOnLine(step);
            const Square square{column, row};
            if (column >= 1 && column <= boardSize && row >= 1 && row <= boardSize &&
                !(square == queen))
                reports.push_back(square);
        }
    };
    const int c = queen.column;
    const int r = queen.row;
    addLine([&](int column) { return std::pair{column, r}; });
    addLine([&](int row) { return std::pair{c, row}; });
    // For a queen on (4,5), column 1 gives row 4 + 5 - 1 = 8 on the rising diagonal; on the
    // falling one below it gives 1 - (4 - 5) = 2. With the queen itself that set makes 28 reports.
    addLine([&](int column) { return std::pair{column, c + r - column}; });
    addLine([&](int column) { return std::pair{column, column - (c - r)}; });
    return reports;
}

int differences(const Board& a, const Board& b) {
    int count = 0;
    for (int index = 0; index < squareCount; ++index)
        count += !(a[index] == b[index]);
    return count;
}

// Places or removes one queen and checks its reports: the right squares in the right order, one
// per changed square, each sent once its square holds its new value and before the next changes.
void expectReports(Puzzle& puzzle, Square queen, bool place) {
    struct Report {
        Square square;
        Cell cell;
        // Squares that differ from the board before the move at the moment of this report, the
        // reported one included.
        int changedSoFar;
    };
    const Board before = boardOf(puzzle);
    std::vector<Report> reports;
    // The hook reads the puzzle in the middle of a move. That is the point: it shows whether the
    // square already holds its new value when it is reported.
    puzzle.setRepaintHook([&](Square square) {
        reports.push_back({square, puzzle.cell(square), differences(before, boardOf(puzzle))});
    });
    if (place)
        puzzle.placeQueen(queen);
    else
        puzzle.removeQueen(queen);
    // The hook refers to locals of this function and must not be left in the puzzle after it
    // returns.
    puzzle.setRepaintHook(nullptr);

    const Board after = boardOf(puzzle);
    Queens reported;
    for (const Report& report : reports)
        reported.push_back(report.square);
    SCOPED_TRACE((place ? "placing " : "removing ") + testing::PrintToString(queen));
    ASSERT_EQ(reported, expectedReports(queen));
    // As many changes as reports; together with the exact list above this rules out a square that
    // changed unreported.
    EXPECT_EQ(differences(before, after), static_cast<int>(reports.size()));
    for (std::size_t i = 0; i < reports.size(); ++i) {
        EXPECT_EQ(reports[i].cell, after[reports[i].square.index()]) << "report " << i;
        // Report number i must see i + 1 changed squares. A larger number would mean the next
        // square was altered too early, a smaller one that this square was reported before its
        // change.
        EXPECT_EQ(reports[i].changedSoFar, static_cast<int>(i + 1)) << "report " << i;
    }
}

TEST_P(QueenSets, PlacingAndRemovingReportEveryChangedSquareInWalkOrder) {
    Puzzle puzzle;
    // Queens go in and come out in the same order, so each removal but the last takes a queen from
    // below the top of the stack.
    for (const Square queen : GetParam())
        expectReports(puzzle, queen, true);
    for (const Square queen : GetParam())
        expectReports(puzzle, queen, false);
}

TEST(RepaintHook, ReplacedHookIsNoLongerCalled) {
    Puzzle puzzle;
    int reports = 0;
    puzzle.setRepaintHook([&](Square) { ++reports; });
    puzzle.setRepaintHook(nullptr);
    puzzle.placeQueen({4, 5});
    puzzle.removeQueen({4, 5});
    EXPECT_EQ(reports, 0);
}

TEST(ClearingTheBoard, EmptiesEverythingTakesTheTargetAndReportsNothing) {
    for (int target = 1; target <= boardSize; ++target) {
        SCOPED_TRACE(target);
        Puzzle puzzle;
        // Leaves a found covering on the board, so that every part of the state has something to
        // clear.
        puzzle.clearBoard(6);
        ASSERT_EQ(puzzle.searchSlice(), 5);
        ASSERT_EQ(puzzle.searchState(), SearchState::Solved);

        int reports = 0;
        // Set after the search so that its own reports are not counted.
        puzzle.setRepaintHook([&](Square) { ++reports; });
        puzzle.clearBoard(target);

        EXPECT_EQ(reports, 0);
        EXPECT_EQ(puzzle.targetCount(), target);
        EXPECT_EQ(puzzle.queenCount(), 0);
        EXPECT_EQ(puzzle.searchState(), SearchState::Fresh);
        EXPECT_EQ(stackEntries(puzzle), padded({}));
        EXPECT_TRUE(showsExactly(puzzle, {}));
        // The covering just cleared must not linger in what the search consults.
        EXPECT_FALSE(puzzle.boardCovered());
        // A default square lies before (1,1), so the lookup covers the whole board.
        Square next{};
        EXPECT_TRUE(puzzle.nextFreeSquare(next));
        EXPECT_EQ(next, (Square{1, 1}));
    }
}

// Each round leaves out one of the five queens, which shows that none of them is superfluous.
TEST(Covering, FiveQueensCoverTheBoardAndNoFourOfThemDo) {
    Puzzle empty;
    EXPECT_FALSE(empty.boardCovered());

    Puzzle all;
    placeAll(all, firstCovering);
    EXPECT_TRUE(all.boardCovered());

    for (std::size_t left = 0; left < firstCovering.size(); ++left) {
        Queens four = firstCovering;
        four.erase(four.begin() + static_cast<long>(left));
        Puzzle puzzle;
        placeAll(puzzle, four);
        EXPECT_FALSE(puzzle.boardCovered()) << testing::PrintToString(four);
    }
}

// One lookup: the queens on the board, where it starts, whether it finds a square, and the
// position afterwards, which equals the start when it does not.
struct NextFreeCase {
    Queens queens;
    Square start;
    bool found;
    Square result;
};

// With a queen on (1,1), row 1 is taken, (1,2) lies on its column and (2,2) on its diagonal, so
// (3,2) comes first. With one on (4,5), the rest of row 5 is taken and the lookup from (3,5) wraps
// to (1,6).
TEST(NextFreeSquare, Cases) {
    const NextFreeCase cases[] = {
        {{}, {0, 0}, true, {1, 1}},
        {{}, {0, 5}, true, {1, 1}},
        {{}, {8, 1}, true, {1, 2}},
        {{}, {7, 8}, true, {8, 8}},
        {{}, {8, 8}, false, {8, 8}},
        {{{1, 1}}, {0, 0}, true, {3, 2}},
        {{{1, 1}, {3, 2}}, {3, 2}, true, {5, 3}},
        {{{4, 5}}, {3, 5}, true, {1, 6}},
        {{{8, 8}}, {6, 8}, false, {6, 8}},
        {firstCovering, {0, 0}, false, {0, 0}},
        {firstCovering, {2, 3}, false, {2, 3}},
    };
    for (const NextFreeCase& c : cases) {
        Puzzle puzzle;
        placeAll(puzzle, c.queens);
        Square position = c.start;
        SCOPED_TRACE(testing::PrintToString(c.queens) + " from " + testing::PrintToString(c.start));
        EXPECT_EQ(puzzle.nextFreeSquare(position), c.found);
        EXPECT_EQ(position, c.result);
    }
}

// Taking out the third queen, (5,3), must leave (1,1), (3,2), (2,4), (4,5), closed up with no gap
// and with empty entries above.
TEST(QueenStack, RemovingAnyQueenTakesOutItsOwnEntryAndKeepsTheOrder) {
    for (std::size_t removed = 0; removed < firstCovering.size(); ++removed) {
        Puzzle puzzle;
        placeAll(puzzle, firstCovering);
        const Square queen = firstCovering[removed];
        puzzle.removeQueen(queen);

        Queens expected = firstCovering;
        expected.erase(expected.begin() + static_cast<long>(removed));
        EXPECT_EQ(stackEntries(puzzle), padded(expected)) << "removed " << removed;
        EXPECT_EQ(puzzle.queenCount(), expected.size());
    }
}

} // namespace
} // namespace core
