#include <QApplication>
#include <QIcon>
#include <cstdio>

#include "CommandLine.h"
#include "MainWindow.h"
#include "Pictures.h"
#include "Puzzle.h"
#include "WindowSystemStart.h"
#include "accessibility/Accessibility.h"

namespace {

// The window's icon at the sizes window managers show it at, rendered from the picture the icon
// theme has once the program is installed, which is built into the program. Looking the icon up
// in the theme and reading its image files at every size (which loads every image plugin) took
// a tenth of the start.
QIcon windowIcon() {
    QIcon icon;
    for (const QImage& picture :
         window::renderedPictures(QStringLiteral(":/icons/queens-puzzle.svg"),
                                  {QSize(16, 16), QSize(32, 32), QSize(48, 48), QSize(64, 64)}))
        icon.addPixmap(QPixmap::fromImage(picture));
    return icon;
}

// Prints the answer where it belongs; answers its exit status.
int answerWith(const window::CommandLineAnswer& answer) {
    std::FILE* stream = answer.exitStatus == 0 ? stdout : stderr;
    std::fputs(answer.text.toLocal8Bit().constData(), stream);
    if (!answer.text.endsWith(QLatin1Char('\n')))
        std::fputc('\n', stream);
    return answer.exitStatus;
}

} // namespace

int main(int argc, char* argv[]) {
    QStringList arguments;
    for (int index = 0; index < argc; ++index)
        arguments.append(QString::fromLocal8Bit(argv[index]));
    if (const auto answer = window::readCommandLine(arguments, window::QtOptions::StillIn);
        !answer.play)
        return answerWith(answer);
    const std::unique_ptr<QApplication> application = window::startApplication(argc, argv);
    if (const auto answer =
            window::readCommandLine(QApplication::arguments(), window::QtOptions::TakenOut);
        !answer.play)
        return answerWith(answer);
    // Lets a Wayland desktop match the window with the desktop entry and so with its icon.
    QApplication::setDesktopFileName(QStringLiteral("queens-puzzle"));
    QApplication::setWindowIcon(windowIcon());
    window::accessibility::install();
    core::Puzzle puzzle;
    window::MainWindow mainWindow(puzzle);
    mainWindow.show();
    return application->exec();
}
