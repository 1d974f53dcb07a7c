#include "window/accessibility/AccessibleBoard.h"

#include <QPointer>
#include <QWindow>

#include "game/Texts.h"
#include "window/accessibility/AccessibleLeaf.h"
#include "window/board/BoardView.h"

namespace window::accessibility {

using core::Square;

namespace {

// One square of the board: a button in its place of the board's table.
class AccessibleSquare : public AccessibleLeaf,
                         public QAccessibleTableCellInterface,
                         public QAccessibleActionInterface {
public:
    AccessibleSquare(const AccessibleBoard* table, Square square)
        : board_(table->board()), square_(square) {}

    bool isValid() const override { return board_ != nullptr; }
    QWindow* window() const override { return board_ ? board_->window()->windowHandle() : nullptr; }
    void* interface_cast(QAccessible::InterfaceType type) override {
        switch (type) {
        case QAccessible::TableCellInterface:
            return static_cast<QAccessibleTableCellInterface*>(this);
        case QAccessible::ActionInterface:
            return static_cast<QAccessibleActionInterface*>(this);
        default:
            return nullptr;
        }
    }

    QAccessibleInterface* parent() const override { return table(); }

    QString text(QAccessible::Text type) const override {
        if (type != QAccessible::Name || !board_ || !board_->shownBoard())
            return {};
        return QString::fromUtf8(
            game::spoken::squareWithState(square_, board_->shownBoard()->liveCell(square_)));
    }

    QRect rect() const override {
        if (!board_)
            return {};
        const QRect square = board_->squareArea(square_);
        return {board_->mapToGlobal(square.topLeft()), square.size()};
    }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override {
        QAccessible::State state;
        if (!board_)
            return state;
        state.focusable = true;
        state.focused = board_->hasFocus() && board_->cursor() == square_;
        return state;
    }

    // QAccessibleTableCellInterface
    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return square_.column - 1; }
    int rowIndex() const override { return square_.row - 1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override {
        return QAccessible::queryAccessibleInterface(board_);
    }

    // QAccessibleActionInterface: a press is a click on the square.
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& action) override {
        if (action == pressAction() && board_)
            board_->pressSquare(square_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<BoardView> board_;
    Square square_;
};

// A row or column index of the board's table, from 0.
bool onBoard(int index) {
    return index >= 0 && index < core::boardSize;
}

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
// What the board answers for a cell off the board: the AT-SPI adaptor of Qt before 6.8 asks the
// cell it is given for its extent and selection without checking that there is one, which any
// program on the accessibility bus can ask for. It is no object a screen reader could find, and
// has no extent.
class OffBoardCell : public AccessibleLeaf, public QAccessibleTableCellInterface {
public:
    bool isValid() const override { return false; }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::TableCellInterface
                   ? static_cast<QAccessibleTableCellInterface*>(this)
                   : nullptr;
    }
    QAccessibleInterface* parent() const override { return nullptr; }
    QString text(QAccessible::Text) const override { return {}; }
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return QAccessible::NoRole; }
    QAccessible::State state() const override { return {}; }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return -1; }
    int rowIndex() const override { return -1; }
    int columnExtent() const override { return 0; }
    int rowExtent() const override { return 0; }
    QAccessibleInterface* table() const override { return nullptr; }
};

QAccessible::Id registerOffBoardCell() {
    return QAccessible::registerAccessibleInterface(new OffBoardCell);
}
#else
QAccessible::Id registerOffBoardCell() {
    return 0;
}
#endif

} // namespace

AccessibleBoard::AccessibleBoard(BoardView* board)
    : QAccessibleWidget(board, QAccessible::Table), offBoardId_(registerOffBoardCell()) {}

AccessibleBoard::~AccessibleBoard() {
    if (offBoardId_ != 0)
        QAccessible::deleteAccessibleInterface(offBoardId_);
    for (const QAccessible::Id id : cellIds_)
        if (id != 0)
            QAccessible::deleteAccessibleInterface(id);
}

BoardView* AccessibleBoard::board() const {
    return static_cast<BoardView*>(widget());
}

QAccessibleInterface* AccessibleBoard::cell(Square square) const {
    QAccessible::Id& id = cellIds_[square.index()];
    if (id == 0)
        id = QAccessible::registerAccessibleInterface(new AccessibleSquare(this, square));
    return QAccessible::accessibleInterface(id);
}

void* AccessibleBoard::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

int AccessibleBoard::childCount() const {
    return core::squareCount;
}

QAccessibleInterface* AccessibleBoard::child(int index) const {
    if (index < 0 || index >= core::squareCount)
        return nullptr;
    return cell(Square::atIndex(index));
}

int AccessibleBoard::indexOfChild(const QAccessibleInterface* child) const {
    for (int index = 0; index < core::squareCount; ++index)
        if (cellIds_[index] != 0 && QAccessible::accessibleInterface(cellIds_[index]) == child)
            return index;
    return -1;
}

// Any point, as far off the screen as the coordinates reach: measured from the board's corner in
// doubles, where no difference overflows.
QAccessibleInterface* AccessibleBoard::childAt(int x, int y) const {
    // The board's corner as the cells' rectangles place it, in whole pixels of the screen, where
    // a window at a scale that is not whole may lie between them; the rest in doubles, which no
    // point on the bus can overflow.
    const QPointF corner(board()->mapToGlobal(QPoint(0, 0)));
    const std::optional<core::Square> square = board()->squareAt(QPointF(x, y) - corner);
    return square ? cell(*square) : nullptr;
}

QAccessibleInterface* AccessibleBoard::focusChild() const {
    return board()->hasFocus() ? cell(board()->cursor()) : nullptr;
}

QAccessibleInterface* AccessibleBoard::cellAt(int row, int column) const {
    if (!onBoard(row) || !onBoard(column))
        return offBoardId_ != 0 ? QAccessible::accessibleInterface(offBoardId_) : nullptr;
    return cell({column + 1, row + 1});
}

QString AccessibleBoard::columnDescription(int column) const {
    if (!onBoard(column))
        return {};
    return QString::fromUtf8(game::spoken::columnName(column + 1));
}

QString AccessibleBoard::rowDescription(int row) const {
    if (!onBoard(row))
        return {};
    return QString::fromUtf8(game::spoken::rowName(row + 1));
}

} // namespace window::accessibility
