#include "ModeButton.h"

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
