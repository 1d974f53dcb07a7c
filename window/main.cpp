#include <QApplication>
#include <QDirIterator>
#include <QIcon>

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

} // namespace

int main(int argc, char* argv[]) {
    const std::unique_ptr<QApplication> application = window::startApplication(argc, argv);
    // Lets a Wayland desktop match the window with the desktop entry and so with its icon.
    QApplication::setDesktopFileName(QStringLiteral("queens-puzzle"));
    QApplication::setWindowIcon(programIcon());
    window::accessibility::install();
    core::Puzzle puzzle;
    window::MainWindow mainWindow(puzzle);
    mainWindow.show();
    return application->exec();
}
