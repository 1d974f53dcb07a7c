#pragma once

#include <QString>
#include <QStringList>

namespace window {

// What the command line asks of the program: to play, or to answer with a text and end.
struct CommandLineAnswer {
    bool play = true;
    QString text;       // for standard output with exit status 0, for standard error otherwise
    int exitStatus = 0; // 0, or 2 for a command line that is not understood
};

// Whether Qt has taken its own options (-platform, -style and the like) out of the arguments.
enum class QtOptions { StillIn, TakenOut };

// Where the usage sends a player for the rules: to the manual page on Linux (the installed one,
// or, for a program in a build tree, the copy beside it, which the program's first argument
// leads to), or, on Windows, which has no manual pages, to the help page in the site folder that
// ships beside the program.
enum class RulesIn { ManualPage, HelpPageBesideProgram };
#ifdef Q_OS_WIN
inline constexpr RulesIn systemRulesIn = RulesIn::HelpPageBesideProgram;
#else
inline constexpr RulesIn systemRulesIn = RulesIn::ManualPage;
#endif

// Reads the program's command line: --help (-h) and --version (-v) are answered, anything else
// but Qt's own options is an error. The answers need no window system, so they are read before
// Qt starts one, when an option that is not ours may still be Qt's and is left alone; once Qt
// has taken out its own, an option or argument that is left is an error. Only Qt and its
// window-system plugin know all their options, so where the window system cannot start, that is
// what the player hears of. One of Qt's options that takes a value but ends the command line
// without one is an error before Qt starts.
CommandLineAnswer readCommandLine(const QStringList& arguments, QtOptions qtOptions,
                                  RulesIn rulesIn = systemRulesIn);

// Gives the answer where the player sees it and answers its exit status: on standard output, or
// on standard error for an exit status other than 0. Where standard output cannot take it, the
// exit status is 1, and standard error says why. A windowed program on Windows has no console
// to print to when Explorer or a console starts it; there, as Qt's own command-line parser does,
// it shows the answer in a message box, unless its output is redirected.
int giveAnswer(const CommandLineAnswer& answer);

} // namespace window
