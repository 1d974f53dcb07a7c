#pragma once

#include <QString>
#include <array>

namespace window {

// What the window says to the player: the two lines of the question it asks, and every message
// its message line shows.
enum class Message {
    Question,
    QuestionContinued,
    Welcome,
    PlayerMode,
    ProgramMode,
    SquareTaken,
    Blank,
    Solved,
    SolvedClickStartForMore,
    Searching,
    ClearFirst,
    NoSolution,
    SearchInterrupted,
};

// The words exactly as the window shows them, in the order of the enumeration.
inline constexpr std::array<const char*, 13> messageTexts = {
    "hoeveel koninginnen zijn minimaal nodig",
    "om een schaakbord te bestrijken?",
    "welkom bij de koninginnen puzzel",
    "zelf de puzzel oplossen",
    "klik START voor oplossing",
    "reeds bezet veld",
    "",
    "puzzel opgelost",
    "puzzel opgelost. Klik START voor meer oplossingen",
    "bezig met zoeken...",
    "klik eerst OPNIEUW",
    "geen oplossing",
    "zoeken onderbroken",
};

static_assert(messageTexts.size() == static_cast<std::size_t>(Message::SearchInterrupted) + 1,
              "one text for every message");

inline QString messageText(Message message) {
    return QString::fromUtf8(messageTexts[static_cast<std::size_t>(message)]);
}

// What a dialog says where a page of the two pictures cannot be opened, naming the page.
inline QString pageNotOpenedText(const QString& page) {
    return QStringLiteral("De pagina \"%1\" kan niet worden geopend.").arg(page);
}

// What a screen reader alone is told, where the screen shows nothing of it: what a command did,
// or why it did nothing.
namespace spoken {

inline QString boardCleared() {
    return QStringLiteral("bord leeggemaakt");
}
inline QString noMoveInProgramMode() {
    return QStringLiteral("geen zet: in program speelt het programma");
}
// Delete or Escape on the board, which play nothing.
inline QString howToPlay() {
    return QStringLiteral("geen zet: spatie speelt het veld");
}
// The number the up-down stays at, at one of its ends.
inline QString numberAtEnd(int number, bool maximum) {
    return QStringLiteral("%1 is het %2")
        .arg(number)
        .arg(maximum ? QStringLiteral("maximum") : QStringLiteral("minimum"));
}
// An arrow key would take the focus past the first or the last mode button on the screen; it
// stays on the button: "program is de eerste".
inline QString modeButtonAtEnd(const QString& button, bool last) {
    return QStringLiteral("%1 is de %2")
        .arg(button, last ? QStringLiteral("laatste") : QStringLiteral("eerste"));
}
// Where a key would take the board's cursor past the board's edge.
enum class BoardEnd { FirstColumn, LastColumn, FirstRow, LastRow, FirstSquare, LastSquare };

// The cursor stays on its square, at that end of the board: "kolom 1 is de eerste".
inline QString cursorAtEnd(BoardEnd end, int column, int row) {
    switch (end) {
    case BoardEnd::FirstColumn:
        return QStringLiteral("kolom %1 is de eerste").arg(column);
    case BoardEnd::LastColumn:
        return QStringLiteral("kolom %1 is de laatste").arg(column);
    case BoardEnd::FirstRow:
        return QStringLiteral("rij %1 is de eerste").arg(row);
    case BoardEnd::LastRow:
        return QStringLiteral("rij %1 is de laatste").arg(row);
    case BoardEnd::FirstSquare:
        return QStringLiteral("kolom %1, rij %2 is het eerste veld").arg(column).arg(row);
    case BoardEnd::LastSquare:
        return QStringLiteral("kolom %1, rij %2 is het laatste veld").arg(column).arg(row);
    }
    return {};
}

} // namespace spoken

} // namespace window
