/*
 * Turns the program's arguments into an answer: a text with an exit code, or a default answer when
 * there is nothing to report. Help and version are looked for first, then mistakes, which give
 * code 2. While Qt's own options are still among the arguments, mistakes are not reported.
 */
#include "CommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

namespace window {

namespace {

const QString programName = QStringLiteral("queens-puzzle");

QString usage() {
    return QStringLiteral(
        "Usage: queens-puzzle [options]\n"
        "How many queens are needed, at least, to cover a chessboard? A puzzle in Dutch, played\n"
        "in a window of its own.\n"
        "\n"
        "Options:\n"
        "  -h, --help     Show this help and end.\n"
        "  -v, --version  Show the program's version and end.\n"
        "\n"
        "The options of every Qt program, such as -platform and -style, work as well.\n"
        "The manual page: man 6 queens-puzzle\n");
}

CommandLineAnswer notUnderstood(const QString& what) {
    // Both places are filled in one pass, so a "%1" typed by the user inside what stays as it is.
    return {false, QStringLiteral("%1: %2; see '%1 --help'").arg(programName, what), 2};
}

// The first argument that names one of the given unknown options, as it was typed.
QString typedOption(const QStringList& arguments, const QStringList& unknownNames) {
    // The parser gives unknown names without dashes or value, so each argument is cut down the
    // same way: "--foo=3" is typed as "--foo" and compared as "foo". The program's name is
    // skipped, and "--" ends the options.
    for (const QString& argument : arguments.mid(1)) {
        if (argument == QLatin1String("--"))
            break;
        const QString typed = argument.section(QLatin1Char('='), 0, 0);
        QString name = typed;
        while (name.startsWith(QLatin1Char('-')))
            name.remove(0, 1);
        // The dash is checked too, or a plain argument "foo" would be taken for the option.
        if (typed.startsWith(QLatin1Char('-')) && unknownNames.contains(name))
            return typed;
    }
    // With no match the bare name has to do, without its dashes.
    return unknownNames.value(0);
}

} // namespace

CommandLineAnswer readCommandLine(const QStringList& arguments, QtOptions qtOptions) {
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
    // Help wins when both are given.
    if (parser.isSet(help))
        return {false, usage(), 0};
    if (parser.isSet(version))
        return {false, QStringLiteral("%1 %2\n").arg(programName, QStringLiteral(QUEENS_VERSION)),
                0};
    // An option such as -platform would count as unknown here, and its value as an unexpected
    // argument.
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

} // namespace window
