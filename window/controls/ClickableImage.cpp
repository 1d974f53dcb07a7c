#include "window/controls/ClickableImage.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "window/DevicePixels.h"
#include "window/controls/FocusFrame.h"
#include "window/controls/Pictures.h"

namespace window {

namespace {

constexpr int focusFrameWidth = 2; // in logical pixels

} // namespace

ClickableImage::ClickableImage(QWidget* parent) : QLabel(parent) {
    setFocusPolicy(Qt::TabFocus);
}

void ClickableImage::setPictureFile(const QString& file) {
    pictureFile_ = file;
    picture_ = QImage();
    update();
}

// The style's focus mark is too faint over a picture: a frame in the selection colour shows it.
void ClickableImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const DevicePixelPainting inDevicePixels(painter);
    const QSize size = devicePixels(rect(), inDevicePixels.ratio()).size();
    if (picture_.size() != size)
        picture_ = renderedPicture(pictureFile_, size);
    painter.drawImage(QPoint(0, 0), picture_);
    if (hasFocus())
        paintFocusFrame(painter, QRect(QPoint(0, 0), size),
                        devicePixels(focusFrameWidth, inDevicePixels.ratio()),
                        palette().color(QPalette::Highlight));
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
