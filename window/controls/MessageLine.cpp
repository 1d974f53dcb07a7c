/*
 * Sets text and size before signalling, so whoever handles shownAloud finds the new message.
 */
#include "window/controls/MessageLine.h"

namespace window {

MessageLine::MessageLine(QWidget* parent) : QLabel(parent) {}

void MessageLine::showMessage(const QString& message, bool aloud) {
    setText(message);
    adjustSize();
    if (aloud)
        emit shownAloud();
}

} // namespace window
