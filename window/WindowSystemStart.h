#pragma once

#include <QApplication>
#include <QtGlobal>
#include <memory>

namespace window {

// Covers the start of the application object, which opens a display of the window system.
// While it exists, a fatal error ends the program with exit status 1 and one line on standard
// error saying that no display could be opened and which one was tried (Qt would abort with its
// advice to reinstall the program), and every other message is held back: the user sees that
// line alone. Once it ends, the held messages go out as they would have, and every fatal error
// is fatal again. One exists at a time.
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
