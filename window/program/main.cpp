#include <QApplication>
#include <QDirIterator>
#include <QIcon>
#include <QResource>
#include <cmath>

#include "core/Puzzle.h"
#include "window/MainWindow.h"
#include "window/accessibility/Factory.h"
#include "window/accessibility/ScreenReader.h"
#include "window/program/CommandLine.h"
#include "window/program/WindowSystemStart.h"

namespace {

// The window's icon at the sizes window managers show it at, rendered by the build from the
// picture the icon theme has once the program is installed, and built into the program as raw
// square RGBA pictures. Looking the icon up in the theme, or reading any picture file (which has
// Qt load every image plugin), took a tenth of the start; so did rendering the picture here.
QIcon windowIcon() {
    QIcon icon;
    QDirIterator pictures(QStringLiteral(":/icons"), QDir::Files);
    while (pictures.hasNext()) {
        const QByteArray pixels = QResource(pictures.next()).uncompressedData();
        const int side = qRound(std::sqrt(pixels.size() / 4));
        icon.addPixmap(QPixmap::fromImage(QImage(reinterpret_cast<const uchar*>(pixels.constData()),
                                                 side, side, QImage::Format_RGBA8888)));
    }
    return icon;
}

} // namespace

int main(int argc, char* argv[]) {
    QStringList arguments;
    for (int index = 0; index < argc; ++index)
        arguments.append(QString::fromLocal8Bit(argv[index]));
    if (const auto answer = window::readCommandLine(arguments, window::QtOptions::StillIn);
        !answer.play)
        return window::giveAnswer(answer);
    window::dropUnusableScaleFactor();
    const std::unique_ptr<QApplication> application = window::startApplication(argc, argv);
    if (const auto answer =
            window::readCommandLine(QApplication::arguments(), window::QtOptions::TakenOut);
        !answer.play)
        return window::giveAnswer(answer);
    // Lets a Wayland desktop match the window with the desktop entry and so with its icon.
    QApplication::setDesktopFileName(QStringLiteral("queens-puzzle"));
    QApplication::setWindowIcon(windowIcon());
    window::accessibility::install();
    core::Puzzle puzzle;
    window::MainWindow mainWindow(puzzle);
    const auto screenReader = window::accessibility::readAloud(mainWindow);
    mainWindow.show();
    return application->exec();
}
