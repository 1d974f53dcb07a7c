#pragma once

#include <QAccessibleWidget>
#include <array>

#include "core/Puzzle.h"

namespace window {
class BoardView;
} // namespace window

namespace window::accessibility {

// The board as a screen reader finds it: a table of 8 × 8 squares, each named "kolom C, rij R, S"
// from the game's board as it stands at the moment it is asked for, where S is what stands on the
// square. The square
// under the keyboard cursor is the focused one while the board has the focus.
//
// The squares are buttons, which a press plays as a click does, not table cells: a screen reader
// reads a table cell's whole row whenever the focus comes to another row, eight names for one
// step of the cursor, and ignores a change of its name. Each name says its column and row, so
// what the table's cells would add is said anyway.
class AccessibleBoard : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit AccessibleBoard(BoardView* board);
    ~AccessibleBoard() override;

    BoardView* board() const;
    QAccessibleInterface* cell(core::Square square) const;

    // QAccessibleInterface
    void* interface_cast(QAccessible::InterfaceType type) override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    // QAccessibleTableInterface; the board has no caption and nothing to select, and a row or
    // column off the board no cell and no description, whatever a program on the bus asks.
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return core::boardSize; }
    int rowCount() const override { return core::boardSize; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    // The cells are made when first asked for and registered with Qt, which gives each the
    // lasting identity that a screen reader holds on to.
    mutable std::array<QAccessible::Id, core::squareCount> cellIds_{};
    // What cellAt answers for a place off the board: nothing, where Qt's adaptor lets it.
    QAccessible::Id offBoardId_ = 0;
};

} // namespace window::accessibility
