#pragma once

#include <QLabel>

#include "Messages.h"

namespace window {

// The line under the board where the window speaks to the player. A screen reader finds it as a
// status bar and hears every new message, as QLabel announces every change of its text.
class MessageLine : public QLabel {
    Q_OBJECT

public:
    explicit MessageLine(QWidget* parent = nullptr);

    // Shows the message in a line that fits it.
    void showMessage(Message message);
};

} // namespace window
