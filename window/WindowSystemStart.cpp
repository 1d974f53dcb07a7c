#include "WindowSystemStart.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>

namespace window {

namespace {

// A message with copies of the context it came with, to be passed on later.
struct HeldMessage {
    QtMsgType type;
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
    QString text;
};

// The window system may log from its own threads while it starts.
std::mutex heldMessagesMutex;
QList<HeldMessage> heldMessages;

[[noreturn]] void exitForNoDisplay() {
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty())
        std::fputs("queens-puzzle: could not open a display: DISPLAY is not set\n", stderr);
    else
        std::fprintf(stderr, "queens-puzzle: could not open display \"%s\"\n", display.constData());
    std::fflush(stderr);
    // The application object is half made: nothing may be torn down.
    std::_Exit(1);
}

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg)
        exitForNoDisplay();
    const std::lock_guard lock(heldMessagesMutex);
    heldMessages.append(
        {type, context.file, context.line, context.function, context.category, text});
}

} // namespace

WindowSystemStart::WindowSystemStart() : previousHandler(qInstallMessageHandler(holdMessage)) {}

WindowSystemStart::~WindowSystemStart() {
    qInstallMessageHandler(previousHandler);
    QList<HeldMessage> messages;
    {
        const std::lock_guard lock(heldMessagesMutex);
        messages = std::exchange(heldMessages, {});
    }
    for (const HeldMessage& message : messages)
        previousHandler(message.type,
                        QMessageLogContext(message.file.constData(), message.line,
                                           message.function.constData(),
                                           message.category.constData()),
                        message.text);
}

std::unique_ptr<QApplication> startApplication(int& argc, char** argv) {
    const WindowSystemStart start;
    return std::make_unique<QApplication>(argc, argv);
}

} // namespace window
