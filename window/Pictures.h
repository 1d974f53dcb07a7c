#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace window {

// The pictures the window shows are SVG files in the program's resources, rendered for the
// resolution of the screen they are shown on.
inline const QString queenPictureFile = QStringLiteral(":/pictures/queen.svg");

// The SVG picture rendered to fill the given size in pixels, on a transparent ground, in
// Format_ARGB32_Premultiplied; a null image where the file is no SVG picture.
QImage renderedPicture(const QString& file, QSize pixels);

} // namespace window
