#pragma once

#include <QImage>
#include <QWidget>

// A surface to paint on: the widget shows its own image, which its owner draws into at any
// time. When the platform asks for the widget to be repainted, paint() lets the owner redraw
// the image first. Drawing outside a paint event is made visible by invalidate(), which asks
// for one repaint however often it is called before that repaint happens.
class PaintBox : public QWidget {
    Q_OBJECT

public:
    explicit PaintBox(QWidget* parent = nullptr);

    // Always the widget's size.
    QImage& canvas();
    void invalidate();

signals:
    void paint();
    // A mouse button went down on the widget. doubleClick marks the second press of a double
    // click; buttons holds every button down at that moment, modifiers the keys held.
    void mouseDown(Qt::MouseButton button, Qt::MouseButtons buttons,
                   Qt::KeyboardModifiers modifiers, bool doubleClick, QPoint position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void reportMouseDown(QMouseEvent* event, bool doubleClick);

    QImage canvas_;
    bool repaintPending_ = false;
};
