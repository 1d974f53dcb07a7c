#include "PageOpener.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <optional>

namespace window {

namespace {

// The program that opens an address on this platform, where the platform's own call cannot tell
// whether the address was opened: on a freedesktop desktop Qt answers true as soon as it could
// start xdg-open, which finds the browser and may fail after that. Windows and macOS answer for
// the opening itself, before their call returns.
std::optional<QString> openerProgram() {
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    return std::nullopt;
#else
    return QStringLiteral("xdg-open");
#endif
}

// What xdg-open's exit status says: 2, the file is not there; 3, no program to open the address
// with; 4, the program it found failed; 1, a command line it does not take.
OpeningFailure failureOfExitStatus(const QString& opener, int status) {
    const QString detail =
        QStringLiteral("\"%1\" ended with exit status %2").arg(opener).arg(status);
    switch (status) {
    case 2:
        return {game::PageFailure::Missing, detail};
    case 3:
        return {game::PageFailure::NoBrowser, detail};
    default:
        return {game::PageFailure::BrowserFailed, detail};
    }
}

// The opener runs as a child of the application while it has not ended; it may run as long as the
// browser it started, which runs in its foreground where no browser ran yet. The player keeps the
// page when the game ends: as the application is about to end, the openers still running are let
// go rather than ended with it.
void startOpener(const QString& opener, const QUrl& url, QObject* context,
                 const std::function<void(const OpeningFailure&)>& failed) {
    auto* process = new QProcess(QCoreApplication::instance());
    // The opener's and the browser's words go where the program's go, through no pipe that the
    // program's end would break.
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, process,
                     [process] { process->setParent(nullptr); });
    const QPointer<QObject> asker(context);
    const auto tell = [asker, failed](const OpeningFailure& failure) {
        if (asker)
            failed(failure);
    };
    const auto notStarted = [process, opener, tell](QProcess::ProcessError error) {
        // Every other error ends in finished too.
        if (error != QProcess::FailedToStart)
            return;
        const QString detail =
            QStringLiteral("\"%1\" could not be started: %2").arg(opener, process->errorString());
        tell({game::PageFailure::NoBrowser, detail});
        process->deleteLater();
    };
    const auto ended = [process, opener, tell](int status, QProcess::ExitStatus exit) {
        if (exit == QProcess::CrashExit)
            tell({game::PageFailure::BrowserFailed, QStringLiteral("\"%1\" crashed").arg(opener)});
        else if (status != 0)
            tell(failureOfExitStatus(opener, status));
        process->deleteLater();
    };
    QObject::connect(process, &QProcess::errorOccurred, process, notStarted);
    QObject::connect(process, &QProcess::finished, process, ended);
    process->start(opener, {QString::fromUtf8(url.toEncoded())});
}

} // namespace

void openInBrowser(const QUrl& url, QObject* context,
                   std::function<void(const OpeningFailure&)> failed) {
    if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile())) {
        const QString detail = QStringLiteral("no file \"%1\"").arg(url.toLocalFile());
        failed({game::PageFailure::Missing, detail});
        return;
    }
    if (const std::optional<QString> opener = openerProgram()) {
        startOpener(*opener, url, context, failed);
        return;
    }
    if (!QDesktopServices::openUrl(url))
        failed({game::PageFailure::BrowserFailed, QStringLiteral("the desktop did not open it")});
}

} // namespace window
