#include "MessageLine.h"

#include "accessibility/Accessibility.h"

namespace window {

MessageLine::MessageLine(QWidget* parent) : QLabel(parent) {}

void MessageLine::showMessage(Message message, Announcement announcement) {
    setText(messageText(message));
    adjustSize();
    if (announcement == Announcement::Aloud)
        accessibility::messageShown(this);
}

} // namespace window
