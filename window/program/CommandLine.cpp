#include "window/program/CommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>
#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace window {

namespace {

const QString programName = QStringLiteral("queens-puzzle");

// The manual page for the program the command names: in a build tree, which holds the page beside
// the program as it holds the site, that copy; otherwise the installed page.
QString manualPage(const QString& command) {
    QString program = command;
    if (!command.contains(QLatin1Char('/')))
        program = QStandardPaths::findExecutable(command);
    const QString folder = program.isEmpty() ? QString() : QFileInfo(program).canonicalPath();
    const QFileInfo beside(QDir(folder), QStringLiteral("queens-puzzle.6.gz"));
    if (folder.isEmpty() || !beside.isFile())
        return QStringLiteral("man 6 queens-puzzle");
    QString path = beside.absoluteFilePath();
    if (path.contains(QLatin1Char(' ')))
        path = QLatin1Char('\'') + path + QLatin1Char('\'');
    return QStringLiteral("man ") + path;
}

QString usage(RulesIn rulesIn, const QString& command) {
    const QString options = QStringLiteral(
        "Usage: queens-puzzle [options]\n"
        "How many queens are needed, at least, to cover a chessboard? A puzzle in Dutch, played\n"
        "in a window of its own.\n"
        "\n"
        "Options:\n"
        "  -h, --help     Show this help and end.\n"
        "  -v, --version  Show the program's version and end.\n"
        "\n"
        "The options of every Qt program, such as -platform and -style, work as well.\n");
    if (rulesIn == RulesIn::ManualPage)
        return options + QStringLiteral("The manual page: %1\n").arg(manualPage(command));
    const QString helpPage = QStringLiteral(QUEENS_HELP_PAGE_URL);
    const QString where = QUrl(helpPage).scheme().isEmpty()
                              ? QStringLiteral("site\\%1 beside the program").arg(helpPage)
                              : helpPage;
    return options + QStringLiteral("The help page: %1; F1 opens it as well.\n").arg(where);
}

CommandLineAnswer notUnderstood(const QString& what) {
    return {false, QStringLiteral("%1: %2; see '%1 --help'").arg(programName, what), 2};
}

// The first argument that names one of the given unknown options, as it was typed.
QString typedOption(const QStringList& arguments, const QStringList& unknownNames) {
    for (const QString& argument : arguments.mid(1)) {
        if (argument == QLatin1String("--"))
            break;
        const QString typed = argument.section(QLatin1Char('='), 0, 0);
        QString name = typed;
        while (name.startsWith(QLatin1Char('-')))
            name.remove(0, 1);
        if (typed.startsWith(QLatin1Char('-')) && unknownNames.contains(name))
            return typed;
    }
    return unknownNames.value(0);
}

// Qt's own options that take the next argument as their value. As the last argument, with no
// value, Qt drops some of them without a word and leaves others to be refused as unknown.
bool takesValue(const QString& argument) {
    static const QStringList names =
        QStringLiteral("display geometry icon name platform platformpluginpath platformtheme "
                       "plugin qwindowgeometry qwindowicon qwindowtitle session style stylesheet "
                       "title")
            .split(QLatin1Char(' '));
    QString name = argument;
    for (int dashes = 0; dashes < 2 && name.startsWith(QLatin1Char('-')); ++dashes)
        name.remove(0, 1);
    return name.size() < argument.size() && names.contains(name);
}

#ifdef Q_OS_WIN
// As Qt's command-line parser decides it: a windowed program that was given no console and whose
// output is not redirected.
bool answersInMessageBox() {
    if (GetConsoleWindow())
        return false;
    STARTUPINFOW startupInfo{};
    startupInfo.cb = sizeof startupInfo;
    GetStartupInfoW(&startupInfo);
    return !(startupInfo.dwFlags & STARTF_USESTDHANDLES);
}
#endif

} // namespace

CommandLineAnswer readCommandLine(const QStringList& arguments, QtOptions qtOptions,
                                  RulesIn rulesIn) {
    QCommandLineParser parser;
    // Qt's own options are single words after a single dash.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    parser.addOption(help);
    parser.addOption(version);
    // Its only errors are options that are not ours, and values given to ours, which are
    // answered anyway.
    parser.parse(arguments);
    if (parser.isSet(help))
        return {false, usage(rulesIn, arguments.value(0)), 0};
    if (parser.isSet(version))
        return {false, QStringLiteral("%1 %2\n").arg(programName, QStringLiteral(QUEENS_VERSION)),
                0};
    if (arguments.size() > 1 && takesValue(arguments.back()))
        return notUnderstood(QStringLiteral("option '%1' needs a value").arg(arguments.back()));
    if (qtOptions == QtOptions::StillIn)
        return {};
    if (!parser.unknownOptionNames().isEmpty())
        return notUnderstood(QStringLiteral("unknown option '%1'")
                                 .arg(typedOption(arguments, parser.unknownOptionNames())));
    if (!parser.positionalArguments().isEmpty())
        return notUnderstood(
            QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().front()));
    return {};
}

int giveAnswer(const CommandLineAnswer& answer) {
    const QString text =
        answer.text.endsWith(QLatin1Char('\n')) ? answer.text : answer.text + QLatin1Char('\n');
#ifdef Q_OS_WIN
    if (answersInMessageBox()) {
        const UINT icon = answer.exitStatus == 0 ? MB_ICONINFORMATION : MB_ICONERROR;
        MessageBoxW(nullptr, reinterpret_cast<const wchar_t*>(text.utf16()), L"queens puzzle",
                    MB_OK | MB_TOPMOST | MB_SETFOREGROUND | icon);
        return answer.exitStatus;
    }
#endif
    std::FILE* const stream = answer.exitStatus == 0 ? stdout : stderr;
    if (std::fputs(text.toLocal8Bit().constData(), stream) >= 0 && std::fflush(stream) == 0)
        return answer.exitStatus;
    // An answer that was asked for and could not be given is a failure; one on standard error
    // cannot be told anywhere.
    if (stream == stderr)
        return answer.exitStatus;
    const int error = errno;
    std::fprintf(stderr, "%s: the answer could not be written: %s\n", qPrintable(programName),
                 std::strerror(error));
    return 1;
}

} // namespace window
