/*
 * Builds the Dutch sentences that depend on a page, a number or the puzzle's state, keeping
 * nothing between calls. The names nest: squareName is made from columnName and rowName, and
 * squareWithState and the lists build on it, so rewording one changes all that use it. The two
 * board lists read the puzzle's cells as they are at the call, collect the pieces and leave the
 * separators to joined.
 */
#include "Texts.h"

#include <vector>

namespace game {

namespace {

std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string whole;
    for (const std::string& part : parts) {
        // Tests the text so far, not the position, so empty parts at the front would get no
        // separator. The callers here pass no empty parts: "1", "2", "8" with ", " become "1, 2,
        // 8".
        if (!whole.empty())
            whole += separator;
        whole += part;
    }
    return whole;
}

std::string numbered(std::string_view word, int number) {
    return std::string(word) + ' ' + std::to_string(number);
}

} // namespace

std::string pageNotOpened(std::string_view page, PageFailure failure) {
    std::string_view why;
    switch (failure) {
    case PageFailure::Missing:
        why = "Het bestand van de pagina ontbreekt; installeer het programma opnieuw.";
        break;
    case PageFailure::NoBrowser:
        why = "Er is geen browser ingesteld; installeer een browser of kies een standaardbrowser.";
        break;
    case PageFailure::BrowserFailed:
        why = "De browser kon de pagina niet tonen; probeer het nog eens of kies een andere "
              "standaardbrowser.";
        break;
    }
    return "De pagina \"" + std::string(page) + "\" kan niet worden geopend. " + std::string(why);
}

namespace spoken {

std::string numberAtEnd(int number, bool maximum) {
    return std::to_string(number) + (maximum ? " is het maximum" : " is het minimum");
}

std::string modeButtonAtEnd(std::string_view button, bool last) {
    return std::string(button) + (last ? " is de laatste" : " is de eerste");
}

std::string cursorAtEnd(BoardEnd end, core::Square square) {
    switch (end) {
    case BoardEnd::FirstColumn:
        return columnName(square.column) + " is de eerste";
    case BoardEnd::LastColumn:
        return columnName(square.column) + " is de laatste";
    case BoardEnd::FirstRow:
        return rowName(square.row) + " is de eerste";
    case BoardEnd::LastRow:
        return rowName(square.row) + " is de laatste";
    case BoardEnd::FirstSquare:
        return squareName(square) + " is het eerste veld";
    case BoardEnd::LastSquare:
        return squareName(square) + " is het laatste veld";
    }
    return {};
}

// The view points at a string literal, so it stays valid after the call. A queen is tested first:
// an occupied square is "koningin" whatever its lines hold.
std::string_view stateName(core::Cell cell) {
    if (cell.occupied)
        return "koningin";
    return cell.lines != 0 ? "aangevallen" : "vrij";
}

std::string squareName(core::Square square) {
    return columnName(square.column) + ", " + rowName(square.row);
}

std::string squareWithState(core::Square square, core::Cell cell) {
    return squareName(square) + ", " + std::string(stateName(cell));
}

std::string columnName(int column) {
    return numbered("kolom", column);
}

std::string rowName(int row) {
    return numbered("rij", row);
}

std::string queensOn(const core::Puzzle& puzzle) {
    std::vector<std::string> squares;
    for (int index = 0; index < core::squareCount; ++index) {
        const core::Square square = core::Square::atIndex(index);
        if (puzzle.cell(square).occupied)
            squares.push_back(squareName(square));
    }
    if (squares.empty())
        return "geen koninginnen";
    // Squares are parted by "; " because each name already holds a comma: one queen gives "1
    // koningin: kolom 3, rij 5".
    return std::to_string(squares.size()) +
           (squares.size() == 1 ? " koningin: " : " koninginnen: ") + joined(squares, "; ");
}

std::string freeSquaresOn(const core::Puzzle& puzzle) {
    int count = 0;
    std::vector<std::string> rows;
    for (int row = 1; row <= core::boardSize; ++row) {
        std::vector<std::string> columns;
        // This test of a free square must stay in step with stateName, which calls a square "vrij"
        // when it is not occupied and its lines are 0.
        for (int column = 1; column <= core::boardSize; ++column)
            if (puzzle.cell({column, row}) == core::Cell{})
                columns.push_back(std::to_string(column));
        count += int(columns.size());
        if (!columns.empty())
            rows.push_back(rowName(row) + ": kolom " + joined(columns, ", "));
    }
    if (count == 0)
        return "geen vrije velden";
    // Without this case a wholly free board would have every column of every row read out.
    if (count == core::squareCount)
        return std::to_string(count) + " vrije velden: het hele bord";
    return std::to_string(count) + (count == 1 ? " vrij veld; " : " vrije velden; ") +
           joined(rows, "; ");
}

} // namespace spoken

} // namespace game
