#include <QApplication>

#include "MainWindow.h"
#include "Puzzle.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    core::Puzzle puzzle;
    window::MainWindow mainWindow(puzzle);
    mainWindow.show();
    return application.exec();
}
