#include "Pictures.h"

#include <QFile>
#include <QList>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <cmath>
#include <memory>

#define NANOSVG_IMPLEMENTATION
#include <nanosvg.h>
#define NANOSVGRAST_IMPLEMENTATION
#include <nanosvgrast.h>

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

struct PictureDeleter {
    void operator()(NSVGimage* picture) const { nsvgDelete(picture); }
};
using ParsedPicture = std::unique_ptr<NSVGimage, PictureDeleter>;

struct RasteriserDeleter {
    void operator()(NSVGrasterizer* rasteriser) const { nsvgDeleteRasterizer(rasteriser); }
};

QByteArray contents(const QString& file) {
    QFile source(file);
    return source.open(QIODevice::ReadOnly) ? source.readAll() : QByteArray();
}

// The parsed picture, or none where the text is no SVG picture of a size.
ParsedPicture parsed(QByteArray svg) {
    // The parser works in the text it is given, so it gets a copy of its own.
    ParsedPicture picture(nsvgParse(svg.data(), "px", 96));
    if (picture && !(picture->width > 0 && picture->height > 0))
        picture.reset();
    return picture;
}

// The rasteriser samples five rows a pixel and flattens curves to within a quarter pixel. Drawn at
// twice the size each way with curves kept within a tenth of a pixel there, and averaged, the
// pictures come out as they were first drawn at their own size, the queen's pure-black pixels
// exactly so.
constexpr int samplesPerPixel = 2;
constexpr float curveTolerance = 0.1f;

// Every pixel of the picture drawn at samplesPerPixel times the size each way: the average of
// its samples, premultiplied.
QImage averagedSamples(const QImage& samples) {
    const QImage premultiplied = samples.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    QImage result(samples.size() / samplesPerPixel, QImage::Format_RGBA8888_Premultiplied);
    constexpr int count = samplesPerPixel * samplesPerPixel;
    for (int y = 0; y < result.height(); ++y) {
        uchar* pixel = result.scanLine(y);
        for (int x = 0; x < result.width(); ++x)
            for (int channel = 0; channel < 4; ++channel, ++pixel) {
                int sum = 0;
                for (int row = 0; row < samplesPerPixel; ++row) {
                    const uchar* sample = premultiplied.constScanLine(y * samplesPerPixel + row);
                    for (int column = 0; column < samplesPerPixel; ++column)
                        sum += sample[(x * samplesPerPixel + column) * 4 + channel];
                }
                *pixel = uchar((sum + count / 2) / count);
            }
    }
    return result;
}

// The rasteriser's coverage comes in 255ths, each rounded: a colour channel within one step of
// none or full is taken as none or full, so that a pixel the picture covers whole shows the pure
// colour it is drawn in.
QImage withRoundingSnapped(const QImage& picture) {
    QImage result = picture.convertToFormat(QImage::Format_RGBA8888);
    for (int y = 0; y < result.height(); ++y) {
        uchar* channel = result.scanLine(y);
        for (uchar* end = channel + 4 * result.width(); channel != end; ++channel)
            *channel = *channel <= 1 ? 0 : *channel >= 254 ? 255 : *channel;
    }
    return result;
}

// The parsed picture stretched to fill the given size in pixels: the rasteriser itself scales
// alike in both directions only.
void stretch(NSVGimage& picture, QSizeF pixels) {
    const float scaleX = float(pixels.width()) / picture.width;
    const float scaleY = float(pixels.height()) / picture.height;
    for (NSVGshape* shape = picture.shapes; shape; shape = shape->next) {
        for (NSVGpath* path = shape->paths; path; path = path->next)
            for (int point = 0; point < path->npts; ++point) {
                path->pts[2 * point] *= scaleX;
                path->pts[2 * point + 1] *= scaleY;
            }
        for (int corner = 0; corner < 4; corner += 2) {
            shape->bounds[corner] *= scaleX;
            shape->bounds[corner + 1] *= scaleY;
        }
        shape->strokeWidth *= std::sqrt(scaleX * scaleY);
    }
    picture.width = float(pixels.width());
    picture.height = float(pixels.height());
}

} // namespace

QSize pictureSize(const QString& file) {
    const ParsedPicture picture = parsed(contents(file));
    return picture ? QSize(qRound(picture->width), qRound(picture->height)) : QSize();
}

QImage renderedPicture(const QString& file, QSize pixels) {
    const QByteArray svg = contents(file);
    ParsedPicture picture = parsed(svg);
    if (!picture)
        return {};
    if (svg.contains(crispEdges.toLatin1())) {
        const QSizeF pixelsPerUnit(pixels.width() / picture->width,
                                   pixels.height() / picture->height);
        picture = parsed(withCrispRectangles(svg, pixelsPerUnit));
        if (!picture)
            return {};
    }
    const QSize samples = pixels * samplesPerPixel;
    stretch(*picture, samples);
    QImage sampled(samples, QImage::Format_RGBA8888);
    sampled.fill(Qt::transparent);
    const std::unique_ptr<NSVGrasterizer, RasteriserDeleter> rasteriser(nsvgCreateRasterizer());
    rasteriser->tessTol = curveTolerance;
    nsvgRasterize(rasteriser.get(), picture.get(), 0, 0, 1, sampled.bits(), samples.width(),
                  samples.height(), int(sampled.bytesPerLine()));
    return withRoundingSnapped(averagedSamples(sampled))
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace window
