#include <QAccessible>

#include "Accessibility.h"
#include "AccessibleBoard.h"
#include "AccessibleMessageLine.h"
#include "BoardView.h"
#include "MessageLine.h"

namespace window::accessibility {

namespace {

// The square's cell of the board's table, told of the event.
void notifyCell(BoardView* board, core::Square square, QAccessible::Event type) {
    QAccessibleEvent event(board, type);
    event.setChild(square.index());
    QAccessible::updateAccessibility(&event);
}

bool readingCursorCell(const BoardView* board, core::Square square) {
    return square == board->cursor() && board->hasFocus() && QAccessible::isActive();
}

} // namespace

void squareRedrawn(BoardView* board, core::Square square) {
    if (readingCursorCell(board, square))
        notifyCell(board, square, QAccessible::NameChanged);
}

void cursorMoved(BoardView* board) {
    if (readingCursorCell(board, board->cursor()))
        notifyCell(board, board->cursor(), QAccessible::Focus);
}

void squarePlayed(BoardView* board, core::Square square) {
    if (!QAccessible::isActive() || !board->puzzle())
        return;
    if (auto* line = board->window()->findChild<MessageLine*>())
        Announcer::of(line)->sayPlayedSquare(stateName(board->puzzle()->cell(square)));
}

void messageShown(MessageLine* line) {
    if (QAccessible::isActive() && !line->text().isEmpty())
        Announcer::of(line)->sayMessage(line->text());
}

} // namespace window::accessibility
