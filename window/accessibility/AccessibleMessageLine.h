#pragma once

#include <QAccessibleWidget>

namespace window {
class MessageLine;
} // namespace window

namespace window::accessibility {

// The message line as a status bar named by the message it shows.
class AccessibleMessageLine : public QAccessibleWidget {
public:
    explicit AccessibleMessageLine(MessageLine* line);

    QString text(QAccessible::Text type) const override;

private:
    MessageLine* line() const;
};

} // namespace window::accessibility
