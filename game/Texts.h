#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "Puzzle.h"

// Every word the program shows or says, in Dutch, in one place: the question, the messages of the
// message line, the names of the controls, and what a screen reader alone is told. Front ends
// show these texts as they stand and write none of their own.
//
// The texts are UTF-8; they are built from the game's state where they name squares or numbers.
namespace game {

// The two lines of the question the window asks, and every message its message line shows.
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
inline constexpr std::array<std::string_view, 13> messageTexts = {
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

constexpr std::string_view messageText(Message message) {
    return messageTexts[static_cast<std::size_t>(message)];
}

// The names of the window and its controls, as the screen shows them or, where it shows none, as
// a screen reader finds them.
namespace names {
inline constexpr std::string_view window = "queens puzzle";
inline constexpr std::string_view board = "speelbord";
inline constexpr std::string_view start = "start";
inline constexpr std::string_view clear = "opnieuw";
inline constexpr std::string_view playerMode = "speler";
inline constexpr std::string_view programMode = "program";
inline constexpr std::string_view target = "aantal koninginnen";
inline constexpr std::string_view targetUp = "verhogen";
inline constexpr std::string_view targetDown = "verlagen";
inline constexpr std::string_view countCaption = "aantal";
inline constexpr std::string_view queensCaption = "koninginnen";
// The two pictures: the tip the mouse shows, and the name and description a screen reader reads.
inline constexpr std::string_view homePageTip = "naar wbsite";
inline constexpr std::string_view homePage = "naar website";
inline constexpr std::string_view homePageDescription =
    "opent de website van de puzzel in de browser";
inline constexpr std::string_view helpPageTip = "naar help";
inline constexpr std::string_view helpPage = "help";
inline constexpr std::string_view helpPageDescription = "opent de help bij de puzzel in de browser";
} // namespace names

// What the browser page shows in place of the game where the board cannot be drawn at the
// screen's resolution, for want of memory.
inline constexpr std::string_view boardNotDrawn =
    "het speelbord past niet in het geheugen van deze browser: laad de pagina opnieuw";

// Why a page of the two pictures was not opened: its file is not where the program looks for it,
// nothing on the desktop opens pages (no browser, or no program that hands pages to one), or the
// browser it was handed to failed.
enum class PageFailure { Missing, NoBrowser, BrowserFailed };

// What a dialog says where a page cannot be opened, naming the page, why, and what a player can
// do about it.
std::string pageNotOpened(std::string_view page, PageFailure failure);

// What a screen reader alone is told, where the screen shows nothing of it: what a command did,
// why it did nothing, and what the board holds.
namespace spoken {

inline constexpr std::string_view boardCleared = "bord leeggemaakt";
inline constexpr std::string_view noMoveInProgramMode = "geen zet: in program speelt het programma";
// Delete or Escape on the board, which play nothing.
inline constexpr std::string_view howToPlay = "geen zet: spatie speelt het veld";

// The number the up-down stays at, at one of its ends: "8 is het maximum".
std::string numberAtEnd(int number, bool maximum);
// An arrow key would take the focus past the first or the last mode button on the screen; it
// stays on the button: "program is de eerste".
std::string modeButtonAtEnd(std::string_view button, bool last);

// Where a key would take the board's cursor past the board's edge.
enum class BoardEnd { FirstColumn, LastColumn, FirstRow, LastRow, FirstSquare, LastSquare };
// The cursor stays on its square, at that end of the board: "kolom 1 is de eerste".
std::string cursorAtEnd(BoardEnd end, core::Square square);

// What stands on a square, in a word: "koningin", "aangevallen" or "vrij".
std::string_view stateName(core::Cell cell);
// Where the square is: "kolom C, rij R".
std::string squareName(core::Square square);
// The square as a screen reader names it: "kolom C, rij R, vrij".
std::string squareWithState(core::Square square, core::Cell cell);
// A column's or a row's description, 1 to 8: "kolom 3", "rij 5".
std::string columnName(int column);
std::string rowName(int row);

// The squares that hold a queen, counted and listed in scan order: "3 koninginnen: kolom 1, rij 1;
// kolom 3, rij 2; kolom 5, rij 3".
std::string queensOn(const core::Puzzle& puzzle);
// The free squares, counted and listed row by row, as there are often dozens: "12 vrije velden;
// rij 2: kolom 3, 4; rij 5: kolom 1, 2, 8; ...".
std::string freeSquaresOn(const core::Puzzle& puzzle);

} // namespace spoken

} // namespace game
