#include "window/controls/ModeButton.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QStyleOptionToolButton>
#include <algorithm>

namespace window {

ModeButton::ModeButton(QWidget* parent) : QToolButton(parent) {
    setFocusPolicy(Qt::TabFocus);
}

// A grouped button taking the focus would take the other buttons of its group out of the Tab
// chain; QWidget's handler only shows the focus.
void ModeButton::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
}

QList<ModeButton*> ModeButton::groupOnScreen() const {
    QList<ModeButton*> buttons;
    if (group()) {
        for (QAbstractButton* button : group()->buttons())
            if (auto* modeButton = qobject_cast<ModeButton*>(button))
                buttons.append(modeButton);
    } else {
        buttons.append(const_cast<ModeButton*>(this));
    }
    std::stable_sort(buttons.begin(), buttons.end(),
                     [](const ModeButton* a, const ModeButton* b) { return a->x() < b->x(); });
    return buttons;
}

// The arrow keys step through the mode buttons; the game decides where to.
void ModeButton::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        emit stepAsked(-1);
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        emit stepAsked(1);
        break;
    default:
        QToolButton::keyPressEvent(event);
    }
}

void ModeButton::initStyleOption(QStyleOptionToolButton* option) const {
    QToolButton::initStyleOption(option);
    // QPalette's == compares the colours, not the identities.
    const auto drawnBefore =
        std::find(drawnPalettes.cbegin(), drawnPalettes.cend(), option->palette);
    if (drawnBefore == drawnPalettes.cend()) {
        drawnPalettes.append(option->palette);
        return;
    }
    // The colour group in use (active, inactive) is the widget's state, not part of the colours.
    const QPalette::ColorGroup group = option->palette.currentColorGroup();
    option->palette = *drawnBefore;
    option->palette.setCurrentColorGroup(group);
}

} // namespace window
