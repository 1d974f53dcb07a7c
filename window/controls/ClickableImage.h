#pragma once

#include <QImage>
#include <QLabel>
#include <QString>

namespace window {

// A picture that acts as a link: clicked() follows a left click, that is a press and a release
// of the left button both on the picture; the second press of a double click is none. The
// keyboard reaches it by Tab, and Space or Enter then clicks it.
//
// The picture is an SVG file, rendered to fill the control at the screen's own resolution; where
// it draws nothing, the window's background shows.
class ClickableImage : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString pictureFile READ pictureFile WRITE setPictureFile)

public:
    explicit ClickableImage(QWidget* parent = nullptr);

    QString pictureFile() const { return pictureFile_; }
    void setPictureFile(const QString& file);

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
    QString pictureFile_;
    QImage picture_; // at the resolution it was last painted at
    bool pressed_ = false;
};

} // namespace window
