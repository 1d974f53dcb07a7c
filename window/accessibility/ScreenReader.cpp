#include "ScreenReader.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QEvent>

#include "MainWindow.h"
#include "accessibility/AccessibleBoard.h"
#include "accessibility/Announcer.h"
#include "board/BoardView.h"
#include "controls/MessageLine.h"
#include "controls/UpDown.h"

namespace window::accessibility {

namespace {

// Orca 43 drops whatever is not about the focused object while more than 50 events wait, an
// announcement too, and takes a while over each: the squares a command changed, up to all 64,
// are told a few at a time, after the pass that announces what the command did.
constexpr int squaresAtOnce = 8;
constexpr int betweenSquares = 50; // milliseconds
// A run's last message, and the first words a screen reader says of it, come first.
constexpr int afterTheRun = 150; // milliseconds
// Orca 48 drops a second event of one kind from one program within a tenth of a second: of the
// up-down's quick steps it would say the first number only. A change that follows the last one
// told that closely is told once the gap has passed, with the number shown then.
constexpr int betweenNumbers = 150; // milliseconds
// What a screen reader says when a window comes up, its title and its focused control, takes
// some two and a quarter seconds at the usual rate; the greeting would cut it short.
constexpr int afterTheWindowIsSaid = 2500; // milliseconds

// The square's cell of the board's table, told of the event.
void notifyCell(BoardView* board, core::Square square, QAccessible::Event type) {
    QAccessibleEvent event(board, type);
    event.setChild(square.index());
    QAccessible::updateAccessibility(&event);
}

// Posted when the board shows squares afresh, with the priority of a repaint: after what the
// command that changed them has to say.
const QEvent::Type squaresShownEvent = QEvent::Type(QEvent::registerEventType());

} // namespace

// A screen reader of the desktop starts talking to a program only after the program has shown
// its window, and says the window and its focused control first: the window's greeting waits for
// a screen reader and the window's activation, whichever comes last, and then for that.
class Greeter : public QObject, public QAccessible::ActivationObserver {
public:
    Greeter(QWidget* window, std::function<void()> greet)
        : QObject(window), window_(window), greet_(std::move(greet)) {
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
    void greetWhenHeard() {
        if (QAccessible::isActive() && window_->isActiveWindow() && !delay_.isActive())
            delay_.start();
    }

    void greet() {
        if (!QAccessible::isActive())
            return;
        greet_();
        deleteLater();
    }

    QWidget* window_;
    std::function<void()> greet_;
    QTimer delay_;
};

ScreenReader::ScreenReader(MainWindow* window)
    : QObject(window), window_(window), board_(window->board()), upDown_(window->targetArrows()),
      announcer_(new Announcer(window->messageLine(), this)) {
    heldSquares_.setSingleShot(true);
    numberDelay_.setSingleShot(true);
    connect(&heldSquares_, &QTimer::timeout, this, &ScreenReader::tellHeldSquares);
    connect(&numberDelay_, &QTimer::timeout, this, &ScreenReader::tellNumber);

    connect(window, &MainWindow::spoken, this, &ScreenReader::say);
    connect(window, &MainWindow::played, this, &ScreenReader::squarePlayed);
    MessageLine* line = window->messageLine();
    connect(line, &MessageLine::shownAloud, this, [this, line] {
        if (!line->text().isEmpty())
            say(line->text());
    });

    connect(board_, &BoardView::settled, this, &ScreenReader::boardSettled);
    connect(board_, &BoardView::cursorMoved, this, &ScreenReader::cursorMoved);

    connect(upDown_, &UpDown::positionChanged, this, &ScreenReader::numberChanged);

    new Greeter(window, [this] { say(window_->greeting()); });
    QAccessible::installActivationObserver(this);
    accessibilityActiveChanged(QAccessible::isActive());
}

ScreenReader::~ScreenReader() {
    QAccessible::removeActivationObserver(this);
}

// A screen reader that starts listening reads every square afresh; it is told of the changes
// from then on.
void ScreenReader::accessibilityActiveChanged(bool active) {
    if (active == bool(followingSquares_))
        return;
    if (!active) {
        disconnect(followingSquares_);
        return;
    }
    for (int index = 0; index < core::squareCount; ++index)
        toldCells_[index] = window_->puzzle().cell(core::Square::atIndex(index));
    followingSquares_ =
        connect(board_, &BoardView::squaresShown, this, &ScreenReader::squaresShown);
}

void ScreenReader::say(const QString& words) {
    if (QAccessible::isActive())
        announcer_->say(words);
}

AccessibleBoard* ScreenReader::accessibleBoard() const {
    return static_cast<AccessibleBoard*>(QAccessible::queryAccessibleInterface(board_));
}

bool ScreenReader::readingCursorSquare(core::Square square) const {
    return square == board_->cursor() && board_->hasFocus() && QAccessible::isActive();
}

// The squares the board shows afresh are told of when they are painted, as they then are.
void ScreenReader::squaresShown() {
    if (shownSquaresPending_ || !QAccessible::isActive())
        return;
    shownSquaresPending_ = true;
    QCoreApplication::postEvent(this, new QEvent(squaresShownEvent), Qt::LowEventPriority);
}

bool ScreenReader::event(QEvent* event) {
    if (event->type() != squaresShownEvent)
        return QObject::event(event);
    tellShownSquares();
    return true;
}

void ScreenReader::tellShownSquares() {
    shownSquaresPending_ = false;
    if (!QAccessible::isActive())
        return;
    const core::Puzzle& puzzle = window_->puzzle();
    for (int index = 0; index < core::squareCount; ++index) {
        const core::Square square = core::Square::atIndex(index);
        const core::Cell cell = puzzle.cell(square);
        if (toldCells_[index] == cell)
            continue;
        toldCells_[index] = cell;
        tellSquare(square);
    }
}

// A screen reader keeps a copy of each square's name, which it reads out when asked where it is
// or to review the window, and is told of every square whose name changed; while the board is
// paced (a search runs), only of the cursor's square, and of the others once the board settles.
void ScreenReader::tellSquare(core::Square square) {
    AccessibleBoard* accessible = accessibleBoard();
    const bool announced = accessible->shownAsAnnounced(square, window_->puzzle().cell(square));
    const bool reading = readingCursorSquare(square);
    if (reading && announced)
        notifyCell(board_, square, QAccessible::Focus);
    else if (reading)
        notifyCell(board_, square, QAccessible::NameChanged);
    else if (accessible->holdNameChange(square) && !board_->framePaced())
        tellHeldSquaresSoon(0);
}

void ScreenReader::tellHeldSquaresSoon(int delay) {
    if (!heldSquares_.isActive() || heldSquares_.remainingTime() > delay)
        heldSquares_.start(delay);
}

void ScreenReader::tellHeldSquares() {
    if (!QAccessible::isActive())
        return;
    AccessibleBoard* accessible = accessibleBoard();
    for (const core::Square square : accessible->takeHeldNameChanges(squaresAtOnce))
        notifyCell(board_, square, QAccessible::NameChanged);
    if (accessible->holdsNameChanges() && !board_->framePaced())
        tellHeldSquaresSoon(betweenSquares);
}

void ScreenReader::boardSettled() {
    if (QAccessible::isActive())
        tellHeldSquaresSoon(afterTheRun);
}

void ScreenReader::cursorMoved() {
    if (readingCursorSquare(board_->cursor()))
        notifyCell(board_, board_->cursor(), QAccessible::Focus);
}

// The played square's new state is said first, in the announcement of what the press made
// happen.
void ScreenReader::squarePlayed(core::Square square) {
    if (!QAccessible::isActive())
        return;
    const core::Cell cell = window_->puzzle().cell(square);
    announcer_->sayPlayedSquare(QString::fromUtf8(game::spoken::stateName(cell)));
    accessibleBoard()->announcePlayedCell(square, cell);
}

void ScreenReader::numberChanged() {
    if (!QAccessible::isActive() || numberDelay_.isActive())
        return;
    if (numberTold_.isValid() && numberTold_.elapsed() < betweenNumbers)
        numberDelay_.start(int(betweenNumbers - numberTold_.elapsed()));
    else
        tellNumber();
}

void ScreenReader::tellNumber() {
    QAccessibleValueChangeEvent event(upDown_, upDown_->position());
    QAccessible::updateAccessibility(&event);
    numberTold_.start();
}

} // namespace window::accessibility
