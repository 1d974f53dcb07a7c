#include "SiteLinks.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <array>

#include "PageOpener.h"
#include "Texts.h"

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

namespace {

// A program with a window shows its standard error to no one. The window has one such dialog,
// made when first needed and hidden, not deleted, when closed: a screen reader still asks after
// the objects of a dialog it has read as the dialog closes, and waits on every object that is
// gone by then.
void tellPageNotOpened(const QString& setting, game::PageFailure failure, QWidget* window) {
    const QString name = QStringLiteral("pageNotOpened");
    auto* dialog = window->findChild<QMessageBox*>(name, Qt::FindDirectChildrenOnly);
    if (!dialog) {
        dialog = new QMessageBox(QMessageBox::Warning, window->window()->windowTitle(), QString(),
                                 QMessageBox::Ok, window);
        dialog->setObjectName(name);
        // A window manager gives the window the keyboard back when its dialog closes; without
        // one, nothing else would.
        QObject::connect(dialog, &QDialog::finished, window,
                         [window] { window->window()->activateWindow(); });
    }
    dialog->setText(QString::fromUtf8(game::pageNotOpened(setting.toStdString(), failure)));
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
        tellPageNotOpened(setting, game::PageFailure::Missing, window);
        return;
    }
    const auto failed = [setting, address = url->toString(), window](const OpeningFailure& why) {
        qWarning("queens-puzzle: \"%s\" not opened: %s", qUtf8Printable(address),
                 qUtf8Printable(why.detail));
        tellPageNotOpened(setting, why.failure, window);
    };
    openInBrowser(*url, window, failed);
}

} // namespace window
