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

// Why the window system has no screen to show the window on, in one line for the user, from the
// messages its plugin gave while it started.
QString noScreenLine(const QList<StartMessage>& messages, const QString& pluginName);

// Qt takes a scale factor of 0 or less from QT_SCALE_FACTOR as it is, and then shows no window at
// all. Such a factor is dropped from the environment before Qt starts, with a line on standard
// error: the program draws at the screen's own scale, as Qt does where it cannot read the factor.
void dropUnusableScaleFactor();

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

// The application object, started under a WindowSystemStart; where its window system has no
// screen, the program ends as for a failed start, with exit status 1 and the noScreenLine.
std::unique_ptr<QApplication> startApplication(int& argc, char** argv);

} // namespace window
