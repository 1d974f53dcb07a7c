#pragma once

#include <QDir>
#include <QString>
#include <QUrl>
#include <optional>

namespace window {

// The addresses behind the two picture links. A setting with a scheme is an address of its own;
// a bare name is a page of the program's own small site, which ships with the program: it is
// looked for beside the program (a build tree) and in the installed data folder, and opened
// only where it exists.

// The address the setting names for a program in programDir; none for a bare name whose page
// is in neither place.
std::optional<QUrl> resolvePageUrl(const QString& setting, const QDir& programDir);

// Opens the address the setting names for this program. Where there is none, opens nothing and
// says so in one line on standard error.
void openPage(const QString& setting);

} // namespace window
