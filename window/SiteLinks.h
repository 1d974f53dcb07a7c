#pragma once

#include <QString>
#include <QUrl>

namespace window {

// The addresses behind the two picture links. A setting with a scheme is used as it is; a bare
// name is a page of the program's own small site, which ships with the program: it is looked
// for beside the program (a build tree) and in the installed data folder.
QUrl resolvePageUrl(const QString& setting);

} // namespace window
