/*
 * Creates the QApplication while Qt's messages are held back, so that a failed start ends in one
 * plain line on standard error and exit status 1. A WindowSystemStart object puts holdMessage in
 * place for that time; after a good start its destructor hands the held messages to the earlier
 * handler. A fatal message, or a start without a screen, instead picks the telling words out of
 * the held messages and ends the process. Checking the scale factor is a separate step, of use
 * only before Qt reads the variable.
 */
#include "window/program/WindowSystemStart.h"

#include <QByteArray>
#include <QRegularExpression>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>

namespace window {

namespace {

// A message with copies of the context it came with, to be passed on later.
struct HeldMessage {
    QtMsgType type;
    // Copied because the pointers in Qt's message context need not outlive the handler's call.
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
    QString text;
};

// The window system may log from its own threads while it starts.
std::mutex heldMessagesMutex;
// Touched only under heldMessagesMutex: holdMessage appends, heldStartMessages copies, and the
// destructor of WindowSystemStart empties it.
QList<HeldMessage> heldMessages;

QList<StartMessage> heldStartMessages() {
    QList<StartMessage> messages;
    const std::lock_guard lock(heldMessagesMutex);
    for (const HeldMessage& message : heldMessages)
        messages.append({QString::fromUtf8(message.category), message.text});
    return messages;
}

[[noreturn]] void exitWithLine(const QString& line) {
    std::fputs(qPrintable(line + QLatin1Char('\n')), stderr);
    // std::_Exit need not flush the streams, so the line is flushed first.
    std::fflush(stderr);
    // The application object may be half made: nothing may be torn down.
    std::_Exit(1);
}

[[noreturn]] void exitForFailedStart(const QString& fatal) {
    exitWithLine(startFailureLine(heldStartMessages(), fatal));
}

// The first quoted name in the text.
QString quotedName(const QString& text) {
    static const QRegularExpression quoted(QStringLiteral("\"([^\"]*)\""));
    return quoted.match(text).captured(1);
}

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // Dealt with before the lock is taken, as heldStartMessages locks the same mutex, which is not
    // recursive. The fatal text never joins the list and is handed on separately.
    if (type == QtFatalMsg)
        exitForFailedStart(text);
    const std::lock_guard lock(heldMessagesMutex);
    heldMessages.append(
        {type, context.file, context.line, context.function, context.category, text});
}

// What the plugin said last, in its own category or in none, before the given message, or at all;
// as ": " and its first line.
QString lastWords(const QList<StartMessage>& messages, const QString& pluginName,
                  const QString& before) {
    // Each match replaces the one before, so the last one stays; with no match the result is empty
    // and the caller's line ends without a colon.
    QString words;
    for (const StartMessage& message : messages) {
        if (!before.isEmpty() && message.text == before)
            break;
        if (message.category == QLatin1String("qt.qpa.") + pluginName ||
            message.category == QLatin1String("default") || message.category.isEmpty())
            words = QStringLiteral(": ") + message.text.section(QLatin1Char('\n'), 0, 0);
    }
    return words;
}

} // namespace

QString startFailureLine(const QList<StartMessage>& messages, const QString& fatal) {
    const QString program = QStringLiteral("queens-puzzle: ");
    // The first message of the category with that beginning, or an empty string, which the callers
    // below read as "not said".
    const auto said = [&messages](const QString& category, const QString& start) {
        for (const StartMessage& message : messages)
            if (message.category == category && message.text.startsWith(start))
                return message.text;
        return QString();
    };
    const QString plugins = QStringLiteral("qt.qpa.plugin");
    if (const QString missing = said(plugins, QStringLiteral("Could not find the Qt platform "));
        !missing.isEmpty()) {
        // The list of plugins stands in the fatal text, not in the held message. From "Available
        // platform plugins are: offscreen, xcb." the capture is "offscreen, xcb": it is lazy, so
        // the closing full stop is left out.
        static const QRegularExpression installed(
            QStringLiteral("Available platform plugins are: ([^\n]*?)\\.?$"),
            QRegularExpression::MultilineOption);
        return program + QStringLiteral("the window-system plugin \"%1\" is not installed; "
                                        "installed are: %2")
                             .arg(quotedName(missing), installed.match(fatal).captured(1));
    }
    // Where this was not said either, no plugin is known to blame, and the first line of the fatal
    // text has to do.
    const QString failed = said(plugins, QStringLiteral("Could not load the Qt platform "));
    const QString pluginName = quotedName(failed);
    if (failed.isEmpty())
        return program + QStringLiteral("the window system could not be started: ") +
               fatal.section(QLatin1Char('\n'), 0, 0);
    const QString connect = said(QStringLiteral("qt.qpa.xcb"), QStringLiteral("could not connect"));
    if (pluginName == QLatin1String("xcb") && !connect.isEmpty()) {
        // What follows the word "display" is the display's name: "could not connect to display :9"
        // gives ":9", and nothing after the word means that DISPLAY is empty.
        const QString display = connect.section(QLatin1String("display"), 1).trimmed();
        return display.isEmpty()
                   ? program + QStringLiteral("could not open a display: DISPLAY is not set")
                   : program + QStringLiteral("could not open display \"%1\"").arg(display);
    }
    return program +
           QStringLiteral("the window-system plugin \"%1\" could not start").arg(pluginName) +
           lastWords(messages, pluginName, failed);
}

// With no message to stop at, lastWords searches the whole list.
QString noScreenLine(const QList<StartMessage>& messages, const QString& pluginName) {
    return QStringLiteral("queens-puzzle: the window-system plugin \"%1\" has no screen")
               .arg(pluginName) +
           lastWords(messages, pluginName, QString());
}

void dropUnusableScaleFactor() {
    const char* const name = "QT_SCALE_FACTOR";
    const QByteArray value = qgetenv(name);
    bool isNumber = false;
    const double factor = value.toDouble(&isNumber);
    // Text that is no number, or an unset variable, is left to Qt. Of the numbers, 1.5 stays,
    // while 0, -2 and an infinite factor go on to be removed.
    if (!isNumber || (factor > 0 && std::isfinite(factor)))
        return;
    std::fprintf(stderr, "queens-puzzle: QT_SCALE_FACTOR=%s is no scale factor; it is ignored\n",
                 value.constData());
    qunsetenv(name);
}

WindowSystemStart::WindowSystemStart() : previousHandler(qInstallMessageHandler(holdMessage)) {}

WindowSystemStart::~WindowSystemStart() {
    // The earlier handler goes back first, so that new messages reach it directly and the list
    // stops growing.
    qInstallMessageHandler(previousHandler);
    QList<HeldMessage> messages;
    {
        const std::lock_guard lock(heldMessagesMutex);
        // Taken out under the lock but passed on without it, so no thread has to wait for the
        // mutex while the earlier handler works.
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
    // Must stand before the application is made, to catch what its constructor logs. It lasts
    // until the return, so the held messages are still there for the check of the screens.
    const WindowSystemStart start;
    auto application = std::make_unique<QApplication>(argc, argv);
    // A plugin may start with no screen, as linuxfb does with no frame buffer; Qt would abort at
    // the first window.
    if (QGuiApplication::screens().isEmpty())
        exitWithLine(noScreenLine(heldStartMessages(), QGuiApplication::platformName()));
    return application;
}

} // namespace window
