#pragma once

#include <QDir>
#include <QString>
#include <QUrl>
#include <optional>

class QWidget;

namespace window {

// The addresses behind the two picture links. A setting with a scheme is an address of its own;
// a bare name is a page of the program's own small site, which ships with the program: it is
// looked for beside the program (a build tree) and in the installed data folder, and opened
// only where it exists.

// The address the setting names for a program in programDir; none for a bare name whose page
// is in neither place.
std::optional<QUrl> resolvePageUrl(const QString& setting, const QDir& programDir);

// Opens the address the setting names for this program in the desktop's browser, without waiting
// for it. Where there is none, or the desktop tells that it did not open it, says so in one line
// on standard error and in a dialog over the window that says why, which leaves the window at
// work behind it (a search goes on).
void openPage(const QString& setting, QWidget* window);

} // namespace window
