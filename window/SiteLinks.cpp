#include "SiteLinks.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <array>

namespace window {

namespace {

// The site beside the program, then the installed one.
std::array<QString, 2> siteFolders(const QDir& programDir) {
    return {programDir.filePath(QStringLiteral("site")),
            QDir::cleanPath(programDir.filePath(QStringLiteral(QUEENS_INSTALLED_SITE)))};
}

} // namespace

std::optional<QUrl> resolvePageUrl(const QString& setting, const QDir& programDir) {
    const QUrl url(setting);
    if (!url.scheme().isEmpty())
        return url;
    for (const QString& folder : siteFolders(programDir)) {
        const QFileInfo page(QDir(folder), setting);
        if (page.exists())
            return QUrl::fromLocalFile(page.canonicalFilePath());
    }
    return std::nullopt;
}

void openPage(const QString& setting) {
    const QDir programDir(QCoreApplication::applicationDirPath());
    if (const std::optional<QUrl> url = resolvePageUrl(setting, programDir)) {
        QDesktopServices::openUrl(*url);
        return;
    }
    const std::array<QString, 2> folders = siteFolders(programDir);
    qWarning("queens-puzzle: no page \"%s\" in \"%s\" nor in \"%s\"", qUtf8Printable(setting),
             qUtf8Printable(folders[0]), qUtf8Printable(folders[1]));
}

} // namespace window
