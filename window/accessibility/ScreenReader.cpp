/*
 * Carries events between the window's controls, the screen reader policy and Qt's accessibility.
 * Signals, window activation and board changes go into the policy, mostly with the clock's time;
 * it answers through focusSquare, renameSquare, tellNumber, greet and wakeAt, which send the
 * events or set the alarm. Words go to the announcer instead, without the policy choosing their
 * time. Changed squares are gathered in a bit mask and handed on by one posted event.
 */
#include "window/accessibility/ScreenReader.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <bit>

#include "game/Texts.h"
#include "window/MainWindow.h"
#include "window/accessibility/AlarmClock.h"
#include "window/accessibility/Announcer.h"
#include "window/board/BoardView.h"
#include "window/controls/MessageLine.h"
#include "window/controls/UpDown.h"

namespace window::accessibility {

namespace {

// The square's cell of the board's table, told of the event.
void notifyCell(BoardView* board, core::Square square, QAccessible::Event type) {
    // The event names the board and a child index, which Qt looks up in the board's interface, so
    // the children there must be numbered as Square::index() numbers the squares.
    QAccessibleEvent event(board, type);
    event.setChild(square.index());
    QAccessible::updateAccessibility(&event);
}

// Posted when the board shows squares afresh, with the priority of a repaint: after what the
// command that changed them has to say.
const QEvent::Type squaresChangedEvent = QEvent::Type(QEvent::registerEventType());

} // namespace

// The initializers rely on the order of the members: clock_ may point into ownClock_, which must
// be made before it.
ScreenReader::ScreenReader(const Listened& listened, AlarmClock* clock)
    : listened_(listened), ownClock_(clock ? nullptr : std::make_unique<AlarmClock>()),
      clock_(clock ? clock : ownClock_.get()),
      announcer_(new Announcer(listened.messageLine, this)), policy_(*this) {
    connect(clock_, &AlarmClock::woken, this, [this] {
        // Must come before the wake, so that the policy knows of a run still going on when it
        // decides what to tell.
        followPacing();
        policy_.wake(clock_->now());
    });

    MessageLine* line = listened_.messageLine;
    connect(line, &MessageLine::shownAloud, this, [this, line] {
        if (!line->text().isEmpty())
            say(line->text());
    });

    BoardView* board = listened_.board;
    connect(board, &BoardView::settled, this, [this] { policy_.runEnded(clock_->now()); });
    connect(board, &BoardView::cursorMoved, this, [this] { policy_.cursorMoved(readSquare()); });

    connect(listened_.number, &UpDown::positionChanged, this,
            [this] { policy_.numberChanged(clock_->now()); });

    listened_.window->installEventFilter(this);
    // The filter and the observer report changes only, so the state at the start is handed over by
    // hand, here and in the last line.
    policy_.setWindowActive(listened_.window->isActiveWindow(), clock_->now());
    QAccessible::installActivationObserver(this);
    accessibilityActiveChanged(QAccessible::isActive());
}

ScreenReader::~ScreenReader() {
    // Both lists hold plain pointers to this object, unlike the signal connections and the event
    // filter, which end with it by themselves.
    QAccessible::removeActivationObserver(this);
    listened_.shownBoard->unsubscribe(*this);
}

// A screen reader that starts listening reads every square afresh; it is told of the changes
// from then on.
void ScreenReader::accessibilityActiveChanged(bool active) {
    if (active)
        listened_.shownBoard->subscribe(*this);
    else
        listened_.shownBoard->unsubscribe(*this);
    // Changes gathered earlier are dropped. An event already posted for them then finds an empty
    // mask and tells nothing.
    changedSquares_ = 0;
    policy_.setListening(active, clock_->now());
}

bool ScreenReader::eventFilter(QObject* watched, QEvent* event) {
    if (watched == listened_.window &&
        (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate))
        policy_.setWindowActive(event->type() == QEvent::WindowActivate, clock_->now());
    // False lets the window handle the event as usual.
    return false;
}

void ScreenReader::say(const QString& words) {
    if (policy_.listening())
        announcer_->say(words);
}

// The played square's new state is said first, in the announcement of what the press made
// happen.
void ScreenReader::squarePlayed(core::Square square, core::Cell cell) {
    if (!policy_.listening())
        return;
    announcer_->sayPlayedSquare(QString::fromUtf8(game::spoken::stateName(cell)));
    policy_.squarePlayed(square, cell);
}

// The square a screen reader is on, or none while the focus is elsewhere.
std::optional<core::Square> ScreenReader::readSquare() const {
    if (!listened_.board->hasFocus())
        return std::nullopt;
    return listened_.board->cursor();
}

// While the board is paced, a run goes on: the policy hears of it when it next decides.
void ScreenReader::followPacing() {
    if (listened_.board->framePaced())
        policy_.runStarted();
}

void ScreenReader::squaresChanged(std::span<const game::SquareChange> changes) {
    // A mask that is not empty means an event is already on its way, so a pass that changes many
    // squares posts just one.
    const bool posted = changedSquares_ != 0;
    // The shifted 1 must be 64 bits wide, as indices go up to 63. Squares 3 and 10 give 8 + 1024 =
    // 1032; a square changed twice sets the same bit and is told once.
    for (const game::SquareChange& change : changes)
        changedSquares_ |= std::uint64_t{1} << change.square.index();
    if (!posted)
        QCoreApplication::postEvent(this, new QEvent(squaresChangedEvent), Qt::LowEventPriority);
}

bool ScreenReader::event(QEvent* event) {
    // Other events must reach QObject, which runs queued calls and deferred deletion there.
    if (event->type() != squaresChangedEvent)
        return QObject::event(event);
    tellChangedSquares();
    return true;
}

// Each square as the board shows it now.
void ScreenReader::tellChangedSquares() {
    followPacing();
    const game::Time now = clock_->now();
    // Takes the lowest set bit, then clears it: 1032 gives square 3, leaving 1024, which gives
    // square 10, leaving 0 and so room for the next post.
    for (; changedSquares_ != 0; changedSquares_ &= changedSquares_ - 1) {
        const core::Square square = core::Square::atIndex(std::countr_zero(changedSquares_));
        policy_.squareChanged(square, listened_.shownBoard->cell(square), readSquare(), now);
    }
}

void ScreenReader::focusSquare(core::Square square) {
    notifyCell(listened_.board, square, QAccessible::Focus);
}

void ScreenReader::renameSquare(core::Square square) {
    notifyCell(listened_.board, square, QAccessible::NameChanged);
}

void ScreenReader::tellNumber() {
    QAccessibleValueChangeEvent event(listened_.number, listened_.number->position());
    QAccessible::updateAccessibility(&event);
}

void ScreenReader::greet() {
    // The words are asked for only now, so they fit the window as it is when the greeting is due.
    say(listened_.greeting());
}

void ScreenReader::wakeAt(std::optional<game::Time> time) {
    clock_->wakeAt(time);
}

// The caller owns the reader and must let go of it before the window, which the greeting holds by
// reference.
std::unique_ptr<ScreenReader> readAloud(MainWindow& window, AlarmClock* clock) {
    auto reader = std::make_unique<ScreenReader>(
        ScreenReader::Listened{
            .window = &window,
            .shownBoard = &window.shownBoard(),
            .board = window.board(),
            .number = window.targetArrows(),
            .messageLine = window.messageLine(),
            .greeting = [&window] { return window.greeting(); },
        },
        clock);
    QObject::connect(&window, &MainWindow::spoken, reader.get(), &ScreenReader::say);
    QObject::connect(&window, &MainWindow::played, reader.get(), &ScreenReader::squarePlayed);
    return reader;
}

} // namespace window::accessibility
