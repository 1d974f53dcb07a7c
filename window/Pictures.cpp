/*
 * Renders an SVG file into an image of the size asked for.
 */
#include "Pictures.h"

#include <QPainter>
#include <QSvgRenderer>

namespace window {

QImage renderedPicture(const QString& file, QSize pixels) {
    QSvgRenderer renderer(file);
    if (!renderer.isValid())
        return {};
    QImage picture(pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, which would show wherever the picture paints
    // nothing.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    renderer.render(&painter);
    return picture;
}

} // namespace window
