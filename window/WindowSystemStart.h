#pragma once

#include <QApplication>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <memory>

namespace window {

// A message Qt gave while it started its window system.
struct StartMessage {
    QString category;
    QString text;
};

// Why the window system could not be started, in one line for the user, from the messages Qt
// gave on the way and its last, fatal one: no display could be reached (which one), the
// window-system plugin asked for is not installed (which one, and which are), or it could not
// start (which one, and what it said).
QString startFailureLine(const QList<StartMessage>& messages, const QString& fatal);

// Covers the start of the application object, which opens a display of the window system.
// While it exists, a fatal error ends the program with exit status 1 and the one line of
// startFailureLine on standard error (Qt would abort with its advice to reinstall the program),
// and every other message is held back: the user sees that line alone. Once it ends, the held
// messages go out as they would have, and every fatal error is fatal again. One exists at a
// time.
class WindowSystemStart {
public:
    WindowSystemStart();
    ~WindowSystemStart();
    WindowSystemStart(const WindowSystemStart&) = delete;
    WindowSystemStart& operator=(const WindowSystemStart&) = delete;

private:
    const QtMessageHandler previousHandler;
};

// The application object, started under a WindowSystemStart.
std::unique_ptr<QApplication> startApplication(int& argc, char** argv);

} // namespace window
