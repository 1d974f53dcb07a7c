#include "Pictures.h"

#include <QPainter>
#include <QSvgRenderer>

namespace window {

QImage renderedPicture(const QString& file, QSize pixels) {
    return renderedPictures(file, {pixels}).value(0);
}

QList<QImage> renderedPictures(const QString& file, const QList<QSize>& sizes) {
    QSvgRenderer renderer(file);
    if (!renderer.isValid())
        return {};
    QList<QImage> pictures;
    for (const QSize pixels : sizes) {
        QImage picture(pixels, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        renderer.render(&painter);
        painter.end();
        pictures.append(picture);
    }
    return pictures;
}

} // namespace window
