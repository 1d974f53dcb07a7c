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

} // namespace window
