#pragma once

#include <QLabel>

namespace window {

// The line under the board where the window speaks to the player. A screen reader finds it as a
// status bar.
class MessageLine : public QLabel {
    Q_OBJECT

public:
    explicit MessageLine(QWidget* parent = nullptr);

    // Shows the message in a line that fits it. Shown aloud, it is to be heard, also where the
    // line shows it already.
    void showMessage(const QString& message, bool aloud);

signals:
    // The line shows a message, maybe the one it showed already, to be heard.
    void shownAloud();
};

} // namespace window
