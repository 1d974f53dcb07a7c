#pragma once

#include <QAccessible>

namespace window::accessibility {

// An object a screen reader finds that stands for no widget and has no children, and whose text
// it cannot set: a square of the board, an announcement, the board's answer for a cell off it.
class AccessibleLeaf : public QAccessibleInterface {
public:
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}
};

} // namespace window::accessibility
