#include "RadioToolButton.h"

namespace window {

RadioToolButton::RadioToolButton(QWidget* parent) : QToolButton(parent) {
    setFocusPolicy(Qt::TabFocus);
}

// A grouped button taking the focus would take the other buttons of its group out of the Tab
// chain; QWidget's handler only shows the focus.
void RadioToolButton::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
}

} // namespace window
