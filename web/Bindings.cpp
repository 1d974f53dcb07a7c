#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "game/BoardDrawing.h"
#include "game/Game.h"
#include "game/Input.h"
#include "game/PictureRendering.h"
#include "game/Texts.h"

// The game as the browser page plays it: the page's JavaScript passes the player's commands in,
// and is told what to show and say through the display object it hands over. The board is drawn
// here, by the game layer's pixel rules, into pixels the page puts on its canvas as they are.
namespace web {

namespace {

using emscripten::val;

// A tick of a run goes on for a few milliseconds of slices: a slice takes a microsecond or two,
// far less than the browser takes to hand the page its next task.
constexpr std::chrono::milliseconds tickBudget{4};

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
    void showCursor(core::Square square) override { page_.call<void>("showCursor", square); }
    void squarePlayed(core::Square square, core::Cell) override {
        page_.call<void>("squarePlayed", square);
    }
    void boardChangesHeld() override { page_.call<void>("boardChanged"); }
    // The shown board changed squares: the page draws them at its next frame.
    void boardChanged() { page_.call<void>("boardChanged"); }
    void runStarted() override { page_.call<void>("runStarted"); }
    void runEnded() override { page_.call<void>("runEnded"); }

private:
    val page_;
    game::Message shown_ = game::Message::Blank;
};

} // namespace

// One game and the board's pixels at the page's device-pixel ratio: the board with its frame
// around it, as bytes in the order a canvas takes them (red, green, blue, alpha). Squares cross
// to the page as objects {column, row}.
class PageGame final : private game::BoardListener {
public:
    explicit PageGame(val page) : display_(std::move(page)), game_(puzzle_, display_, tickBudget) {
        game_.shownBoard().subscribe(*this);
    }
    ~PageGame() { game_.shownBoard().unsubscribe(*this); }
    PageGame(const PageGame&) = delete;
    PageGame& operator=(const PageGame&) = delete;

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
    void press(core::Square square) {
        if (square.onBoard())
            game_.press(square);
    }
    bool start() { return game_.start(); }
    void tick() { game_.tick(); }
    void clearOrStop() { game_.clearOrStop(); }
    void close() { game_.close(); }
    void pressKey(game::GameKey key) { game_.pressKey(key); }
    // An arrow key on a mode's button: the mode (player or not) whose button the focus goes to,
    // or null where it stays.
    val stepMode(bool fromPlayer, int step) {
        const std::optional<game::Mode> to =
            game_.stepMode(fromPlayer ? game::Mode::Player : game::Mode::Program, step);
        return to ? val(*to == game::Mode::Player) : val::null();
    }
    void setCursor(core::Square square) { game_.setCursor(square); }
    std::string greeting() const { return game_.greeting(); }
    // The square's name as a screen reader reads it: "kolom 3, rij 2, vrij".
    std::string squareName(core::Square square) const {
        if (!square.onBoard())
            return {};
        return game::spoken::squareWithState(square, game_.shownBoard().cell(square));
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
        toDraw_ = ~std::uint64_t{0};
        return side;
    }

    // The frame's thickness around the board, in device pixels.
    int frame() const { return scale_.frame; }

    // The page's frame: draws every square the board showed afresh since the last frame, the
    // changes a run holds included; answers those squares. The page draws at the screen's frames,
    // and looking at the squares then costs far less than drawing each of the thousands of
    // changes a run makes in between.
    val drawChangedSquares() {
        game_.showHeldSquares();
        val drawn = val::array();
        for (std::uint64_t rest = std::exchange(toDraw_, 0); rest != 0; rest &= rest - 1) {
            const core::Square square = core::Square::atIndex(std::countr_zero(rest));
            game::Rect area = scale_.squareRect(square);
            area.left += scale_.frame;
            area.top += scale_.frame;
            game::drawSquare(part(area), scale_, game_.shownBoard().cell(square), square,
                             queen_.view());
            copyOut(area);
            drawn.call<void>("push", square);
        }
        return drawn;
    }

    // The pixels, as a view onto the module's memory: valid until the next drawAt.
    val pixels() const { return val(emscripten::typed_memory_view(bytes_.size(), bytes_.data())); }
    // The square under a device pixel of the board with its frame; null off the board.
    val squareAt(int x, int y) const {
        x -= scale_.frame;
        y -= scale_.frame;
        if (x < 0 || y < 0 || x >= scale_.board() || y >= scale_.board())
            return val::null();
        return val(scale_.squareAt(x, y));
    }

private:
    void squaresChanged(std::span<const game::SquareChange> changes) override {
        for (const game::SquareChange& change : changes)
            toDraw_ |= std::uint64_t{1} << change.square.index();
        display_.boardChanged();
    }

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
    std::uint64_t toDraw_ = 0; // bit Square::index() for each square to draw at the next frame
};

// The words the page shows or says of its own accord, so that it writes none of its own; the
// controls' names come from controlNames.
val texts() {
    val all = val::object();
    all.set("boardNotDrawn", text(game::boardNotDrawn));
    all.set("fewestQueens", game::Game::fewestQueens);
    all.set("mostQueens", game::Game::mostQueens);
    return all;
}

// The game's table of names: {control, naming, words} each.
val controlNames() {
    val all = val::array();
    for (const game::ControlName& name : game::controlNames()) {
        val entry = val::object();
        entry.set("control", name.control);
        entry.set("naming", name.naming);
        entry.set("words", text(name.words));
        all.call<void>("push", entry);
    }
    return all;
}

bool plainPress(game::Modifiers held) {
    return game::plainPress(held);
}

bool controlAlone(game::Modifiers held) {
    return game::controlAlone(held);
}

bool repeats(game::GameKey key) {
    return game::repeats(key);
}

EMSCRIPTEN_BINDINGS(queens) {
    emscripten::value_object<core::Square>("Square")
        .field("column", &core::Square::column)
        .field("row", &core::Square::row);
    // A keyboard or mouse event of the page's, read for the keys held with it.
    emscripten::value_object<game::Modifiers>("Modifiers")
        .field("shiftKey", &game::Modifiers::shiftKey)
        .field("ctrlKey", &game::Modifiers::ctrlKey)
        .field("altKey", &game::Modifiers::altKey)
        .field("metaKey", &game::Modifiers::metaKey);
    emscripten::function("plainPress", &plainPress);
    emscripten::function("controlAlone", &controlAlone);
    emscripten::function("repeats", &repeats);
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
        .function("tick", &PageGame::tick)
        .function("clearOrStop", &PageGame::clearOrStop)
        .function("close", &PageGame::close)
        .function("pressKey", &PageGame::pressKey)
        .function("stepMode", &PageGame::stepMode)
        .function("setCursor", &PageGame::setCursor)
        .function("greeting", &PageGame::greeting)
        .function("squareName", &PageGame::squareName)
        .function("drawAt", &PageGame::drawAt)
        .function("frame", &PageGame::frame)
        .function("drawChangedSquares", &PageGame::drawChangedSquares)
        .function("pixels", &PageGame::pixels)
        .function("squareAt", &PageGame::squareAt);
    emscripten::function("texts", &texts);
    emscripten::function("controlNames", &controlNames);
    emscripten::enum_<game::Control>("Control")
        .value("window", game::Control::Window)
        .value("questionFirstLine", game::Control::QuestionFirstLine)
        .value("questionSecondLine", game::Control::QuestionSecondLine)
        .value("board", game::Control::Board)
        .value("start", game::Control::Start)
        .value("clear", game::Control::Clear)
        .value("playerMode", game::Control::PlayerMode)
        .value("programMode", game::Control::ProgramMode)
        .value("target", game::Control::Target)
        .value("targetUp", game::Control::TargetUp)
        .value("targetDown", game::Control::TargetDown)
        .value("countCaption", game::Control::CountCaption)
        .value("queensCaption", game::Control::QueensCaption)
        .value("homePage", game::Control::HomePage)
        .value("helpPage", game::Control::HelpPage);
    emscripten::enum_<game::Naming>("Naming")
        .value("text", game::Naming::Text)
        .value("accessibleName", game::Naming::AccessibleName)
        .value("toolTip", game::Naming::ToolTip)
        .value("description", game::Naming::Description);
    emscripten::enum_<game::GameKey>("GameKey")
        .value("left", game::GameKey::Left)
        .value("right", game::GameKey::Right)
        .value("up", game::GameKey::Up)
        .value("down", game::GameKey::Down)
        .value("rowStart", game::GameKey::RowStart)
        .value("rowEnd", game::GameKey::RowEnd)
        .value("columnStart", game::GameKey::ColumnStart)
        .value("columnEnd", game::GameKey::ColumnEnd)
        .value("firstSquare", game::GameKey::FirstSquare)
        .value("lastSquare", game::GameKey::LastSquare)
        .value("play", game::GameKey::Play)
        .value("askQueens", game::GameKey::AskQueens)
        .value("askFreeSquares", game::GameKey::AskFreeSquares)
        .value("noMove", game::GameKey::NoMove)
        .value("numberUp", game::GameKey::NumberUp)
        .value("numberDown", game::GameKey::NumberDown)
        .value("digit0", game::GameKey::Digit0)
        .value("digit1", game::GameKey::Digit1)
        .value("digit2", game::GameKey::Digit2)
        .value("digit3", game::GameKey::Digit3)
        .value("digit4", game::GameKey::Digit4)
        .value("digit5", game::GameKey::Digit5)
        .value("digit6", game::GameKey::Digit6)
        .value("digit7", game::GameKey::Digit7)
        .value("digit8", game::GameKey::Digit8)
        .value("digit9", game::GameKey::Digit9);
}

} // namespace web
