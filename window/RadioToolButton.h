#pragma once

#include <QToolButton>

namespace window {

// A checkable tool button of an exclusive button group that behaves as a radio button: the
// arrow keys move between the group's buttons, checking the one they reach, and Space clicks
// it. Unlike Qt's grouped buttons, each stays a stop of its own for Tab.
class RadioToolButton : public QToolButton {
    Q_OBJECT

public:
    explicit RadioToolButton(QWidget* parent = nullptr);

protected:
    void focusInEvent(QFocusEvent* event) override;
};

} // namespace window
