/*
 * Keeps a whole number within a range and shows it in a label that lies outside this widget.
 * Clicks on the arrows and changes of the range all end in setPosition, which clamps, refreshes
 * the label and signals a real change. Keys go another way: they are only reported by signals, and
 * the number stays until the owner sets it. Focus changes recolour the label.
 */
#include "window/controls/UpDown.h"

#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>
#include <algorithm>

namespace window {

namespace {

QToolButton* makeArrow(QWidget* parent, Qt::ArrowType arrow, const char* name) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setArrowType(arrow);
    // An arrow held down keeps sending clicked, and so keeps stepping.
    button->setAutoRepeat(true);
    // The arrows refuse the focus so that keys reach the up-down's own keyPressEvent.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

UpDown::UpDown(QWidget* parent)
    : QWidget(parent), up_(makeArrow(this, Qt::UpArrow, "up")),
      down_(makeArrow(this, Qt::DownArrow, "down")) {
    setFocusPolicy(Qt::StrongFocus);
    connect(up_, &QToolButton::clicked, this, [this] { stepBy(1); });
    connect(down_, &QToolButton::clicked, this, [this] { stepBy(-1); });
}

void UpDown::setMinimum(int minimum) {
    minimum_ = minimum;
    // std::clamp needs minimum <= maximum, so the other bound gives way: with 0 to 100, a minimum
    // of 120 makes the range 120 to 120 and moves the position to 120.
    maximum_ = std::max(maximum_, minimum_);
    setPosition(position_);
}

void UpDown::setMaximum(int maximum) {
    maximum_ = maximum;
    minimum_ = std::min(minimum_, maximum_);
    setPosition(position_);
}

void UpDown::setPosition(int position) {
    position = std::clamp(position, minimum_, maximum_);
    const bool changed = position != position_;
    position_ = position;
    // The label is refreshed before the signal, so slots find both up to date; setting the same
    // number again signals nothing.
    showPosition();
    if (!changed)
        return;
    emit positionChanged(position_);
}

void UpDown::setAssociate(QLabel* associate) {
    associate_ = associate;
    showPosition();
    showFocus();
}

void UpDown::showPosition() {
    if (associate_)
        associate_->setText(QString::number(position_));
}

void UpDown::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    showFocus();
}

void UpDown::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    showFocus();
}

// As a spin box shows its number selected when the keyboard brings the focus to it. A click on
// an arrow focuses the up-down too, and then, as the style does with buttons, it shows nothing.
void UpDown::showFocus() {
    if (!associate_)
        return;
    const bool shown = hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange);
    associate_->setAutoFillBackground(shown);
    associate_->setBackgroundRole(shown ? QPalette::Highlight : QPalette::NoRole);
    associate_->setForegroundRole(shown ? QPalette::HighlightedText : QPalette::NoRole);
}

void UpDown::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)
        emit stepAsked(event->key() == Qt::Key_Up ? 1 : -1);
    else if (typed.size() == 1 && typed[0].isDigit())
        emit digitTyped(typed[0].digitValue());
    else
        QWidget::keyPressEvent(event);
}

void UpDown::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // At an odd height the lower arrow gets the spare pixel: 25 splits into 12 and 13.
    const int upperHalf = height() / 2;
    up_->setGeometry(0, 0, width(), upperHalf);
    down_->setGeometry(0, upperHalf, width(), height() - upperHalf);
}

} // namespace window
