#pragma once

#include <QLabel>

namespace window {

// A picture that acts as a link: clicked() follows a left click, that is a press and a release
// of the left button both on the picture.
class ClickableImage : public QLabel {
    Q_OBJECT

public:
    explicit ClickableImage(QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};

} // namespace window
