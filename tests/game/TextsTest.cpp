/*
 * Checks, word for word, the Dutch sentences that tell of squares, queens, free squares, keys that
 * can go no further and a page that did not open. The tests about the board build a fresh puzzle
 * through one helper and hand it, or a cell of it, to the function under test; the others pass
 * plain values. No state is shared, so the tests can run in any order.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "Texts.h"

namespace {

using core::Square;
using namespace game::spoken;

// Queens are placed in the order of the list, on a board cleared first. No list in these tests
// holds two queens that attack each other.
core::Puzzle boardWith(std::initializer_list<Square> queens) {
    core::Puzzle puzzle;
    puzzle.clearBoard(8);
    for (const Square square : queens)
        puzzle.placeQueen(square);
    return puzzle;
}

TEST(TextsTest, SquaresAreNamedByColumnRowAndWhatStandsOnThem) {
    const core::Puzzle puzzle = boardWith({{3, 2}});
    EXPECT_EQ(squareWithState({3, 2}, puzzle.cell({3, 2})), "kolom 3, rij 2, koningin");
    // Column 3 is shared with the queen on (3,2), hence attacked; (4,5) below is one column and
    // three rows away from it, hence free.
    EXPECT_EQ(squareWithState({3, 8}, puzzle.cell({3, 8})), "kolom 3, rij 8, aangevallen");
    EXPECT_EQ(squareWithState({4, 5}, puzzle.cell({4, 5})), "kolom 4, rij 5, vrij");
}

TEST(TextsTest, QueensAreListedInScanOrder) {
    const struct {
        // The array behind each list lives as long as the case itself, as the braces initialise
        // the member directly.
        std::initializer_list<Square> queens;
        std::string words;
    } cases[] = {
        {{}, "geen koninginnen"},
        {{{5, 3}}, "1 koningin: kolom 5, rij 3"},
        {{{5, 3}, {1, 1}, {3, 2}}, "3 koninginnen: kolom 1, rij 1; kolom 3, rij 2; kolom 5, rij 3"},
    };
    for (const auto& [queens, words] : cases)
        EXPECT_EQ(queensOn(boardWith(queens)), words);
}

TEST(TextsTest, FreeSquaresAreCountedAndListedRowByRow) {
    EXPECT_EQ(freeSquaresOn(boardWith({})), "64 vrije velden: het hele bord");
    EXPECT_EQ(freeSquaresOn(boardWith({{1, 1}, {3, 2}, {5, 3}, {2, 4}, {4, 5}})),
              "geen vrije velden");
    // Rows without a free square, such as row 6, are left out. A queen on (4,5) covers all six
    // squares, which gives the full covering above.
    EXPECT_EQ(freeSquaresOn(boardWith({{1, 1}, {3, 2}, {5, 3}, {2, 4}})),
              "6 vrije velden; rij 5: kolom 4, 8; rij 7: kolom 4, 6; rij 8: kolom 4, 7");
    // The queen takes her own square and attacks 7 each along row, column and diagonal: 64 - 22 =
    // 42. The text is cut before row 3 to keep the expectation short.
    const std::string oneQueen = freeSquaresOn(boardWith({{1, 1}}));
    EXPECT_EQ(oneQueen.substr(0, oneQueen.find("; rij 3")),
              "42 vrije velden; rij 2: kolom 3, 4, 5, 6, 7, 8");
}

TEST(TextsTest, KeysThatLeaveSomethingWhereItIsSayWhere) {
    EXPECT_EQ(cursorAtEnd(BoardEnd::FirstColumn, {1, 3}), "kolom 1 is de eerste");
    EXPECT_EQ(cursorAtEnd(BoardEnd::LastColumn, {8, 3}), "kolom 8 is de laatste");
    EXPECT_EQ(cursorAtEnd(BoardEnd::FirstRow, {4, 1}), "rij 1 is de eerste");
    EXPECT_EQ(cursorAtEnd(BoardEnd::LastRow, {4, 8}), "rij 8 is de laatste");
    EXPECT_EQ(cursorAtEnd(BoardEnd::FirstSquare, {1, 1}), "kolom 1, rij 1 is het eerste veld");
    EXPECT_EQ(cursorAtEnd(BoardEnd::LastSquare, {8, 8}), "kolom 8, rij 8 is het laatste veld");
    // The flag picks the end: true for the maximum or the last button, false for the minimum or
    // the first.
    EXPECT_EQ(numberAtEnd(8, true), "8 is het maximum");
    EXPECT_EQ(numberAtEnd(1, false), "1 is het minimum");
    EXPECT_EQ(modeButtonAtEnd(game::names::programMode, false), "program is de eerste");
    EXPECT_EQ(modeButtonAtEnd(game::names::playerMode, true), "speler is de laatste");
}

TEST(TextsTest, APageThatCannotBeOpenedIsNamedWithWhyAndWhatToDo) {
    const struct {
        game::PageFailure failure;
        const char* said;
    } cases[] = {
        {game::PageFailure::Missing,
         "De pagina \"queens-nl.html\" kan niet worden geopend. Het bestand van de pagina "
         "ontbreekt; installeer het programma opnieuw."},
        {game::PageFailure::NoBrowser,
         "De pagina \"queens-nl.html\" kan niet worden geopend. Er is geen browser ingesteld; "
         "installeer een browser of kies een standaardbrowser."},
        {game::PageFailure::BrowserFailed,
         "De pagina \"queens-nl.html\" kan niet worden geopend. De browser kon de pagina niet "
         "tonen; probeer het nog eens of kies een andere standaardbrowser."},
    };
    // The first sentence is the same for each failure; the reason and the advice after it differ.
    for (const auto& [failure, said] : cases)
        EXPECT_EQ(game::pageNotOpened("queens-nl.html", failure), said);
}

} // namespace
