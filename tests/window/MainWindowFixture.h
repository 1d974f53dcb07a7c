#pragma once

#include <QImage>
#include <QLabel>
#include <QList>
#include <QPoint>
#include <QTemporaryDir>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Reference.h"
#include "core/Puzzle.h"
#include "window/MainWindow.h"
#include "window/accessibility/AlarmClock.h"
#include "window/accessibility/ScreenReader.h"

// Texts print as text in failure messages.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

// Where the board's pixel (0, 0) lies in the window.
constexpr QPoint boardOrigin(24, 128);

// The top-left pixel and the middle of a board square, in board pixels.
QPoint squareTopLeft(core::Square square);
QPoint squareCentre(core::Square square);
// The square a board pixel lies in.
core::Square squareUnder(QPoint boardPixel);

// The ground colour of a board square: light orange where column and row have the same parity,
// light red elsewhere.
QRgb squareColour(core::Square square);

// Every square of the board in scan order, for range-for loops.
std::vector<core::Square> allSquares();

// Takes the place of the desktop's page opener while it exists: the only program on the PATH, of
// the opener's name, which records every address it is handed and then runs the answer given, by
// default the exit status of an opened page. Without an answer, there is no opener at all.
class FakeOpener {
public:
    explicit FakeOpener(const char* answer = "exit 0");
    ~FakeOpener();
    FakeOpener(const FakeOpener&) = delete;
    FakeOpener& operator=(const FakeOpener&) = delete;

    // Waits until every opener started has ended and its end is handled; answers whether they
    // all did within a minute.
    static bool waitForOpeners();
    // The addresses handed to the opener so far, in their order, once every opener has ended.
    QList<QUrl> urls() const;
    // Forgets the addresses handed to it so far, once every opener has ended.
    void forget();

private:
    // The file of the addresses handed to the opener, once every opener has ended.
    QString record() const;

    QTemporaryDir folder_;
    QByteArray pathBefore_;
};

// A shown main window on a puzzle of the test's own, driven through real events.
// The screen reader's clock, whose time passes only as a test says: what a screen reader is told
// later comes without waiting for it. A time asked for that has come is woken at the next event
// pass, as a steady clock's is.
class SimulatedClock : public window::accessibility::AlarmClock {
public:
    game::Time now() const override { return now_; }
    // Lets the time pass, waking the screen reader at each time it asks for on the way.
    void pass(int milliseconds);

private:
    void setAlarm(game::Time delay) override;

    game::Time now_{0};
};

class MainWindowFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The control with the given object name. Where there is none, the test fails with a message
    // and goes no further, through an exception that GoogleTest reports.
    template <class T = QWidget> T* control(const char* name) const {
        T* found = mainWindow->findChild<T*>(QString::fromLatin1(name));
        if (!found)
            throw std::runtime_error(std::string("no control ") + name + " of that kind");
        return found;
    }

    // A run of the search goes on in the event loop, as in the program: a click or key that
    // begins one returns once it has ended, its events and every command in between handled;
    // one made while a run goes on returns at once.
    void awaitRunEnd();

    // A press and release on the middle of a board square, as the user makes it.
    void clickSquare(core::Square square, Qt::MouseButton button = Qt::LeftButton,
                     Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void click(const char* controlName);
    // Makes the window the active one, which the keyboard focus needs.
    void activateWindow();
    // A press and release of the key on the control with the focus.
    void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Moves the focused board's cursor to the square with the arrow keys.
    void moveCursorTo(core::Square square);
    // Gives the board the focus, moves its cursor to the square with the arrow keys and presses
    // the key there; then takes the focus away again, so that the board shows exactly what a
    // mouse user sees. Needs an active window.
    void keySquare(core::Square square, Qt::Key key);
    // Sets the target number by clicking the up-down's arrows.
    void setTarget(int target);
    // Runs action at the first event-handling point of whatever happens next, e.g. between the
    // first two slices of a run started by the next click.
    void atNextEventPass(std::function<void()> action);
    // Runs the command and answers the number of the window's ticks it made, which in a run is
    // one for every slice after the first.
    int countTicks(const std::function<void()>& command);

    QString message() const;
    // The whole window's client area as the user sees it.
    QImage screen() const;
    // The board as the board view paints it now, with every change made so far, without the
    // screen: the screen gets it only at the next event pass.
    QImage boardImage() const;

    // The puzzle's stack, bottom first.
    reference::Queens stack() const { return reference::stackOf(puzzle); }
    // The puzzle's cells in scan order.
    std::vector<core::Cell> cells() const;

    // Lets the screen reader's time pass.
    void passTime(int milliseconds) { clock.pass(milliseconds); }

    core::Puzzle puzzle;
    std::unique_ptr<window::MainWindow> mainWindow;
    SimulatedClock clock;
    std::unique_ptr<window::accessibility::ScreenReader> screenReader;
};
