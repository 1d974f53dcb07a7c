#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QToolButton;

namespace window {

// A pair of arrow buttons, up above down, that step a whole number between a minimum and a
// maximum. The number is shown by an associated label beside the arrows, which the up-down
// keeps up to date. The Up and Down keys and the digits typed while the up-down has the focus are
// passed on to its owner, which sets the number; the label shows that focus as a selected number
// when it came by the keyboard. To a screen reader it is a spin box.
class UpDown : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int minimum READ minimum WRITE setMinimum)
    Q_PROPERTY(int maximum READ maximum WRITE setMaximum)
    Q_PROPERTY(int position READ position WRITE setPosition NOTIFY positionChanged)

public:
    explicit UpDown(QWidget* parent = nullptr);

    int minimum() const { return minimum_; }
    int maximum() const { return maximum_; }
    int position() const { return position_; }
    void setMinimum(int minimum);
    void setMaximum(int maximum);
    // Clamped to the range.
    void setPosition(int position);
    void setAssociate(QLabel* associate);

signals:
    void positionChanged(int position);
    // Up or Down (+1 or -1), or a digit typed, while the up-down has the focus: the up-down's
    // owner decides what the key does to the number.
    void stepAsked(int step);
    void digitTyped(int digit);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void stepBy(int steps) { setPosition(position_ + steps); }

    void showPosition();
    void showFocus();

    int minimum_ = 0;
    int maximum_ = 100;
    int position_ = 0;
    QToolButton* up_;
    QToolButton* down_;
    QPointer<QLabel> associate_;
};

} // namespace window
