#include "PaintBox.h"

#include <QMouseEvent>
#include <QPainter>

PaintBox::PaintBox(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QImage& PaintBox::canvas() {
    // The size can change while the widget is hidden, before any resize event.
    if (canvas_.size() != size()) {
        canvas_ = QImage(size(), QImage::Format_RGB32);
        canvas_.fill(Qt::white);
    }
    return canvas_;
}

void PaintBox::invalidate() {
    // A hidden widget gets no paint event; showing it repaints it whole anyway.
    if (repaintPending_ || !isVisible())
        return;
    repaintPending_ = true;
    update();
}

void PaintBox::paintEvent(QPaintEvent* event) {
    // What the owner draws in answer to paint() is shown by this very paint.
    repaintPending_ = true;
    emit paint();
    repaintPending_ = false;
    QPainter painter(this);
    // Pixel for pixel, also where the screen has more than one device pixel per pixel.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(event->rect(), canvas(), event->rect());
}

void PaintBox::mousePressEvent(QMouseEvent* event) {
    reportMouseDown(event, false);
}

void PaintBox::mouseDoubleClickEvent(QMouseEvent* event) {
    reportMouseDown(event, true);
}

void PaintBox::reportMouseDown(QMouseEvent* event, bool doubleClick) {
    emit mouseDown(event->button(), event->buttons(), event->modifiers(), doubleClick,
                   event->position().toPoint());
}
