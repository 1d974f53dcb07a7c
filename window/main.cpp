#include <QApplication>

#include "Puzzle.h"
#include "Unit1.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    queens::Puzzle puzzle;
    TForm1 Form1(puzzle);
    Form1.show();
    return application.exec();
}
