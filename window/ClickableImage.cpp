#include "ClickableImage.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "FocusFrame.h"

namespace window {

ClickableImage::ClickableImage(QWidget* parent) : QLabel(parent) {
    setFocusPolicy(Qt::TabFocus);
}

// The style's focus mark is too faint over a picture: a frame in the selection colour shows it.
void ClickableImage::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    paintFocusFrame(painter, rect(), 2, palette().color(QPalette::Highlight));
}

void ClickableImage::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
}

void ClickableImage::mouseReleaseEvent(QMouseEvent* event) {
    const bool released = pressed_ && event->button() == Qt::LeftButton &&
                          rect().contains(event->position().toPoint());
    pressed_ = false;
    if (released)
        click();
}

// Unlike QWidget's, which takes the second press of a double click for a press.
void ClickableImage::mouseDoubleClickEvent(QMouseEvent*) {}

void ClickableImage::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!event->isAutoRepeat())
            click();
        break;
    default:
        QLabel::keyPressEvent(event);
    }
}

} // namespace window
