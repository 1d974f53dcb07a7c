// The least a Qt Widgets program can be that looks like the puzzle at its start: a window of the
// puzzle's size and place with the two lines of its question and a box in the board's place and
// first colour. bench/startup.sh measures the puzzle's launch against this one's.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare window"));
    window.setFixedSize(524, 660);
    window.move(914, 120);
    QLabel firstLine(QStringLiteral("hoeveel koninginnen zijn minimaal nodig"), &window);
    firstLine.move(24, 16);
    QLabel secondLine(QStringLiteral("om een schaakbord te bestrijken?"), &window);
    secondLine.move(24, 40);
    QWidget board(&window);
    board.setGeometry(24, 128, 480, 480);
    board.setAutoFillBackground(true);
    QPalette ground = board.palette();
    ground.setColor(QPalette::Window, QColor(0xFF, 0xC0, 0x80));
    board.setPalette(ground);
    window.show();
    return application.exec();
}
