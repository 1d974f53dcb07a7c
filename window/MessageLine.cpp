/*
 * Turns a message into its text and fits the label to it.
 */
#include "MessageLine.h"

namespace window {

MessageLine::MessageLine(QWidget* parent) : QLabel(parent) {}

void MessageLine::showMessage(Message message) {
    setText(messageText(message));
    adjustSize();
}

} // namespace window
