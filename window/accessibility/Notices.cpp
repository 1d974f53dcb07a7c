#include <QAccessible>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "accessibility/Accessibility.h"
#include "accessibility/AccessibleBoard.h"
#include "accessibility/AccessibleMessageLine.h"
#include "board/BoardView.h"
#include "controls/MessageLine.h"
#include "Messages.h"
#include "controls/UpDown.h"

namespace window::accessibility {

namespace {

// The square's cell of the board's table, told of the event.
void notifyCell(BoardView* board, core::Square square, QAccessible::Event type) {
    QAccessibleEvent event(board, type);
    event.setChild(square.index());
    QAccessible::updateAccessibility(&event);
}

bool readingCursorCell(const BoardView* board, core::Square square) {
    return square == board->cursor() && board->hasFocus() && QAccessible::isActive();
}

Announcer* announcerOf(QWidget* control) {
    if (!QAccessible::isActive())
        return nullptr;
    auto* line = control->window()->findChild<MessageLine*>();
    return line ? Announcer::of(line) : nullptr;
}

// The squares that hold a queen, counted and listed in scan order: "3 koninginnen: kolom 1, rij 1;
// kolom 3, rij 2; kolom 5, rij 3".
QString queensOn(const core::Puzzle& puzzle) {
    QStringList squares;
    for (int index = 0; index < core::squareCount; ++index) {
        const core::Square square = core::Square::atIndex(index);
        if (puzzle.cell(square).occupied)
            squares.append(squareName(square));
    }
    if (squares.isEmpty())
        return QStringLiteral("geen koninginnen");
    return QStringLiteral("%1 %2: %3")
        .arg(squares.size())
        .arg(squares.size() == 1 ? QStringLiteral("koningin") : QStringLiteral("koninginnen"))
        .arg(squares.join(QStringLiteral("; ")));
}

// The free squares, counted and listed row by row, as there are often dozens: "12 vrije velden;
// rij 2: kolom 3, 4; rij 5: kolom 1, 2, 8; ...".
QString freeSquaresOn(const core::Puzzle& puzzle) {
    const QString free = stateName(core::Cell{});
    int count = 0;
    QStringList rows;
    for (int row = 1; row <= core::boardSize; ++row) {
        QStringList columns;
        for (int column = 1; column <= core::boardSize; ++column)
            if (stateName(puzzle.cell({column, row})) == free)
                columns.append(QString::number(column));
        count += int(columns.size());
        if (!columns.isEmpty())
            rows.append(QStringLiteral("rij %1: kolom %2")
                            .arg(row)
                            .arg(columns.join(QStringLiteral(", "))));
    }
    if (count == 0)
        return QStringLiteral("geen vrije velden");
    if (count == core::squareCount)
        return QStringLiteral("%1 vrije velden: het hele bord").arg(count);
    return QStringLiteral("%1 %2; %3")
        .arg(count)
        .arg(count == 1 ? QStringLiteral("vrij veld") : QStringLiteral("vrije velden"))
        .arg(rows.join(QStringLiteral("; ")));
}

// Waits for a screen reader and the window's activation, whichever comes last, and then lets the
// screen reader finish saying the window and its focused control before it has it say the words.
class Greeter : public QObject, public QAccessible::ActivationObserver {
public:
    Greeter(QWidget* window, std::function<QString()> words)
        : QObject(window), window_(window), words_(std::move(words)) {
        window->installEventFilter(this);
        QAccessible::installActivationObserver(this);
        delay_.setSingleShot(true);
        delay_.setInterval(afterTheWindowIsSaid);
        connect(&delay_, &QTimer::timeout, this, &Greeter::greet);
        greetWhenHeard();
    }
    ~Greeter() override { QAccessible::removeActivationObserver(this); }

    void accessibilityActiveChanged(bool) override { greetWhenHeard(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::WindowActivate)
            greetWhenHeard();
        return false;
    }

private:
    // What a screen reader says when a window comes up, its title and its focused control, takes
    // some two and a quarter seconds at the usual rate; the words would cut it short.
    static constexpr int afterTheWindowIsSaid = 2500;

    void greetWhenHeard() {
        if (QAccessible::isActive() && window_->isActiveWindow() && !delay_.isActive())
            delay_.start();
    }

    void greet() {
        if (auto* announcer = announcerOf(window_)) {
            announcer->say(words_());
            deleteLater();
        }
    }

    QWidget* window_;
    std::function<QString()> words_;
    QTimer delay_;
};

AccessibleBoard* accessibleBoard(BoardView* board) {
    return static_cast<AccessibleBoard*>(QAccessible::queryAccessibleInterface(board));
}

// Orca 43 drops whatever is not about the focused object while more than 50 events wait, an
// announcement too, and takes a while over each: the squares a command changed, up to all 64,
// are told a few at a time, after the pass that announces what the command did.
constexpr int squaresAtOnce = 8;
constexpr int betweenSquares = 50; // milliseconds
// A run's last message, and the first words a screen reader says of it, come first.
constexpr int afterTheRun = 150; // milliseconds

void tellHeldSquaresSoon(BoardView* board, int delay) {
    const QPointer<BoardView> held = board;
    QTimer::singleShot(delay, board, [held] {
        if (!held || !QAccessible::isActive())
            return;
        AccessibleBoard* accessible = accessibleBoard(held);
        for (const core::Square square : accessible->takeHeldNameChanges(squaresAtOnce))
            notifyCell(held, square, QAccessible::NameChanged);
        if (accessible->holdsNameChanges() && !held->framePaced())
            tellHeldSquaresSoon(held, betweenSquares);
    });
}

// Orca 48 drops a second event of one kind from one program within a tenth of a second: of the
// up-down's quick steps it would say the first number only. A change that follows the last one
// told that closely is told once the gap has passed, with the number shown then.
class NumberPacer : public QObject {
public:
    static NumberPacer* of(UpDown* upDown) {
        auto* pacer = upDown->findChild<QObject*>(name(), Qt::FindDirectChildrenOnly);
        return pacer ? static_cast<NumberPacer*>(pacer) : new NumberPacer(upDown);
    }

    void changed() {
        if (delay_.isActive())
            return;
        if (told_.isValid() && told_.elapsed() < gap)
            delay_.start(int(gap - told_.elapsed()));
        else
            tell();
    }

private:
    static constexpr int gap = 150; // milliseconds

    static QString name() { return QStringLiteral("numberPacer"); }

    explicit NumberPacer(UpDown* upDown) : QObject(upDown), upDown_(upDown) {
        setObjectName(name());
        delay_.setSingleShot(true);
        connect(&delay_, &QTimer::timeout, this, &NumberPacer::tell);
    }

    void tell() {
        QAccessibleValueChangeEvent event(upDown_, upDown_->position());
        QAccessible::updateAccessibility(&event);
        told_.start();
    }

    UpDown* upDown_;
    QTimer delay_;
    QElapsedTimer told_;
};

} // namespace

void squareRedrawn(BoardView* board, core::Square square) {
    if (!QAccessible::isActive() || !board->puzzle())
        return;
    AccessibleBoard* accessible = accessibleBoard(board);
    const bool announced = accessible->shownAsAnnounced(square, board->puzzle()->cell(square));
    const bool reading = readingCursorCell(board, square);
    if (reading && announced)
        notifyCell(board, square, QAccessible::Focus);
    else if (reading)
        notifyCell(board, square, QAccessible::NameChanged);
    else if (accessible->holdNameChange(square) && !board->framePaced())
        tellHeldSquaresSoon(board, 0);
}

void boardSettled(BoardView* board) {
    if (QAccessible::isActive())
        tellHeldSquaresSoon(board, afterTheRun);
}

void cursorMoved(BoardView* board) {
    if (readingCursorCell(board, board->cursor()))
        notifyCell(board, board->cursor(), QAccessible::Focus);
}

void squarePlayed(BoardView* board, core::Square square) {
    if (!board->puzzle())
        return;
    if (auto* announcer = announcerOf(board)) {
        const core::Cell cell = board->puzzle()->cell(square);
        announcer->sayPlayedSquare(stateName(cell));
        accessibleBoard(board)->announcePlayedCell(square, cell);
    }
}

void messageShown(MessageLine* line) {
    if (QAccessible::isActive() && !line->text().isEmpty())
        Announcer::of(line)->say(line->text());
}

void say(QWidget* control, const QString& words) {
    if (auto* announcer = announcerOf(control))
        announcer->say(words);
}

void queensAsked(BoardView* board) {
    if (board->puzzle())
        say(board, queensOn(*board->puzzle()));
}

void freeSquaresAsked(BoardView* board) {
    if (board->puzzle())
        say(board, freeSquaresOn(*board->puzzle()));
}

void numberChanged(UpDown* upDown) {
    if (QAccessible::isActive())
        NumberPacer::of(upDown)->changed();
}

void stepRefused(UpDown* upDown) {
    say(upDown, spoken::numberAtEnd(upDown->position(), upDown->position() == upDown->maximum()));
}

void greetWhenHeard(QWidget* window, std::function<QString()> words) {
    new Greeter(window, std::move(words));
}

} // namespace window::accessibility
