#include <emscripten/bind.h>

#include "core/Puzzle.h"

// The core's whole search for one target in the browser, as the core's own benchmark runs it
// natively: slice after slice, going on after every covering, until it is exhausted. Answers the
// number of coverings.
namespace {

int searchEveryCovering(int target) {
    core::Puzzle puzzle;
    puzzle.clearBoard(target);
    int coverings = 0;
    while (puzzle.searchState() != core::SearchState::Exhausted) {
        puzzle.searchSlice();
        if (puzzle.searchState() == core::SearchState::Solved)
            ++coverings;
    }
    return coverings;
}

} // namespace

EMSCRIPTEN_BINDINGS(search_bench) {
    emscripten::function("searchEveryCovering", &searchEveryCovering);
}
