#include <QApplication>
#include <QDirIterator>
#include <QIcon>
#include <cstdio>

#include "CommandLine.h"
#include "MainWindow.h"
#include "Puzzle.h"
#include "WindowSystemStart.h"
#include "accessibility/Accessibility.h"

namespace {

// The icon the desktop shows for the program, from the icon theme; where no theme has it (a
// build tree, a program just unpacked), the copies built into the program.
QIcon programIcon() {
    QIcon builtIn;
    QDirIterator files(QStringLiteral(":/icons"), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        builtIn.addFile(files.next());
    return QIcon::fromTheme(QStringLiteral("queens-puzzle"), builtIn);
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
    QApplication::setWindowIcon(programIcon());
    window::accessibility::install();
    core::Puzzle puzzle;
    window::MainWindow mainWindow(puzzle);
    mainWindow.show();
    return application->exec();
}
