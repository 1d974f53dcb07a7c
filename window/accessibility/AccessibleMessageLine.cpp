/*
 * Gives the message line's current text as its accessible name, read afresh at each request, and
 * leaves other kinds of text to QAccessibleWidget.
 */
#include "window/accessibility/AccessibleMessageLine.h"

#include "window/controls/MessageLine.h"

namespace window::accessibility {

AccessibleMessageLine::AccessibleMessageLine(MessageLine* line)
    : QAccessibleWidget(line, QAccessible::StatusBar) {}

MessageLine* AccessibleMessageLine::line() const {
    // The cast holds because the constructor accepts only a MessageLine.
    return static_cast<MessageLine*>(widget());
}

QString AccessibleMessageLine::text(QAccessible::Text type) const {
    if (type == QAccessible::Name)
        return line()->text();
    return QAccessibleWidget::text(type);
}

} // namespace window::accessibility
