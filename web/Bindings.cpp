#include <emscripten/bind.h>
#include <emscripten/emscripten.h>
#include <emscripten/val.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "BoardDrawing.h"
#include "Cursor.h"
#include "Game.h"
#include "PictureRendering.h"
#include "Texts.h"

// The game as the browser page plays it: the page's JavaScript passes the player's commands in,
// and is told what to show and say through the display object it hands over. The board is drawn
// here, by the game layer's pixel rules, into pixels the page puts on its canvas as they are.
namespace web {

namespace {

using emscripten::val;

std::string text(std::string_view words) {
    return std::string(words);
}

// Tells the page's display object, a plain JavaScript object with one method for each thing a
// front end is told.
class PageDisplay : public game::Display {
public:
    explicit PageDisplay(val page) : page_(std::move(page)) {}

    // A run shows its message again before every slice, silently: where the line shows it
    // already, that changes nothing, and the page is not called.
    void showMessage(game::Message message, bool aloud) override {
        if (!aloud && message == shown_)
            return;
        shown_ = message;
        page_.call<void>("showMessage", text(game::messageText(message)), aloud);
    }
    void say(std::string_view words) override { page_.call<void>("say", text(words)); }
    void showMode(game::Mode mode) override {
        page_.call<void>("showMode", mode == game::Mode::Player);
    }
    void showTarget(int target) override { page_.call<void>("showTarget", target); }
    void showClearedBoard() override { page_.call<void>("showClearedBoard"); }
    void squarePlayed(core::Square square) override {
        page_.call<void>("squarePlayed", square.column, square.row);
    }
    void runStarted() override { page_.call<void>("runStarted"); }
    void runEnded() override { page_.call<void>("runEnded"); }

private:
    val page_;
    game::Message shown_ = game::Message::Blank;
};

} // namespace

// One game and the board's pixels at the page's device-pixel ratio: the board with its frame
// around it, as bytes in the order a canvas takes them (red, green, blue, alpha).
class PageGame {
public:
    explicit PageGame(val page) : display_(std::move(page)), game_(puzzle_, display_) {}

    void begin() { game_.begin(); }
    bool playerMode() const { return game_.mode() == game::Mode::Player; }
    bool running() const { return game_.running(); }
    int target() const { return game_.target(); }
    void setTarget(int target) { game_.setTarget(target); }
    void stepTarget(int step) { game_.stepTarget(step); }
    void typeTarget(int digit) { game_.typeTarget(digit); }
    void chooseMode(bool player) {
        game_.chooseMode(player ? game::Mode::Player : game::Mode::Program);
    }
    void press(int column, int row) {
        if (onBoard(column) && onBoard(row))
            game_.press({column, row});
    }
    bool start() { return game_.start(); }
    // Slices of the run, one after another while the search goes on, for up to the given
    // milliseconds: a slice takes a microsecond or two, far less than the browser takes to handle
    // its events in between. The page handles its events after them and asks continueRun.
    void searchSlices(double milliseconds) {
        const double until = emscripten_get_now() + milliseconds;
        do
            game_.searchSlice();
        while (puzzle_.searchState() == core::SearchState::Paused && emscripten_get_now() < until);
    }
    bool continueRun() { return game_.continueRun(); }
    void clearOrStop() { game_.clearOrStop(); }
    void close() { game_.close(); }
    void askQueens() { game_.askQueens(); }
    void askFreeSquares() { game_.askFreeSquares(); }
    std::string greeting() const { return game_.greeting(); }
    // The square's name as a screen reader reads it: "kolom 3, rij 2, vrij".
    std::string squareName(int column, int row) const {
        if (!onBoard(column) || !onBoard(row))
            return {};
        return game::spoken::squareWithState({column, row}, puzzle_.cell({column, row}));
    }

    // Draws the board for the ratio afresh, with the queen picture's SVG text; answers the side
    // of the board with its frame, in device pixels.
    int drawAt(double ratio, const std::string& queenSvg) {
        scale_ = game::BoardScale(ratio);
        queen_ = game::preparedQueenPicture(
            game::renderedPicture(queenSvg, scale_.queenSide, scale_.queenSide).view());
        const int side = scale_.board() + 2 * scale_.frame;
        board_ = game::Image(side, side);
        bytes_.assign(std::size_t(side) * std::size_t(side) * 4, 0);
        for (const game::Rect& part : game::frameSides({0, 0, side, side}, scale_.frame))
            copyOut(fill(part, game::opaque(game::frameColour)));
        shown_.assign(core::squareCount, std::nullopt);
        return side;
    }

    // The frame's thickness around the board, in device pixels.
    int frame() const { return scale_.frame; }

    // Draws every square whose cell differs from the one it shows; answers those squares, as
    // column * 16 + row. The page draws at the screen's frames, and comparing the 64 squares
    // then costs far less than being told of the thousands of changes a run makes in between.
    val drawChangedSquares() {
        val drawn = val::array();
        for (int index = 0; index < core::squareCount; ++index) {
            const core::Square square = core::Square::atIndex(index);
            const core::Cell cell = puzzle_.cell(square);
            if (shown_[square.index()] == cell)
                continue;
            shown_[square.index()] = cell;
            game::Rect area = scale_.squareRect(square);
            area.left += scale_.frame;
            area.top += scale_.frame;
            game::drawSquare(part(area), scale_, cell, square, queen_.view());
            copyOut(area);
            drawn.call<void>("push", square.column * 16 + square.row);
        }
        return drawn;
    }

    // The pixels, as a view onto the module's memory: valid until the next drawAt.
    val pixels() const { return val(emscripten::typed_memory_view(bytes_.size(), bytes_.data())); }
    // The square under a device pixel of the board with its frame, as column * 16 + row; 0 off
    // the board.
    int squareAt(int x, int y) const {
        x -= scale_.frame;
        y -= scale_.frame;
        if (x < 0 || y < 0 || x >= scale_.board() || y >= scale_.board())
            return 0;
        const core::Square square = scale_.squareAt(x, y);
        return square.column * 16 + square.row;
    }

private:
    static bool onBoard(int coordinate) { return coordinate >= 1 && coordinate <= core::boardSize; }

    game::PixelView part(const game::Rect& area) {
        const game::PixelView whole = board_.view();
        return {whole.row(area.top) + area.left, area.width, area.height, whole.stride};
    }

    game::Rect fill(const game::Rect& area, game::Pixel colour) {
        const game::PixelView pixels = part(area);
        for (int y = 0; y < area.height; ++y)
            std::fill_n(pixels.row(y), area.width, colour);
        return area;
    }

    // The area's pixels into the canvas's byte order.
    void copyOut(const game::Rect& area) {
        const int side = board_.width();
        for (int y = area.top; y < area.top + area.height; ++y)
            for (int x = area.left; x < area.left + area.width; ++x) {
                const game::Pixel pixel = board_.pixel(x, y);
                std::uint8_t* out =
                    &bytes_[(std::size_t(y) * std::size_t(side) + std::size_t(x)) * 4];
                out[0] = std::uint8_t(pixel >> 16);
                out[1] = std::uint8_t(pixel >> 8);
                out[2] = std::uint8_t(pixel);
                out[3] = std::uint8_t(pixel >> 24);
            }
    }

    core::Puzzle puzzle_;
    PageDisplay display_;
    game::Game game_;
    game::BoardScale scale_{1};
    game::Image queen_;
    game::Image board_;
    std::vector<std::uint8_t> bytes_;
    std::vector<std::optional<core::Cell>> shown_;
};

// Every name and message the page shows, so that the page writes none of its own.
val texts() {
    val all = val::object();
    all.set("question", text(game::messageText(game::Message::Question)));
    all.set("questionContinued", text(game::messageText(game::Message::QuestionContinued)));
    all.set("board", text(game::names::board));
    all.set("start", text(game::names::start));
    all.set("clear", text(game::names::clear));
    all.set("playerMode", text(game::names::playerMode));
    all.set("programMode", text(game::names::programMode));
    all.set("target", text(game::names::target));
    all.set("targetUp", text(game::names::targetUp));
    all.set("targetDown", text(game::names::targetDown));
    all.set("countCaption", text(game::names::countCaption));
    all.set("queensCaption", text(game::names::queensCaption));
    all.set("homePageTip", text(game::names::homePageTip));
    all.set("homePage", text(game::names::homePage));
    all.set("homePageDescription", text(game::names::homePageDescription));
    all.set("helpPageTip", text(game::names::helpPageTip));
    all.set("helpPage", text(game::names::helpPage));
    all.set("helpPageDescription", text(game::names::helpPageDescription));
    all.set("howToPlay", text(game::spoken::howToPlay));
    all.set("boardNotDrawn", text(game::boardNotDrawn));
    all.set("fewestQueens", game::Game::fewestQueens);
    all.set("mostQueens", game::Game::mostQueens);
    return all;
}

// Where a key takes the board's cursor from a square: the square, and where it is the square it
// came from, the words a screen reader alone is told of the end of the board it stays at.
val stepCursor(int column, int row, game::CursorKey key) {
    const game::CursorStep step = game::stepCursor({column, row}, key);
    val answer = val::object();
    answer.set("column", step.square.column);
    answer.set("row", step.square.row);
    answer.set("words", game::spoken::cursorAtEnd(step.end, step.square));
    return answer;
}

std::string modeButtonAtEnd(const std::string& button, bool last) {
    return game::spoken::modeButtonAtEnd(button, last);
}

EMSCRIPTEN_BINDINGS(queens) {
    emscripten::class_<PageGame>("Game")
        .constructor<val>()
        .function("begin", &PageGame::begin)
        .function("playerMode", &PageGame::playerMode)
        .function("running", &PageGame::running)
        .function("target", &PageGame::target)
        .function("setTarget", &PageGame::setTarget)
        .function("stepTarget", &PageGame::stepTarget)
        .function("typeTarget", &PageGame::typeTarget)
        .function("chooseMode", &PageGame::chooseMode)
        .function("press", &PageGame::press)
        .function("start", &PageGame::start)
        .function("searchSlices", &PageGame::searchSlices)
        .function("continueRun", &PageGame::continueRun)
        .function("clearOrStop", &PageGame::clearOrStop)
        .function("close", &PageGame::close)
        .function("askQueens", &PageGame::askQueens)
        .function("askFreeSquares", &PageGame::askFreeSquares)
        .function("greeting", &PageGame::greeting)
        .function("squareName", &PageGame::squareName)
        .function("drawAt", &PageGame::drawAt)
        .function("frame", &PageGame::frame)
        .function("drawChangedSquares", &PageGame::drawChangedSquares)
        .function("pixels", &PageGame::pixels)
        .function("squareAt", &PageGame::squareAt);
    emscripten::function("texts", &texts);
    emscripten::enum_<game::CursorKey>("CursorKey")
        .value("left", game::CursorKey::Left)
        .value("right", game::CursorKey::Right)
        .value("up", game::CursorKey::Up)
        .value("down", game::CursorKey::Down)
        .value("rowStart", game::CursorKey::RowStart)
        .value("rowEnd", game::CursorKey::RowEnd)
        .value("columnStart", game::CursorKey::ColumnStart)
        .value("columnEnd", game::CursorKey::ColumnEnd)
        .value("firstSquare", game::CursorKey::FirstSquare)
        .value("lastSquare", game::CursorKey::LastSquare);
    emscripten::function("stepCursor", &stepCursor);
    emscripten::function("modeButtonAtEnd", &modeButtonAtEnd);
}

} // namespace web
