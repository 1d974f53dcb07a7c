/*
 * Opens the page a setting names, either a URL or a file of the site. The setting is first
 * resolved to a URL, which then goes to the desktop's own handler. If either step fails, a warning
 * is logged and a dialog names the page.
 */
#include "SiteLinks.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMessageBox>
#include <array>

#include "Messages.h"

namespace window {

namespace {

// The site beside the program, then the installed one.
std::array<QString, 2> siteFolders(const QDir& programDir) {
    // filePath() returns an absolute path unchanged, so the macro may hold one or a path relative
    // to the program's folder.
    return {programDir.filePath(QStringLiteral("site")),
            QDir::cleanPath(programDir.filePath(QStringLiteral(QUEENS_INSTALLED_SITE)))};
}

} // namespace

std::optional<QUrl> resolvePageUrl(const QString& setting, const QDir& programDir) {
    const QUrl url(setting);
    // A setting with a scheme, such as "https:", is returned without a lookup; "index.html" has
    // none, so the folders are searched in order.
    if (!url.scheme().isEmpty())
        return url;
    for (const QString& folder : siteFolders(programDir)) {
        const QFileInfo page(QDir(folder), setting);
        if (page.exists())
            return QUrl::fromLocalFile(page.canonicalFilePath());
    }
    return std::nullopt;
}

namespace {

// A program with a window shows its standard error to no one.
void tellPageNotOpened(const QString& setting, QWidget* window) {
    auto* dialog = new QMessageBox(QMessageBox::Warning, window->window()->windowTitle(),
                                   pageNotOpenedText(setting), QMessageBox::Ok, window);
    // open() returns at once, so the dialog outlives this function and deletes itself when closed.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

} // namespace

void openPage(const QString& setting, QWidget* window) {
    const QDir programDir(QCoreApplication::applicationDirPath());
    const std::optional<QUrl> url = resolvePageUrl(setting, programDir);
    if (!url) {
        const std::array<QString, 2> folders = siteFolders(programDir);
        qWarning("queens-puzzle: no page \"%s\" in \"%s\" nor in \"%s\"", qUtf8Printable(setting),
                 qUtf8Printable(folders[0]), qUtf8Printable(folders[1]));
    } else if (!QDesktopServices::openUrl(*url)) {
        qWarning("queens-puzzle: nothing opened \"%s\"", qUtf8Printable(url->toString()));
    } else {
        return;
    }
    tellPageNotOpened(setting, window);
}

} // namespace window
