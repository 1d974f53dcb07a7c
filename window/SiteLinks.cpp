#include "SiteLinks.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace window {

QUrl resolvePageUrl(const QString& setting) {
    const QUrl url(setting);
    if (!url.scheme().isEmpty())
        return url;
    const QDir programDir(QCoreApplication::applicationDirPath());
    const QString candidates[] = {
        programDir.filePath(QStringLiteral("site/") + setting),
        programDir.filePath(QStringLiteral(QUEENS_INSTALLED_SITE "/") + setting),
    };
    for (const QString& candidate : candidates)
        if (QFileInfo::exists(candidate))
            return QUrl::fromLocalFile(QFileInfo(candidate).canonicalFilePath());
    // Not found: opening it fails, and a failed link is ignored.
    return QUrl::fromLocalFile(QDir::cleanPath(candidates[1]));
}

} // namespace window
