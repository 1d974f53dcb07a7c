/*
 * Checks what readCommandLine answers to a list of words: whether to play and, if not, the text to
 * print and the exit status to leave with. The same words are read in two states: StillIn, where
 * Qt's own options may still be among them, and TakenOut, where whatever is left must be the
 * program's. An unknown word therefore passes in the first state and is refused in the second,
 * while help, version and a Qt option without its value are answered in the first already. No test
 * here opens a window; one builds a small folder tree on disk.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "MainWindowFixture.h"
#include "window/program/CommandLine.h"

using window::QtOptions;
using window::readCommandLine;

namespace {

// The program's name goes in front, as in argv, so an empty list stands for a start without
// arguments.
QStringList commandLine(std::initializer_list<const char*> words) {
    QStringList arguments{QStringLiteral("queens-puzzle")};
    for (const char* word : words)
        arguments.append(QString::fromUtf8(word));
    return arguments;
}

} // namespace

TEST(CommandLineTest, HelpAndVersionAreAnsweredBeforeAndAfterQtTakesItsOptions) {
    for (const QtOptions qtOptions : {QtOptions::StillIn, QtOptions::TakenOut}) {
        // The last list shows that --help wins over the unknown --nosuch behind it, and is found
        // past -platform and its value in both states.
        for (const auto& words : {commandLine({"--help"}), commandLine({"-h"}),
                                  commandLine({"-platform", "xcb", "--help", "--nosuch"})}) {
            SCOPED_TRACE(words.join(QLatin1Char(' ')).toStdString());
            const auto answer = readCommandLine(words, qtOptions);
            EXPECT_FALSE(answer.play);
            EXPECT_EQ(answer.exitStatus, 0);
            EXPECT_TRUE(answer.text.startsWith(QStringLiteral("Usage: queens-puzzle [options]\n")));
            EXPECT_TRUE(answer.text.contains(QStringLiteral("--version")));
            EXPECT_TRUE(answer.text.contains(QStringLiteral("man 6 queens-puzzle")));
        }
        for (const auto& words : {commandLine({"--version"}), commandLine({"-v"})}) {
            const auto answer = readCommandLine(words, qtOptions);
            EXPECT_FALSE(answer.play);
            EXPECT_EQ(answer.exitStatus, 0);
            EXPECT_EQ(answer.text, QStringLiteral("queens-puzzle 1.0\n"));
        }
    }
}

// Windows has no manual pages: there the usage names the help page that ships beside the program.
TEST(CommandLineTest, UsageSendsToTheManualPageOrToTheHelpPageBesideTheProgram) {
    const auto manual =
        readCommandLine(commandLine({"--help"}), QtOptions::TakenOut, window::RulesIn::ManualPage);
    const auto beside = readCommandLine(commandLine({"--help"}), QtOptions::TakenOut,
                                        window::RulesIn::HelpPageBesideProgram);
    EXPECT_TRUE(manual.text.endsWith(QStringLiteral("\nThe manual page: man 6 queens-puzzle\n")));
    EXPECT_TRUE(beside.text.endsWith(QStringLiteral(
        "\nThe help page: site\\queens-nl.html beside the program; F1 opens it as well.\n")))
        << beside.text.toStdString();
    // The text ends in a newline, so section -1 is empty and section -2 is the line that names the
    // page. Sections 0 to -3 are thus everything above that line, which must not differ.
    EXPECT_EQ(manual.text.section(QLatin1Char('\n'), 0, -3),
              beside.text.section(QLatin1Char('\n'), 0, -3));
    EXPECT_EQ(window::systemRulesIn, window::RulesIn::ManualPage) << "on this system";
}

// A program in a build tree has its manual page beside it, uninstalled: the usage names that
// copy, reached through a link too, and the installed page for a program with none beside it.
TEST(CommandLineTest, UsageNamesTheManualPageBesideTheProgramInABuildTree) {
    // The blank in the folder's name makes the quotes around the page's path necessary. The folder
    // and its contents go when this object does.
    const QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/build tree XXXXXX"));
    ASSERT_TRUE(folder.isValid());
    const QDir tree(folder.path());
    ASSERT_TRUE(tree.mkdir(QStringLiteral("build")) && tree.mkdir(QStringLiteral("bin")));
    const QString page = tree.filePath(QStringLiteral("build/queens-puzzle.6.gz"));
    const QString program = tree.filePath(QStringLiteral("build/queens-puzzle"));
    const QString elsewhere = tree.filePath(QStringLiteral("queens-puzzle"));
    // Empty files will do: the usage depends on which files exist, not on what they hold.
    for (const QString& file : {page, program, elsewhere})
        ASSERT_TRUE(QFile(file).open(QIODevice::WriteOnly));
    const QString link = tree.filePath(QStringLiteral("bin/queens-puzzle"));
    // No page lies in bin, so the case of the link holds only if the link is followed to the
    // program in build.
    ASSERT_TRUE(QFile::link(program, link));
    const QString besideIt = QStringLiteral("'%1'").arg(page);
    const struct {
        QString program;
        QString manualPage;
    } cases[] = {
        {program, besideIt},
        {link, besideIt},
        {elsewhere, QStringLiteral("6 queens-puzzle")},
    };
    for (const auto& [command, manualPage] : cases) {
        const QString expected = QStringLiteral("\nThe manual page: man %1\n").arg(manualPage);
        // The first word is the path the program was started by, from which the page is looked
        // for; commandLine() would put its fixed name there.
        const auto answer = readCommandLine({command, QStringLiteral("--help")}, QtOptions::StillIn,
                                            window::RulesIn::ManualPage);
        EXPECT_TRUE(answer.text.endsWith(expected))
            << command.toStdString() << ": " << answer.text.toStdString();
    }
}

TEST(CommandLineTest, AnythingElseWaitsForQtAndIsThenRefusedInOneLine) {
    const struct {
        QStringList words;
        const char* refusal; // nullptr: the program plays
    } cases[] = {
        {commandLine({}), nullptr},
        {commandLine({"--nosuch"}), "unknown option '--nosuch'"},
        {commandLine({"-x=3"}), "unknown option '-x'"},
        {commandLine({"board.txt"}), "unexpected argument 'board.txt'"},
        {commandLine({"--", "-x"}), "unexpected argument '-x'"},
    };
    // Before Qt has taken its options an unknown word may still be one of Qt's, so each list plays
    // at first. Afterwards -x=3 is refused as '-x', without its value, and -x behind -- counts as
    // an argument and not as an option.
    for (const auto& [words, refusal] : cases) {
        SCOPED_TRACE(words.join(QLatin1Char(' ')).toStdString());
        EXPECT_TRUE(readCommandLine(words, QtOptions::StillIn).play);
        const auto answer = readCommandLine(words, QtOptions::TakenOut);
        EXPECT_EQ(answer.play, refusal == nullptr);
        if (!refusal)
            continue;
        EXPECT_EQ(answer.exitStatus, 2);
        EXPECT_EQ(answer.text, QStringLiteral("queens-puzzle: %1; see 'queens-puzzle --help'")
                                   .arg(QString::fromUtf8(refusal)));
    }
}

// Qt drops some of its options silently where their value is missing, and would refuse others as
// unknown; each is refused before Qt starts, where no window system is needed.
TEST(CommandLineTest, QtOptionWithoutItsValueIsRefusedBeforeQtStarts) {
    // Each list ends in the option that lacks its value, so words.back() is the name expected in
    // the refusal, with the dashes as typed. In the fourth list -platform has its value and -style
    // gets the blame.
    for (const auto& words :
         {commandLine({"-platform"}), commandLine({"--platform"}), commandLine({"-display"}),
          commandLine({"-platform", "offscreen", "-style"}), commandLine({"-qwindowtitle"})}) {
        SCOPED_TRACE(words.join(QLatin1Char(' ')).toStdString());
        const auto answer = readCommandLine(words, QtOptions::StillIn);
        EXPECT_FALSE(answer.play);
        EXPECT_EQ(answer.exitStatus, 2);
        EXPECT_EQ(answer.text, QStringLiteral("queens-puzzle: option '%1' needs a value; see "
                                              "'queens-puzzle --help'")
                                   .arg(words.back()));
    }
    // These pass: the value follows as the next word or behind an equals sign, -reverse takes
    // none, and three dashes do not make Qt's option.
    for (const auto& words :
         {commandLine({"-platform", "offscreen"}), commandLine({"-platform=xcb"}),
          commandLine({"---platform"}), commandLine({"-reverse"})}) {
        SCOPED_TRACE(words.join(QLatin1Char(' ')).toStdString());
        EXPECT_TRUE(readCommandLine(words, QtOptions::StillIn).play);
    }
}
