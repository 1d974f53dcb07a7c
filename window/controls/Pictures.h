#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace window {

// The pictures the window shows are SVG files in the program's resources, rendered for the
// resolution of the screen they are shown on by the same rasteriser on every platform, so that
// every platform shows the same pixels. They are plain fills and strokes, without gradients.
inline const QString queenPictureFile = QStringLiteral(":/pictures/queen.svg");

// The SVG picture's own size in pixels, as its width and height give it; an empty size where the
// file is no SVG picture.
QSize pictureSize(const QString& file);

// The SVG picture rendered to fill the given size in pixels, on a transparent ground, in
// Format_ARGB32_Premultiplied; a null image where the file is no SVG picture.
QImage renderedPicture(const QString& file, QSize pixels);

} // namespace window
