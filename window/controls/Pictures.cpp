#include "window/controls/Pictures.h"

#include <QFile>
#include <QList>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <optional>
#include <string_view>

#include "game/PictureRendering.h"

namespace window {

namespace {

const QString crispEdges = QStringLiteral("crispEdges");

// One side of a rectangle and of its stroke (centred on the outline), in the picture's units,
// moved to whole pixels at the given pixels per unit: its outer start to the nearest pixel edge,
// its outer length and its stroke rounded to whole pixels, the stroke at least one pixel thick.
// Rectangles of one size thus stay of one size wherever they lie.
void snapToPixels(qreal& start, qreal& length, qreal& stroke, qreal pixelsPerUnit) {
    const int strokePixels = stroke > 0 ? qMax(1, qRound(stroke * pixelsPerUnit)) : 0;
    const int outerStart = qRound((start - stroke / 2) * pixelsPerUnit);
    const int outerLength = qMax(2 * strokePixels + 1, qRound((length + stroke) * pixelsPerUnit));
    start = (outerStart + strokePixels / 2.0) / pixelsPerUnit;
    length = (outerLength - strokePixels) / pixelsPerUnit;
    stroke = strokePixels / pixelsPerUnit;
}

// The rectangle's attributes with its edges on whole pixels at the given pixels per unit, where
// its place, size and stroke width are plain numbers.
QXmlStreamAttributes snappedRectangle(const QXmlStreamAttributes& attributes,
                                      QSizeF pixelsPerUnit) {
    const auto number = [&attributes](const QString& name, qreal absent, bool& ok) {
        const QStringView value = attributes.value(name);
        if (value.isEmpty())
            return absent;
        bool read = false;
        const qreal result = value.toDouble(&read);
        ok = ok && read;
        return result;
    };
    bool plain = true;
    qreal x = number(QStringLiteral("x"), 0, plain);
    qreal y = number(QStringLiteral("y"), 0, plain);
    qreal width = number(QStringLiteral("width"), 0, plain);
    qreal height = number(QStringLiteral("height"), 0, plain);
    const QStringView strokeColour = attributes.value(QStringLiteral("stroke"));
    const bool stroked = !strokeColour.isEmpty() && strokeColour != u"none";
    const qreal strokeWidth = stroked ? number(QStringLiteral("stroke-width"), 1, plain) : 0;
    if (!plain)
        return attributes;
    qreal horizontalStroke = strokeWidth;
    qreal verticalStroke = strokeWidth;
    snapToPixels(x, width, horizontalStroke, pixelsPerUnit.width());
    snapToPixels(y, height, verticalStroke, pixelsPerUnit.height());
    const QString snapped[][2] = {
        {QStringLiteral("x"), QString::number(x, 'g', 12)},
        {QStringLiteral("y"), QString::number(y, 'g', 12)},
        {QStringLiteral("width"), QString::number(width, 'g', 12)},
        {QStringLiteral("height"), QString::number(height, 'g', 12)},
        {QStringLiteral("stroke-width"),
         QString::number((horizontalStroke + verticalStroke) / 2, 'g', 12)}};
    QXmlStreamAttributes result;
    for (const QXmlStreamAttribute& attribute : attributes) {
        const QString name = attribute.qualifiedName().toString();
        if (name != QLatin1String("stroke-width") && name != QLatin1String("x") &&
            name != QLatin1String("y") && name != QLatin1String("width") &&
            name != QLatin1String("height"))
            result.append(attribute);
    }
    for (const auto& [name, value] : snapped)
        if (name != QLatin1String("stroke-width") || stroked)
            result.append(name, value);
    return result;
}

// The rasteriser takes no notice of shape-rendering="crispEdges", so it is honoured here for
// the rectangles it is given to, on themselves or on a group around them: their edges and their
// strokes' edges go on whole pixels at the size the picture is drawn. (Transforms around such a
// rectangle are not taken into account.) A picture whose rectangles lie on whole pixels already,
// as at the size it was drawn for, stays as it is.
QByteArray withCrispRectangles(const QByteArray& svg, QSizeF pixelsPerUnit) {
    // Names are written as they stand: the parser knows no namespace prefixes.
    QXmlStreamReader reader(svg);
    reader.setNamespaceProcessing(false);
    QByteArray result;
    QXmlStreamWriter writer(&result);
    QList<bool> crisp{false}; // for each open element
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            const QStringView rendering =
                reader.attributes().value(QStringLiteral("shape-rendering"));
            crisp.append(rendering.isEmpty() ? crisp.back() : rendering == crispEdges);
            if (crisp.back() && reader.name() == u"rect") {
                writer.writeStartElement(reader.qualifiedName().toString());
                writer.writeAttributes(snappedRectangle(reader.attributes(), pixelsPerUnit));
                continue;
            }
        } else if (reader.isEndElement()) {
            crisp.removeLast();
        }
        writer.writeCurrentToken(reader);
    }
    return reader.hasError() ? svg : result;
}

QByteArray contents(const QString& file) {
    QFile source(file);
    return source.open(QIODevice::ReadOnly) ? source.readAll() : QByteArray();
}

std::string_view textOf(const QByteArray& svg) {
    return {svg.constData(), std::size_t(svg.size())};
}

} // namespace

QSize pictureSize(const QString& file) {
    const std::optional<game::PictureExtent> extent = game::pictureExtent(textOf(contents(file)));
    return extent ? QSize(qRound(extent->width), qRound(extent->height)) : QSize();
}

// The rendering is the game's, the same in every front end; what is done here first needs the
// XML reader the window has.
QImage renderedPicture(const QString& file, QSize pixels) {
    QByteArray svg = contents(file);
    if (svg.contains(crispEdges.toLatin1())) {
        const std::optional<game::PictureExtent> extent = game::pictureExtent(textOf(svg));
        if (!extent)
            return {};
        svg = withCrispRectangles(
            svg, QSizeF(pixels.width() / extent->width, pixels.height() / extent->height));
    }
    const game::Image picture = game::renderedPicture(textOf(svg), pixels.width(), pixels.height());
    if (picture.isEmpty())
        return {};
    const game::ConstPixelView rows = picture.view();
    return QImage(reinterpret_cast<const uchar*>(rows.origin), rows.width, rows.height,
                  qsizetype(rows.stride) * qsizetype(sizeof(game::Pixel)),
                  QImage::Format_ARGB32_Premultiplied)
        .copy();
}

} // namespace window
