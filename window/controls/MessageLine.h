#pragma once

#include <QLabel>

#include "Messages.h"

namespace window {

// The line under the board where the window speaks to the player. A screen reader finds it as a
// status bar and hears every message it is shown to say.
class MessageLine : public QLabel {
    Q_OBJECT

public:
    enum class Announcement { Aloud, Silent };

    explicit MessageLine(QWidget* parent = nullptr);

    // Shows the message in a line that fits it. Said aloud, a screen reader hears it, also when
    // the line shows it already.
    void showMessage(Message message, Announcement announcement = Announcement::Aloud);
};

} // namespace window
