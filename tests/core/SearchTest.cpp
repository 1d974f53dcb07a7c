/*
 * Checks the sliced covering search against an independent recursive search, fixed totals and hand
 * edits made between slices. runSlice records what each call leaves behind and searchToTheEnd
 * collects these records until the search is exhausted, while QueenTracker rebuilds the moves from
 * the repaint reports. PlainSearch supplies the expected moves and coverings. After edits no fixed
 * sequence can be expected, so isSound and isConsistent check the rules that must hold after any
 * slice.
 */
#include "Reference.h"
#include "core/Puzzle.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace core {

namespace {

using namespace reference;

// One bit for each of the 64 squares, in scan order.
constexpr std::uint64_t allSquares = ~std::uint64_t{0};
const Queens lastCovering{{6, 4}, {4, 5}, {7, 6}, {5, 7}, {8, 8}};

bool inScanOrder(Square a, Square b) {
    return a.index() < b.index();
}

// Bit i: square i holds the queen on square `from` or lies on one of its lines.
const auto reachFrom = [] {
    // attacks is true for a square and itself, so each mask includes its own square: (1,1) sets 1
    // + 21 = 22 bits. The 64-bit one is needed because index goes up to 63, too far for an int
    // shift.
    std::array<std::uint64_t, squareCount> reach{};
    for (int from = 0; from < squareCount; ++from)
        for (int index = 0; index < squareCount; ++index)
            if (attacks(Square::atIndex(from), Square::atIndex(index)))
                reach[from] |= std::uint64_t{1} << index;
    return reach;
}();

// Mutually non-attacking queens that leave no square free, so that no further queen fits.
testing::AssertionResult isCovering(const Queens& queens) {
    // Joins the reach of all the queens. An empty list fails, since it reaches nothing.
    std::uint64_t reach = 0;
    for (std::size_t i = 0; i < queens.size(); ++i) {
        for (std::size_t j = i + 1; j < queens.size(); ++j)
            if (attacks(queens[i], queens[j]))
                return testing::AssertionFailure()
                       << testing::PrintToString(queens) << " has attacking queens";
        reach |= reachFrom[queens[i].index()];
    }
    if (reach != allSquares)
        return testing::AssertionFailure() << testing::PrintToString(queens) << " leaves a square";
    return testing::AssertionSuccess();
}

// One move of a search. Equality and the stream operator let sameSequence compare lists of moves
// and print the first one that differs.
struct QueenEvent {
    bool placed;
    Square square;
    friend bool operator==(const QueenEvent&, const QueenEvent&) = default;
    friend std::ostream& operator<<(std::ostream& os, const QueenEvent& event) {
        return os << (event.placed ? "place " : "remove ") << testing::PrintToString(event.square);
    }
};

// The covering search written as a plain recursion: each level tries the free squares after the
// previous queen in scan order; a queen that leaves no square free completes a covering, and no
// level goes deeper than the target.
class PlainSearch {
public:
    // The whole search runs in the constructor, so both lists are complete as soon as the object
    // exists.
    explicit PlainSearch(std::size_t target) : target_(target) { descend(0, 0); }

    std::vector<Queens> coverings;
    std::vector<QueenEvent> events;

private:
    // taken holds the squares occupied or attacked by the queens so far. Starting at firstSquare,
    // the one after the previous queen, makes every set of queens come up once, in scan order.
    void descend(std::uint64_t taken, int firstSquare) {
        for (int index = firstSquare; index < squareCount; ++index) {
            if (taken >> index & 1)
                continue;
            const Square square = Square::atIndex(index);
            queens_.push_back(square);
            events.push_back({true, square});
            const std::uint64_t nowTaken = taken | reachFrom[index];
            // The test looks at all 64 squares, including those before this queen that the loop no
            // longer tries. A set that leaves an earlier square free is therefore not a covering.
            if (nowTaken == allSquares)
                coverings.push_back(queens_);
            else if (queens_.size() < target_)
                descend(nowTaken, index + 1);
            // Taken back after a covering too, so the loop goes on to the next square and finds
            // the later coverings.
            queens_.pop_back();
            events.push_back({false, square});
        }
    }

    std::size_t target_;
    Queens queens_;
};

// Follows the queens through the repaint reports alone: a reported square whose queen appeared or
// vanished is a placement or a removal. Keeps the placement order the stack must show.
class QueenTracker {
public:
    // Takes the queens already on the board as listed on the stack.
    explicit QueenTracker(Puzzle& puzzle) : puzzle_(puzzle), order_(stackOf(puzzle)) {
        for (const Square queen : order_)
            occupied_[queen.index()] = true;
        // Replaces any hook set before and captures this, so the tracker must stay in place for as
        // long as the puzzle can report a change.
        puzzle.setRepaintHook([this](Square square) { onReport(square); });
    }
    // A copy would not receive the reports, as the hook points at the original.
    QueenTracker(const QueenTracker&) = delete;
    QueenTracker& operator=(const QueenTracker&) = delete;

    // clearBoard reports nothing.
    void forgetQueens() {
        // Has to follow every clearBoard on a tracked puzzle; otherwise the tracker would still
        // count the cleared queens as standing. The histories of reports and events are kept.
        occupied_ = {};
        order_.clear();
    }

    const Queens& order() const { return order_; }
    const Queens& reports() const { return reports_; }
    const std::vector<QueenEvent>& events() const { return events_; }

private:
    // Relies on the square already holding its new value when it is reported.
    void onReport(Square square) {
        reports_.push_back(square);
        const bool occupied = puzzle_.cell(square).occupied;
        bool& known = occupied_[square.index()];
        // Just the lines of this square changed; the queen that caused it is reported on its own
        // square.
        if (occupied == known)
            return;
        known = occupied;
        events_.push_back({occupied, square});
        if (occupied) {
            order_.push_back(square);
            return;
        }
        // Searched for rather than popped, because a player can remove a queen from below the top.
        const auto removed = std::find(order_.begin(), order_.end(), square);
        if (removed == order_.end())
            ADD_FAILURE() << "removal of " << testing::PrintToString(square) << ", never placed";
        else
            order_.erase(removed);
    }

    Puzzle& puzzle_;
    std::array<bool, squareCount> occupied_{};
    Queens order_;
    Queens reports_;
    std::vector<QueenEvent> events_;
};

// Everything the window relies on, checked against what the queens on the board imply.
testing::AssertionResult isConsistent(const Puzzle& puzzle, const Queens& placementOrder) {
    // Filled in scan order, which the comparison with the sorted stack below depends on.
    Queens onBoard;
    for (int index = 0; index < squareCount; ++index) {
        const Square square = Square::atIndex(index);
        if (puzzle.cell(square).occupied)
            onBoard.push_back(square);
    }
    // Derived from the queens found on the board, not from the stack, so that board and stack are
    // checked separately.
    const auto lines = expectedLines(onBoard);
    bool anyFree = false;
    for (int index = 0; index < squareCount; ++index) {
        const Square square = Square::atIndex(index);
        const Cell& cell = puzzle.cell(square);
        if (cell.lines != lines[index])
            return testing::AssertionFailure()
                   << "square " << testing::PrintToString(square) << " has lines "
                   << int{cell.lines} << ", the queens " << testing::PrintToString(onBoard)
                   << " imply " << int{lines[index]};
        // Two queens attacking each other would pass the line check above, since their lines would
        // be as expected. This is what rules them out.
        if (cell.occupied && cell.lines != 0)
            return testing::AssertionFailure()
                   << "queen on " << testing::PrintToString(square) << " lies on a line";
        anyFree = anyFree || (!cell.occupied && cell.lines == 0);
    }
    if (puzzle.queenCount() != int(onBoard.size()))
        return testing::AssertionFailure() << "queenCount " << puzzle.queenCount() << " with "
                                           << onBoard.size() << " queens on the board";
    // The stack holds the queens on the board, in the order they were placed.
    const Queens stack = stackOf(puzzle);
    // A sorted copy shows whether the stack holds the right queens; the unsorted one is then
    // compared for their order.
    Queens stacked = stack;
    std::sort(stacked.begin(), stacked.end(), inScanOrder);
    if (stacked != onBoard)
        return testing::AssertionFailure() << "stack " << testing::PrintToString(stack)
                                           << ", board " << testing::PrintToString(onBoard);
    if (stack != placementOrder)
        return testing::AssertionFailure() << "stack " << testing::PrintToString(stack)
                                           << ", placed " << testing::PrintToString(placementOrder);
    // Entries above the top must be default squares, with nothing left over from removed queens.
    for (int entry = puzzle.queenCount() + 1; entry <= boardSize; ++entry)
        if (!(puzzle.queenStack(entry) == Square{}))
            return testing::AssertionFailure() << "stale stack entry " << int{entry};
    // boardCovered must be true exactly when no free square was seen, so equal values mean an
    // error.
    if (puzzle.boardCovered() == anyFree)
        return testing::AssertionFailure() << "boardCovered " << puzzle.boardCovered();
    return testing::AssertionSuccess();
}

// What one call of searchSlice left behind. The stack is a copy, so a covering stays available
// after later slices have moved on.
struct SliceResult {
    int steps;
    SearchState state;
    Queens stack;
    friend bool operator==(const SliceResult&, const SliceResult&) = default;
    friend std::ostream& operator<<(std::ostream& os, const SliceResult& result) {
        return os << result.steps << " steps, state " << static_cast<int>(result.state)
                  << ", stack " << testing::PrintToString(result.stack);
    }
};

SliceResult runSlice(Puzzle& puzzle) {
    const int steps = puzzle.searchSlice();
    return {steps, puzzle.searchState(), stackOf(puzzle)};
}

// Ends a loop over a search that never finishes, so the test fails instead of hanging.
constexpr int callLimit = 100'000;

// Can also stop at the call limit, so callers that need a finished search check the state or the
// number of results.
std::vector<SliceResult> searchToTheEnd(Puzzle& puzzle) {
    std::vector<SliceResult> results;
    while (puzzle.searchState() != SearchState::Exhausted && results.size() < callLimit)
        results.push_back(runSlice(puzzle));
    return results;
}

// Works because a slice stops as soon as it finds a covering, with its queens still on the stack.
std::vector<Queens> coveringsIn(const std::vector<SliceResult>& results) {
    std::vector<Queens> coverings;
    for (const SliceResult& result : results)
        if (result.state == SearchState::Solved)
            coverings.push_back(result.stack);
    return coverings;
}

int totalSteps(const std::vector<SliceResult>& results) {
    int steps = 0;
    for (const SliceResult& result : results)
        steps += result.steps;
    return steps;
}

// Names just the first difference, as the lists can hold many thousands of entries. The mismatch
// takes both ends, so lists of different length are allowed, and one that merely begins like the
// other is still reported as different.
template <typename T>
testing::AssertionResult sameSequence(const std::vector<T>& actual,
                                      const std::vector<T>& expected) {
    const auto [a, e] =
        std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
    if (a == actual.end() && e == expected.end())
        return testing::AssertionSuccess();
    auto failure = testing::AssertionFailure()
                   << "first difference at " << (a - actual.begin()) << " of " << actual.size()
                   << " and " << expected.size();
    if (a != actual.end())
        failure << ": " << testing::PrintToString(*a);
    if (e != expected.end())
        failure << ", expected " << testing::PrintToString(*e);
    return failure;
}

// exhaustingCall counts from 1, so it is also the number of slices the whole run takes. For target
// 2 the 1417 steps are 14 full slices and a last one with the rest.
struct UncoveredRun {
    int target;
    std::size_t exhaustingCall;
    int steps;
};

class SearchWithoutCoverings : public testing::TestWithParam<UncoveredRun> {};

// Fewer than five queens never cover the board.
INSTANTIATE_TEST_SUITE_P(Targets, SearchWithoutCoverings,
                         testing::Values(UncoveredRun{1, 1, 65}, UncoveredRun{2, 15, 1417},
                                         UncoveredRun{3, 132, 13025}, UncoveredRun{4, 585, 57913}));

TEST_P(SearchWithoutCoverings, PausesAfterFullSlicesUntilItEndsOnAnEmptyBoard) {
    Puzzle puzzle;
    puzzle.clearBoard(GetParam().target);
    const std::vector<SliceResult> results = searchToTheEnd(puzzle);

    ASSERT_EQ(results.size(), GetParam().exhaustingCall);
    // Leaves out the last slice, which ends the search and may stop before its steps are used up.
    for (std::size_t call = 0; call + 1 < results.size(); ++call) {
        EXPECT_EQ(results[call].state, SearchState::Paused) << "call " << call + 1;
        EXPECT_EQ(results[call].steps, Puzzle::stepsPerSlice) << "call " << call + 1;
    }
    EXPECT_EQ(results.back().state, SearchState::Exhausted);
    EXPECT_EQ(totalSteps(results), GetParam().steps);
    EXPECT_TRUE(isConsistent(puzzle, {}));
}

// The parameter is the target. From five queens up the board can be covered, so these runs pass
// through Solved.
class SearchWithCoverings : public testing::TestWithParam<int> {};

INSTANTIATE_TEST_SUITE_P(Targets, SearchWithCoverings, testing::Values(5, 6, 7, 8));

// One step for each of the five queens. The target makes no difference, as the first covering is
// reached before a sixth queen could be placed.
TEST_P(SearchWithCoverings, FirstSliceFindsTheFirstCoveringInFiveSteps) {
    Puzzle puzzle;
    puzzle.clearBoard(GetParam());
    EXPECT_EQ(puzzle.searchSlice(), 5);
    EXPECT_EQ(puzzle.searchState(), SearchState::Solved);
    EXPECT_EQ(stackOf(puzzle), firstCovering);
}

TEST_P(SearchWithCoverings, FindsWhatAPlainRecursionFindsInTheSameOrder) {
    Puzzle puzzle;
    puzzle.clearBoard(GetParam());
    const std::vector<Queens> coverings = coveringsIn(searchToTheEnd(puzzle));

    // Makes sure the run really ended and was not cut off by the call limit, which would leave the
    // list of coverings incomplete.
    ASSERT_EQ(puzzle.searchState(), SearchState::Exhausted);
    EXPECT_TRUE(isConsistent(puzzle, {}));
    EXPECT_TRUE(sameSequence(coverings, PlainSearch(GetParam()).coverings));
    ASSERT_FALSE(coverings.empty());
    EXPECT_EQ(coverings.front(), firstCovering);
    EXPECT_EQ(coverings.back(), lastCovering);
    // A covering becomes a mask of its squares, which ignores the order of the queens. The same
    // set found twice in different orders would show up as a duplicate.
    std::set<std::uint64_t> distinct;
    for (const Queens& covering : coverings) {
        ASSERT_TRUE(isCovering(covering));
        ASSERT_LE(covering.size(), GetParam());
        std::uint64_t squares = 0;
        for (const Square queen : covering)
            squares |= std::uint64_t{1} << queen.index();
        distinct.insert(squares);
    }
    EXPECT_EQ(distinct.size(), coverings.size());
}

TEST(Search, TargetFiveFindsItsCoveringsThenEndsOnAnEmptyBoard) {
    Puzzle puzzle;
    puzzle.clearBoard(5);
    const std::vector<SliceResult> results = searchToTheEnd(puzzle);

    const std::vector<Queens> coverings = coveringsIn(results);
    EXPECT_EQ(coverings.size(), 728u);
    for (const Queens& covering : coverings)
        ASSERT_EQ(covering.size(), 5u);
    EXPECT_EQ(totalSteps(results), 139'217);

    // Looks from the back for the last slice that found a covering.
    const auto lastSolved = std::find_if(results.rbegin(), results.rend(), [](const auto& result) {
        return result.state == SearchState::Solved;
    });
    // The distance from the back is the number of slices after it: 45 that pause and the one that
    // exhausts the search.
    ASSERT_EQ(lastSolved - results.rbegin(), 46);
    EXPECT_EQ(lastSolved->stack, lastCovering);
    // base() of a reverse iterator points one element further on, here to the slice right after
    // the last covering. The loop ends before the final slice, which is checked on its own.
    for (auto after = lastSolved.base(); after + 1 < results.end(); ++after)
        EXPECT_EQ(after->state, SearchState::Paused);
    EXPECT_EQ(results.back().state, SearchState::Exhausted);
    EXPECT_TRUE(isConsistent(puzzle, {}));
}

// Every placement of eight non-attacking queens, one per row, rows from the top.
std::vector<Queens> eightQueenSolutions() {
    std::vector<Queens> solutions;
    Queens queens;
    // A lambda has no name to call itself by, so it is handed in as its own first argument.
    auto placeRow = [&](auto& self, int row) -> void {
        if (row > boardSize) {
            solutions.push_back(queens);
            return;
        }
        for (int column = 1; column <= boardSize; ++column) {
            // One queen per row from the top puts each solution in scan order, the same order in
            // which the search stacks its queens. The lists can thus be compared whole.
            const Square square{column, row};
            if (std::none_of(queens.begin(), queens.end(),
                             [&](Square queen) { return attacks(queen, square); })) {
                queens.push_back(square);
                self(self, row + 1);
                queens.pop_back();
            }
        }
    };
    placeRow(placeRow, 1);
    return solutions;
}

TEST(Search, TargetEightFindsEveryEightQueenPlacementOnce) {
    Puzzle puzzle;
    puzzle.clearBoard(8);
    std::vector<Queens> eightQueenCoverings;
    // Target 8 also yields coverings with fewer queens, firstCovering among them, so these are
    // filtered out.
    for (const Queens& covering : coveringsIn(searchToTheEnd(puzzle)))
        if (covering.size() == 8)
            eightQueenCoverings.push_back(covering);

    const std::vector<Queens> solutions = eightQueenSolutions();
    ASSERT_EQ(solutions.size(), 92u);
    // The two sides find the solutions in different ways, so their order is left open, but each
    // one must appear exactly once.
    EXPECT_THAT(eightQueenCoverings, testing::UnorderedElementsAreArray(solutions));
}

TEST(Search, ExhaustedSearchDoesNothing) {
    Puzzle puzzle;
    puzzle.clearBoard(1);
    ASSERT_EQ(puzzle.searchSlice(), 65);
    ASSERT_EQ(puzzle.searchState(), SearchState::Exhausted);
    // Even with a queen placed by hand since.
    puzzle.placeQueen({3, 6});

    // Created after the hand-placed queen, so any report it receives can come from the slice
    // alone.
    QueenTracker tracker(puzzle);
    EXPECT_EQ(puzzle.searchSlice(), 0);
    EXPECT_EQ(puzzle.searchState(), SearchState::Exhausted);
    EXPECT_TRUE(tracker.reports().empty());
    EXPECT_EQ(stackOf(puzzle), (Queens{{3, 6}}));
    EXPECT_TRUE(isConsistent(puzzle, {{3, 6}}));
}

TEST(Slicing, SlicedSearchMakesTheMovesOfAnUnbrokenOne) {
    Puzzle puzzle;
    puzzle.clearBoard(5);
    QueenTracker tracker(puzzle);
    const std::vector<SliceResult> results = searchToTheEnd(puzzle);
    // Compares single moves, not just coverings: a move repeated or lost at a pause would show
    // here.
    EXPECT_TRUE(sameSequence(tracker.events(), PlainSearch(5).events));

    // The same run again, each slice on a copy of the puzzle the previous one left behind, the
    // original dropped: whatever a paused search needs must travel with the object.
    Queens copiedRunReports;
    auto current = std::make_unique<Puzzle>();
    current->clearBoard(5);
    current->setRepaintHook([&](Square square) { copiedRunReports.push_back(square); });
    std::vector<SliceResult> copiedRunResults;
    // Stops after as many slices as the first run took, so a copy that lost its way cannot loop
    // forever; the comparison then finds the difference.
    while (current->searchState() != SearchState::Exhausted &&
           copiedRunResults.size() < results.size()) {
        copiedRunResults.push_back(runSlice(*current));
        // The copy is made before the old puzzle is destroyed, and the repaint hook travels with
        // it, so the reports go on into the same list.
        current = std::make_unique<Puzzle>(*current);
    }
    EXPECT_TRUE(sameSequence(copiedRunResults, results));
    EXPECT_TRUE(sameSequence(copiedRunReports, tracker.reports()));
}

// Between slices the player may place a queen on any free square or take away any queen.
void playerMove(Puzzle& puzzle, std::mt19937& rng) {
    Queens queens;
    Queens free;
    for (int index = 0; index < squareCount; ++index) {
        const Square square = Square::atIndex(index);
        const Cell& cell = puzzle.cell(square);
        if (cell.occupied)
            queens.push_back(square);
        else if (cell.lines == 0)
            free.push_back(square);
    }
    // Places when there is no queen to take, removes when no square is free, and otherwise tosses
    // a fair coin. An empty board has all squares free, so the list chosen from is not empty and
    // size() - 1 below does not wrap around.
    const bool place = queens.empty() || (!free.empty() && std::bernoulli_distribution()(rng));
    const Queens& choices = place ? free : queens;
    const Square square =
        choices[std::uniform_int_distribution<std::size_t>(0, choices.size() - 1)(rng)];
    if (place)
        puzzle.placeQueen(square);
    else
        puzzle.removeQueen(square);
}

// Judges one slice by itself: a pause must have used all its steps, and Solved needs a real
// covering on the stack.
testing::AssertionResult isSound(const SliceResult& result, const Puzzle& puzzle) {
    if (result.steps < 0 || result.steps > Puzzle::stepsPerSlice)
        return testing::AssertionFailure() << result.steps << " steps";
    if (result.state == SearchState::Paused && result.steps != Puzzle::stepsPerSlice)
        return testing::AssertionFailure() << "paused after " << result.steps << " steps";
    if (result.state == SearchState::Solved && !isCovering(result.stack))
        return testing::AssertionFailure() << "solved without a covering";
    // Queens may stand on the board of an exhausted search if the player put them there
    // afterwards. The slice then does nothing, so zero steps are accepted.
    if (result.state == SearchState::Exhausted && puzzle.queenCount() != 0 && result.steps != 0)
        return testing::AssertionFailure() << "exhausted with queens left";
    return testing::AssertionSuccess();
}

// Lets the search run without edits until it is Exhausted, checking every slice.
void expectSearchEnds(Puzzle& puzzle, const QueenTracker& tracker) {
    for (int call = 0; call < callLimit && puzzle.searchState() != SearchState::Exhausted; ++call) {
        const SliceResult result = runSlice(puzzle);
        ASSERT_TRUE(isSound(result, puzzle)) << "call " << call;
        ASSERT_TRUE(isConsistent(puzzle, tracker.order())) << "call " << call;
    }
    EXPECT_EQ(puzzle.searchState(), SearchState::Exhausted);
    EXPECT_EQ(puzzle.queenCount(), 0);
}

// The parameter seeds the random generator, so a failing run can be repeated.
class HandEditsBetweenSlices : public testing::TestWithParam<std::uint32_t> {};

INSTANTIATE_TEST_SUITE_P(Seeds, HandEditsBetweenSlices, testing::Values(1, 2, 3, 4, 5, 6, 7, 8));

TEST_P(HandEditsBetweenSlices, KeepBoardStackAndSearchSound) {
    std::mt19937 rng(GetParam());
    std::uniform_int_distribution<int> targets(1, boardSize);
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<int> moves(0, 3);

    Puzzle puzzle;
    QueenTracker tracker(puzzle);
    puzzle.clearBoard(targets(rng));
    for (int iteration = 0; iteration < 3000; ++iteration) {
        const int roll = percent(rng);
        const bool exhausted = puzzle.searchState() == SearchState::Exhausted;
        // Of 100 rolls, 2 clear the board, 33 make hand moves and 65 run a slice. Once the search
        // is exhausted 30 clear it, since slices would do nothing and most of the iterations would
        // be wasted.
        if (roll < 2 || (exhausted && roll < 30)) {
            puzzle.clearBoard(targets(rng));
            // The board was cleared without reports, so the tracker has to be told.
            tracker.forgetQueens();
        } else if (roll < 35) {
            // Zero to three moves, so some rounds leave the position as it was.
            for (int move = moves(rng); move > 0; --move)
                playerMove(puzzle, rng);
        } else {
            ASSERT_TRUE(isSound(runSlice(puzzle), puzzle)) << "iteration " << iteration;
        }
        ASSERT_TRUE(isConsistent(puzzle, tracker.order())) << "iteration " << iteration;
    }
    // Wherever the edits left it, the search still comes to an end.
    expectSearchEnds(puzzle, tracker);
}

TEST(HandEdits, EmptyingASolvedBoardStartsTheSearchOver) {
    Puzzle puzzle;
    puzzle.clearBoard(5);
    // A covering found after a pause, so that a stale resume square would show.
    bool paused = false;
    for (int call = 0; call < callLimit; ++call) {
        puzzle.searchSlice();
        paused = paused || puzzle.searchState() == SearchState::Paused;
        // Earlier coverings found before any pause do not count, as no resume square would have
        // been stored by then.
        if (paused && puzzle.searchState() == SearchState::Solved)
            break;
    }
    ASSERT_EQ(puzzle.searchState(), SearchState::Solved);
    // Confirms that there is an old resume square that the next search could wrongly start from.
    ASSERT_FALSE(puzzle.resumeSquare() == Square{});
    // Bottom entry first, so every removal but the last is of a queen below the top.
    for (const Square queen : stackOf(puzzle))
        puzzle.removeQueen(queen);

    // Attached after the removals, so its first event is the first move of the new search.
    QueenTracker tracker(puzzle);
    EXPECT_EQ(puzzle.searchSlice(), 5);
    EXPECT_EQ(puzzle.searchState(), SearchState::Solved);
    EXPECT_EQ(stackOf(puzzle), firstCovering);
    ASSERT_FALSE(tracker.events().empty());
    EXPECT_EQ(tracker.events().front(), (QueenEvent{true, {1, 1}}));
}

// Runs the search for the target until it pauses with between `fewest` and `most` queens.
testing::AssertionResult pauseWith(Puzzle& puzzle, int target, int fewest, int most) {
    // Starts from a cleared board, so queens placed before the call are lost. It fails if the
    // search ends without a matching pause.
    puzzle.clearBoard(target);
    for (int call = 0; call < callLimit && puzzle.searchState() != SearchState::Exhausted; ++call) {
        puzzle.searchSlice();
        if (puzzle.searchState() == SearchState::Paused && puzzle.queenCount() >= fewest &&
            puzzle.queenCount() <= most)
            return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "no such pause";
}

class QueensAddedWhilePaused : public testing::TestWithParam<int> {};

// The number of queens added beyond the target: up to it exactly, and past it.
INSTANTIATE_TEST_SUITE_P(ExtraQueens, QueensAddedWhilePaused, testing::Values(0, 1));

TEST_P(QueensAddedWhilePaused, MakeTheSearchTakeTheTopQueenFirst) {
    Puzzle puzzle;
    // Paused with no queens on the board, so every queen on the stack below is one placed by hand.
    ASSERT_TRUE(pauseWith(puzzle, 3, 0, 0));
    // Placed from the bottom of the board, away from where the search was.
    while (puzzle.queenCount() < puzzle.targetCount() + GetParam()) {
        Square lastFree{};
        // Walks through all the free squares and keeps the last. On the empty board this is (8,8),
        // then (6,7), then (4,6); with one queen beyond the target, (7,5) follows.
        for (Square next{}; puzzle.nextFreeSquare(next);)
            lastFree = next;
        ASSERT_FALSE(lastFree == Square{});
        puzzle.placeQueen(lastFree);
    }
    const Square top = puzzle.queenStack(puzzle.queenCount());
    // If the two were the same square, the test could not tell the top queen from the one the
    // search had stopped at.
    ASSERT_FALSE(top == puzzle.resumeSquare());

    struct Report {
        Square square;
        bool occupied;
    };
    std::vector<Report> reports;
    const auto report = [&](Square square) {
        reports.push_back({square, puzzle.cell(square).occupied});
    };
    puzzle.setRepaintHook(report);
    puzzle.searchSlice();
    ASSERT_FALSE(reports.empty());
    // A removal reports the queen's own square first, so the first report shows which queen was
    // taken and, being unoccupied, that it was taken away.
    EXPECT_EQ(reports.front().square, top);
    EXPECT_FALSE(reports.front().occupied);

    // Takes the place of the hook above and starts from the queens the slice left on the stack.
    QueenTracker tracker(puzzle);
    ASSERT_TRUE(isConsistent(puzzle, tracker.order()));
    expectSearchEnds(puzzle, tracker);
}

TEST(HandEdits, RemovingAQueenBelowTheTopWhilePausedKeepsTheSearchSound) {
    Puzzle puzzle;
    // At least three queens, so that there is one under the top and another under that.
    ASSERT_TRUE(pauseWith(puzzle, 5, 3, 5));

    QueenTracker tracker(puzzle);
    const Square below = puzzle.queenStack(puzzle.queenCount() - 1);
    puzzle.removeQueen(below);
    ASSERT_TRUE(isConsistent(puzzle, tracker.order()));
    expectSearchEnds(puzzle, tracker);
}

} // namespace
} // namespace core
