#include "MainWindow.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QWindow>
#include <algorithm>

#include "board/BoardPainting.h"
#include "Placement.h"
#include "controls/SiteLinks.h"
#include "accessibility/Accessibility.h"
#include "ui_MainWindow.h"

// Q_INIT_RESOURCE must be used at global scope.
static void initPictures() {
    Q_INIT_RESOURCE(pictures);
}

namespace window {

using core::SearchState;

namespace {

constexpr QPoint designedPosition(914, 120);
constexpr QSize designedSize(524, 660);
const QColor silver = QColor::fromRgb(0xC0C0C0);

// The layout is drawn in pixels and must not grow with the screen's resolution: the point sizes
// in the layout file stand for the pixel sizes they give at 96 dots per inch.
void usePixelFonts(QWidget* window) {
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* widget : widgets) {
        QFont font = widget->font();
        if (font.pointSizeF() > 0) {
            font.setPixelSize(qRound(font.pointSizeF() * 96 / 72));
            widget->setFont(font);
        }
    }
}

void setFontPixels(QWidget* widget, int pixels) {
    QFont font = widget->font();
    font.setPixelSize(std::max(1, pixels));
    widget->setFont(font);
}

void setCaptionColour(QWidget* button, const QColor& colour) {
    QPalette palette = button->palette();
    palette.setColor(QPalette::Active, QPalette::ButtonText, colour);
    palette.setColor(QPalette::Inactive, QPalette::ButtonText, colour);
    button->setPalette(palette);
}

} // namespace

MainWindow::MainWindow(core::Puzzle& puzzle, QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::MainWindow>()), puzzle(puzzle) {
    initPictures();
    ui->setupUi(this);
    usePixelFonts(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setBackgroundRole(QPalette::Button);
    designedFontPixels = font().pixelSize();
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        designedLayout.push_back({control, control->geometry(), control->font().pixelSize()});
    ui->targetArrows->setAssociate(ui->targetCount);
    for (QLabel* label : {ui->countCaption, ui->queensCaption})
        label->adjustSize();

    connect(ui->playerModeButton, &QToolButton::clicked, this, &MainWindow::switchMode);
    connect(ui->programModeButton, &QToolButton::clicked, this, &MainWindow::switchMode);
    connect(ui->board, &BoardView::squareClicked, this, &MainWindow::playSquare);
    connect(ui->startButton, &QPushButton::clicked, this, &MainWindow::startSearch);
    connect(ui->clearButton, &QPushButton::clicked, this, &MainWindow::clearBoardOrStopSearch);
    connect(ui->helpPageLink, &ClickableImage::clicked, this, &MainWindow::openHelpPage);
    connect(ui->homePageLink, &ClickableImage::clicked, this, &MainWindow::openHomePage);
    connect(new QShortcut(Qt::Key_F1, this), &QShortcut::activated, this,
            &MainWindow::openHelpPage);
    puzzle.setRepaintHook([this](core::Square square) { ui->board->markSquare(square); });
    ui->board->showPuzzle(&puzzle);

    startUp();
    placeOnScreen(QMargins());
    accessibility::greetWhenHeard(this, [this] { return greeting(); });
}

MainWindow::~MainWindow() {
    puzzle.setRepaintHook(nullptr);
}

void MainWindow::setLayoutFactor(qreal factor) {
    layoutFactor_ = factor;
    setFixedSize(scaled(designedSize, factor));
    setFontPixels(this, scaled(designedFontPixels, factor));
    for (const DesignedControl& designed : designedLayout) {
        setFontPixels(designed.control, scaled(designed.fontPixels, factor));
        designed.control->setGeometry(scaled(designed.geometry, factor));
    }
    ui->board->setLayoutFactor(factor);
    ui->board->resize(ui->board->sizeHint());
    for (QLabel* label : labelsSizedToText())
        label->adjustSize();
    update();
}

QList<QLabel*> MainWindow::labelsSizedToText() const {
    return {ui->questionFirstLine, ui->questionSecondLine, ui->countCaption, ui->queensCaption,
            ui->messageLabel};
}

// Before the window is shown its frame is unknown, and it is placed as if it had none; a window
// manager reports the frame once it has framed the shown window, and the window is placed again
// then, once: after that it stays wherever the player moves it. The area and the window are
// measured from the screen's corner, where Qt's logical and device pixels meet.
void MainWindow::placeOnScreen(const QMargins& frame) {
    const QScreen* screen = this->screen();
    if (!screen)
        return;
    const QPoint origin = screen->geometry().topLeft();
    const Placement placement = window::placeOnScreen(
        QRect(designedPosition - origin, designedSize),
        screen->availableGeometry().translated(-origin), frame, screen->devicePixelRatio());
    if (placement.factor != layoutFactor_)
        setLayoutFactor(placement.factor);
    setGeometry(QRect(placement.clientPosition + origin, size()));
}

// A window manager frames the window before it shows it, so its frame is known by the first
// paint; without a window manager the window has none then, and stays where it was put. The frame
// is read at that first paint only: later, with no window manager, Qt reports as a frame the
// difference between the window's size and one another program just gave it, which is none.
void MainWindow::placeInFrameOnce() {
    if (placedInFrame || !windowHandle())
        return;
    placedInFrame = true;
    const QMargins frame = windowHandle()->frameMargins();
    const bool framed = !frame.isNull() && frame.left() >= 0 && frame.top() >= 0 &&
                        frame.right() >= 0 && frame.bottom() >= 0;
    if (framed)
        QMetaObject::invokeMethod(
            this, [this, frame] { placeOnScreen(frame); }, Qt::QueuedConnection);
}

void MainWindow::startUp() {
    stopRequested = false;
    busy = false;
    playerMode = true;
    ui->questionFirstLine->setText(messageText(Message::Question));
    ui->questionSecondLine->setText(messageText(Message::QuestionContinued));
    ui->questionFirstLine->adjustSize();
    ui->questionSecondLine->adjustSize();
    showMessage(Message::Welcome);
    clearBoardForTarget();
}

// What the window shows a player first: its question, the message line and the mode.
QString MainWindow::greeting() const {
    QStringList shown;
    if (!ui->messageLabel->text().isEmpty())
        shown.append(ui->messageLabel->text());
    shown.append(playerMode ? ui->playerModeButton->text() : ui->programModeButton->text());
    return ui->questionFirstLine->text() + QLatin1Char(' ') + ui->questionSecondLine->text() +
           QLatin1Char(' ') + shown.join(QStringLiteral(", "));
}

void MainWindow::showMessage(Message message) {
    ui->messageLabel->showMessage(message);
}

int MainWindow::target() const {
    return ui->targetArrows->position();
}

// Clears the board for the number of queens chosen now. Clearing reports no squares: the board
// view is told that all of them changed.
void MainWindow::clearBoardForTarget() {
    puzzle.clearBoard(target());
    ui->board->markAllSquares();
}

void MainWindow::paintEvent(QPaintEvent*) {
    placeInFrameOnce();
    QPainter painter(this);
    paintFrame(painter, ui->board->pos(), layoutFactor_);
}

// The window's own presses at their exact position in it: those on the board's last device
// pixels, which Qt's rounding gives the window, are the board's.
void MainWindow::mousePressEvent(QMouseEvent* event) {
    if (!ui->board->pressAt(ui->board->mapFrom(this, event->scenePosition()), *event))
        QWidget::mousePressEvent(event);
}

// As on the board itself, the second press of a double click is no click.
void MainWindow::mouseDoubleClickEvent(QMouseEvent*) {}

void MainWindow::changeEvent(QEvent* event) {
    // The window has one size. Qt's own title bar on Wayland offers to maximise it all the same,
    // and would mark it maximised at that size: the request is undone.
    if (event->type() == QEvent::WindowStateChange && windowState() & Qt::WindowMaximized)
        setWindowState(windowState() & ~Qt::WindowMaximized);
    QWidget::changeEvent(event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // A run in progress ends after its current slice; then the program can leave.
    if (busy)
        stopRequested = true;
    event->accept();
}

void MainWindow::switchMode() {
    playerMode = ui->playerModeButton->isChecked();
    ui->startButton->setEnabled(!playerMode);
    showMessage(playerMode ? Message::PlayerMode : Message::ProgramMode);
    setCaptionColour(ui->playerModeButton, playerMode ? Qt::black : silver);
    setCaptionColour(ui->programModeButton, playerMode ? silver : Qt::black);
}

void MainWindow::playSquare(core::Square square) {
    if (!playerMode) {
        accessibility::say(ui->board, spoken::noMoveInProgramMode());
        return;
    }
    const core::Cell cell = puzzle.cell(square);
    if (cell.lines != 0) {
        showMessage(Message::SquareTaken);
        return;
    }
    if (!cell.occupied)
        puzzle.placeQueen(square);
    else
        puzzle.removeQueen(square);
    showMessage(puzzle.boardCovered() ? Message::Solved : Message::Blank);
}

void MainWindow::startSearch() {
    if (busy)
        return;
    busy = true;
    switch (puzzle.searchState()) {
    case SearchState::Fresh:
        clearBoardForTarget();
        runSearch();
        break;
    case SearchState::Solved:
        runSearch();
        break;
    case SearchState::Exhausted:
        showMessage(Message::ClearFirst);
        break;
    case SearchState::Paused:
        // Only a run leaves the search paused, and while it goes on, busy turns "start" away
        // above; a run that is stopped clears the board.
        break;
    }
    busy = false;
}

void MainWindow::runSearch() {
    // The line is set anew before every slice, as a command between slices may have shown
    // another message; a screen reader hears of the run once.
    auto announcement = MessageLine::Announcement::Aloud;
    ui->board->setFramePaced(true);
    do {
        ui->messageLabel->showMessage(Message::Searching, announcement);
        announcement = MessageLine::Announcement::Silent;
        puzzle.searchSlice();
        QCoreApplication::processEvents();
    } while (puzzle.searchState() == SearchState::Paused && !stopRequested);
    ui->board->setFramePaced(false);
    if (stopRequested) {
        clearBoardAndMessage();
        showMessage(Message::SearchInterrupted);
    } else if (puzzle.searchState() == SearchState::Solved) {
        showMessage(Message::SolvedClickStartForMore);
    } else if (puzzle.searchState() == SearchState::Exhausted) {
        showMessage(Message::NoSolution);
    }
}

void MainWindow::clearBoardOrStopSearch() {
    if (busy) {
        stopRequested = true;
        return;
    }
    clearBoardAndMessage();
    accessibility::say(this, spoken::boardCleared());
}

// Clears the board and the message line, and forgets a request to stop a run that is over.
void MainWindow::clearBoardAndMessage() {
    clearBoardForTarget();
    showMessage(Message::Blank);
    stopRequested = false;
}

void MainWindow::openHelpPage() {
    openPage(QStringLiteral(QUEENS_HELP_PAGE_URL), this);
}

void MainWindow::openHomePage() {
    openPage(QStringLiteral(QUEENS_HOME_PAGE_URL), this);
}

} // namespace window
