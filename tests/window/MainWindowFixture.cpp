/*
 * Drives a real main window from tests and reads back what it shows. Squares are turned into board
 * pixels and back, input goes to controls found by name, and a click or key press that starts a
 * run waits for its end, so that the test sees a settled board. FakeOpener puts a recording script
 * in place of the system's link opener through PATH, and SimulatedClock sets off alarms as the
 * test moves time on.
 */
#include "MainWindowFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "window/board/BoardView.h"
#include "window/controls/UpDown.h"

// Squares count from 1 and measure 60 pixels: column 3, row 1 starts at 120, 0.
QPoint squareTopLeft(core::Square square) {
    return {(square.column - 1) * 60, (square.row - 1) * 60};
}

QPoint squareCentre(core::Square square) {
    return squareTopLeft(square) + QPoint(30, 30);
}

// Integer division undoes squareTopLeft for pixels on the board: x = 119 gives column 2, x = 120
// gives column 3.
core::Square squareUnder(QPoint boardPixel) {
    return {boardPixel.x() / 60 + 1, boardPixel.y() / 60 + 1};
}

// The XOR is even when column and row are both odd or both even: 1, 1 gets the first colour, 1, 2
// the second.
QRgb squareColour(core::Square square) {
    return (square.column ^ square.row) % 2 == 0 ? qRgb(255, 192, 128) : qRgb(255, 128, 128);
}

std::vector<core::Square> allSquares() {
    std::vector<core::Square> squares;
    for (int index = 0; index < core::squareCount; ++index)
        squares.push_back(core::Square::atIndex(index));
    return squares;
}

// PATH is reduced to this one folder, so with a null answer no xdg-open is found. Otherwise the
// script appends its first argument to a file named after itself, then runs the answer as shell
// code.
FakeOpener::FakeOpener(const char* answer) : pathBefore_(qgetenv("PATH")) {
    if (answer) {
        QFile opener(folder_.filePath(QStringLiteral("xdg-open")));
        if (!opener.open(QIODevice::WriteOnly))
            throw std::runtime_error("the fake opener cannot be written");
        opener.write("#!/bin/sh\nprintf '%s\\n' \"$1\" >>\"$0.opened\"\n");
        opener.write(answer);
        opener.write("\n");
        opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    qputenv("PATH", QFile::encodeName(folder_.path()));
}

FakeOpener::~FakeOpener() {
    waitForOpeners();
    qputenv("PATH", pathBefore_);
}

// An opener counts as running while its QProcess is a direct child of the application object.
// Events are handled during the wait; false means that a minute was not enough.
bool FakeOpener::waitForOpeners() {
    return QTest::qWaitFor(
        [] {
            return QCoreApplication::instance()
                ->findChildren<QProcess*>(Qt::FindDirectChildrenOnly)
                .isEmpty();
        },
        60000);
}

// Gives the file's path, and only after the openers have ended, so that no call is still being
// written.
QString FakeOpener::record() const {
    if (!waitForOpeners())
        throw std::runtime_error("an opener did not end within a minute");
    return folder_.filePath(QStringLiteral("xdg-open.opened"));
}

void FakeOpener::forget() {
    QFile::remove(record());
}

// The final newline leaves an empty last piece, which is skipped. If nothing was recorded, there
// is no file and the list stays empty.
QList<QUrl> FakeOpener::urls() const {
    QFile record(this->record());
    QList<QUrl> opened;
    if (record.open(QIODevice::ReadOnly))
        for (const QByteArray& line : record.readAll().split('\n'))
            if (!line.isEmpty())
                opened.append(QUrl::fromEncoded(line));
    return opened;
}

// Time stops at each due alarm, so wake() sees the alarm's own time, and alarms set meanwhile
// count too: with one at 200 that sets another at 400, pass(500) from 0 wakes twice. The max keeps
// an overdue alarm from turning time back.
void SimulatedClock::pass(int milliseconds) {
    const game::Time until = now_ + game::Time(milliseconds);
    while (wakeTime() && *wakeTime() <= until) {
        now_ = std::max(now_, *wakeTime());
        wake();
    }
    now_ = until;
}

// Only a delay of zero reaches the base class; later alarms are left to pass().
void SimulatedClock::setAlarm(game::Time delay) {
    if (delay == game::Time(0))
        AlarmClock::setAlarm(delay);
}

void MainWindowFixture::SetUp() {
    mainWindow = std::make_unique<window::MainWindow>(puzzle);
    screenReader = window::accessibility::readAloud(*mainWindow, &clock);
    mainWindow->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mainWindow.get()));
}

// The reader was made from the window, so it goes first.
void MainWindowFixture::TearDown() {
    screenReader.reset();
    mainWindow.reset();
}

void MainWindowFixture::clickSquare(core::Square square, Qt::MouseButton button,
                                    Qt::KeyboardModifiers modifiers) {
    QTest::mouseClick(control<window::BoardView>("board"), button, modifiers, squareCentre(square));
}

// The state is read before the click: one that starts a run waits for its end, one made during a
// run returns at once.
void MainWindowFixture::click(const char* controlName) {
    const bool searching = mainWindow->searching();
    QTest::mouseClick(control<QAbstractButton>(controlName), Qt::LeftButton);
    if (!searching)
        awaitRunEnd();
}

// Without a run the signal would not come, and the wait would last its full minute.
void MainWindowFixture::awaitRunEnd() {
    if (!mainWindow->searching())
        return;
    QSignalSpy settled(control<window::BoardView>("board"), &window::BoardView::settled);
    ASSERT_TRUE(settled.wait(60000)) << "the run did not end within a minute";
}

void MainWindowFixture::activateWindow() {
    mainWindow->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow.get()));
}

void MainWindowFixture::pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr) << "no control has the focus";
    const bool searching = mainWindow->searching();
    QTest::keyClick(focused, key, modifiers);
    if (!searching)
        awaitRunEnd();
}

// The step limit turns a cursor that does not move into a failed check instead of an endless loop;
// eight steps cover the longest way of seven.
void MainWindowFixture::moveCursorTo(core::Square square) {
    auto* board = control<window::BoardView>("board");
    ASSERT_TRUE(board->hasFocus());
    for (int step = 0; step < core::boardSize && board->cursor().column != square.column; ++step)
        pressKey(board->cursor().column < square.column ? Qt::Key_Right : Qt::Key_Left);
    for (int step = 0; step < core::boardSize && board->cursor().row != square.row; ++step)
        pressKey(board->cursor().row < square.row ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_EQ(board->cursor(), square);
}

void MainWindowFixture::keySquare(core::Square square, Qt::Key key) {
    auto* board = control<window::BoardView>("board");
    board->setFocus(Qt::TabFocusReason);
    moveCursorTo(square);
    pressKey(key);
    board->clearFocus();
}

// The direction is chosen once, and the loop ends only on an exact match, so the target must be
// within 1 to 8.
void MainWindowFixture::setTarget(int target) {
    auto* upDown = control<window::UpDown>("targetArrows");
    const char* arrow = target > upDown->position() ? "up" : "down";
    while (upDown->position() != target)
        QTest::mouseClick(upDown->findChild<QAbstractButton*>(QString::fromLatin1(arrow)),
                          Qt::LeftButton);
}

// The window is the timer's context, so the action is dropped if the window is destroyed first.
void MainWindowFixture::atNextEventPass(std::function<void()> action) {
    QTimer::singleShot(0, mainWindow.get(), std::move(action));
}

namespace {

// Counts the timer events the window is sent: in a run, its ticks. A timer of the test's own
// would count the event loop's passes, of which posted events add some between two ticks.
class TimerEventCounter : public QObject {
public:
    int events = 0;

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Timer)
            ++events;
        // False passes the event on, so the window still gets its ticks.
        return false;
    }
};

} // namespace

// The filter is removed as soon as the command returns, so the command has to run the event loop
// itself, as click() does when it starts a run.
int MainWindowFixture::countTicks(const std::function<void()>& command) {
    TimerEventCounter counter;
    mainWindow->installEventFilter(&counter);
    command();
    mainWindow->removeEventFilter(&counter);
    return counter.events;
}

QString MainWindowFixture::message() const {
    return control<QLabel>("messageLabel")->text();
}

// A fixed format without transparency lets pixels be compared directly with qRgb values such as
// those of squareColour.
QImage MainWindowFixture::screen() const {
    return mainWindow->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage MainWindowFixture::boardImage() const {
    return control<window::BoardView>("board")->grab().toImage().convertToFormat(
        QImage::Format_RGB32);
}

// A copy in the order of allSquares(), so two snapshots can be compared element by element.
std::vector<core::Cell> MainWindowFixture::cells() const {
    std::vector<core::Cell> all;
    for (const core::Square square : allSquares())
        all.push_back(puzzle.cell(square));
    return all;
}
