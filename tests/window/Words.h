#pragma once

#include <QString>
#include <array>

// What the window says, written out here as the player reads it, so that a test compares the
// program's words with words of its own and never with the program's table of them. The
// captions and hints of the controls stand in the layout test's table of controls.
namespace words {

inline const QString question = QStringLiteral("hoeveel koninginnen zijn minimaal nodig");
inline const QString questionContinued = QStringLiteral("om een schaakbord te bestrijken?");
inline const QString welcome = QStringLiteral("welkom bij de koninginnen puzzel");
inline const QString solveYourself = QStringLiteral("zelf de puzzel oplossen");
inline const QString clickStart = QStringLiteral("klik START voor oplossing");
inline const QString squareTaken = QStringLiteral("reeds bezet veld");
inline const QString blank;
inline const QString solvedByPlayer = QStringLiteral("puzzel opgelost");
inline const QString solvedByProgram =
    QStringLiteral("puzzel opgelost. Klik START voor meer oplossingen");
inline const QString searching = QStringLiteral("bezig met zoeken...");
inline const QString clearFirst = QStringLiteral("klik eerst OPNIEUW");
inline const QString noSolution = QStringLiteral("geen oplossing");
inline const QString searchStopped = QStringLiteral("zoeken onderbroken");

// What a dialog says where a page of the pictures cannot be opened, with the page's name, and
// why: its file is missing, no browser is set up, or the browser failed.
inline const QString pageMissing =
    QStringLiteral("De pagina \"%1\" kan niet worden geopend. Het bestand van de pagina "
                   "ontbreekt; installeer het programma opnieuw.");
inline const QString noBrowser =
    QStringLiteral("De pagina \"%1\" kan niet worden geopend. Er is geen browser ingesteld; "
                   "installeer een browser of kies een standaardbrowser.");
inline const QString browserFailed =
    QStringLiteral("De pagina \"%1\" kan niet worden geopend. De browser kon de pagina niet "
                   "tonen; probeer het nog eens of kies een andere standaardbrowser.");

// Every message the message line can show.
inline const std::array<QString, 11> messages = {
    welcome,         solveYourself, clickStart, squareTaken, blank,         solvedByPlayer,
    solvedByProgram, searching,     clearFirst, noSolution,  searchStopped,
};

} // namespace words
