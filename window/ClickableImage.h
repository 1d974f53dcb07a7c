#pragma once

#include <QLabel>

namespace window {

// A picture that acts as a link: clicked() follows a left click, that is a press and a release
// of the left button both on the picture; the second press of a double click is none. The
// keyboard reaches it by Tab, and Space or Enter then clicks it.
class ClickableImage : public QLabel {
    Q_OBJECT

public:
    explicit ClickableImage(QWidget* parent = nullptr);

public slots:
    void click() { emit clicked(); }

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool pressed_ = false;
};

} // namespace window
