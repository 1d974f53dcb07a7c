#include "window/MainWindow.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QTimerEvent>
#include <QWindow>
#include <algorithm>

#include "ui_MainWindow.h"
#include "window/Placement.h"
#include "window/board/BoardPainting.h"
#include "window/board/BoardView.h"
#include "window/controls/MessageLine.h"
#include "window/controls/ModeButton.h"
#include "window/controls/SiteLinks.h"
#include "window/controls/UpDown.h"

// Q_INIT_RESOURCE must be used at global scope.
static void initPictures() {
    Q_INIT_RESOURCE(pictures);
}

namespace window {

namespace {

// The window goes back to its events after every slice of a run: a pass of its event loop costs
// a few microseconds beside a slice's thirty, and so the window answers within a slice.
constexpr std::chrono::nanoseconds tickBudget{0};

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

QString text(std::string_view words) {
    return QString::fromUtf8(words);
}

void setCaptionColour(QWidget* button, const QColor& colour) {
    QPalette palette = button->palette();
    palette.setColor(QPalette::Active, QPalette::ButtonText, colour);
    palette.setColor(QPalette::Inactive, QPalette::ButtonText, colour);
    button->setPalette(palette);
}

} // namespace

MainWindow::MainWindow(core::Puzzle& puzzle, QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::MainWindow>()), game_(puzzle, *this, tickBudget) {
    initPictures();
    ui->setupUi(this);
    showNames();
    setUpWindow();
    setUpTargetArrows();
    connectCommands();
    ui->board->showBoard(&game_.shownBoard());
    for (QLabel* label :
         {ui->countCaption, ui->queensCaption, ui->questionFirstLine, ui->questionSecondLine})
        label->adjustSize();
    game_.begin();
    placeOnScreen(QMargins());
}

// The window as the layout file designs it, in pixel fonts, with its controls' places and fonts
// kept for drawing it at another layout factor.
void MainWindow::setUpWindow() {
    usePixelFonts(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setBackgroundRole(QPalette::Button);
    designedFontPixels = font().pixelSize();
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        designedLayout.push_back({control, control->geometry(), control->font().pixelSize()});
}

void MainWindow::setUpTargetArrows() {
    ui->targetArrows->setMinimum(game::Game::fewestQueens);
    ui->targetArrows->setMaximum(game::Game::mostQueens);
    ui->targetArrows->setPosition(game_.target());
    ui->targetArrows->setAssociate(ui->targetCount);
}

// Every control's command goes to the game.
void MainWindow::connectCommands() {
    connect(ui->playerModeButton, &QToolButton::clicked, this, &MainWindow::switchMode);
    connect(ui->programModeButton, &QToolButton::clicked, this, &MainWindow::switchMode);
    for (ModeButton* button : {ui->playerModeButton, ui->programModeButton})
        connect(button, &ModeButton::stepAsked, this,
                [this, button](int step) { stepMode(button, step); });
    connect(ui->targetArrows, &UpDown::positionChanged, this,
            [this](int target) { game_.setTarget(target); });
    connect(ui->targetArrows, &UpDown::stepAsked, this, [this](int step) {
        game_.pressKey(step > 0 ? game::GameKey::NumberUp : game::GameKey::NumberDown);
    });
    connect(ui->targetArrows, &UpDown::digitTyped, this, [this](int digit) {
        game_.pressKey(game::GameKey(int(game::GameKey::Digit0) + digit));
    });
    connect(ui->board, &BoardView::squareClicked, this,
            [this](core::Square square) { game_.press(square); });
    connect(ui->board, &BoardView::keyPressed, this,
            [this](game::GameKey key) { game_.pressKey(key); });
    connect(ui->board, &BoardView::frameDue, this, [this] { game_.showHeldSquares(); });
    connect(ui->startButton, &QPushButton::clicked, this, &MainWindow::runSearch);
    connect(ui->clearButton, &QPushButton::clicked, this, [this] { game_.clearOrStop(); });
    connect(ui->helpPageLink, &ClickableImage::clicked, this, &MainWindow::openHelpPage);
    connect(ui->homePageLink, &ClickableImage::clicked, this, &MainWindow::openHomePage);
    connect(new QShortcut(Qt::Key_F1, this), &QShortcut::activated, this,
            &MainWindow::openHelpPage);
}

MainWindow::~MainWindow() {
    ui->board->showBoard(nullptr);
}

// The control the game's table of names names; the window itself for its title.
QWidget* MainWindow::namedControl(game::Control control) const {
    using enum game::Control;
    switch (control) {
    case Window:
        return const_cast<MainWindow*>(this);
    case QuestionFirstLine:
        return ui->questionFirstLine;
    case QuestionSecondLine:
        return ui->questionSecondLine;
    case Board:
        return ui->board;
    case Start:
        return ui->startButton;
    case Clear:
        return ui->clearButton;
    case PlayerMode:
        return ui->playerModeButton;
    case ProgramMode:
        return ui->programModeButton;
    case Target:
        return ui->targetArrows;
    case TargetUp:
        return ui->targetArrows->findChild<QWidget*>(QStringLiteral("up"));
    case TargetDown:
        return ui->targetArrows->findChild<QWidget*>(QStringLiteral("down"));
    case CountCaption:
        return ui->countCaption;
    case QueensCaption:
        return ui->queensCaption;
    case HomePage:
        return ui->homePageLink;
    case HelpPage:
        return ui->helpPageLink;
    }
    return nullptr;
}

// The names the controls show, or a screen reader finds where they show none, are the game's.
void MainWindow::showNames() {
    for (const game::ControlName& name : game::controlNames()) {
        QWidget* control = namedControl(name.control);
        const QString words = text(name.words);
        switch (name.naming) {
        case game::Naming::Text:
            if (auto* label = qobject_cast<QLabel*>(control))
                label->setText(words);
            else if (auto* button = qobject_cast<QAbstractButton*>(control))
                button->setText(words);
            else
                control->setWindowTitle(words);
            break;
        case game::Naming::AccessibleName:
            control->setAccessibleName(words);
            break;
        case game::Naming::ToolTip:
            control->setToolTip(words);
            break;
        case game::Naming::Description:
            control->setAccessibleDescription(words);
            break;
        }
    }
}

BoardView* MainWindow::board() const {
    return ui->board;
}

MessageLine* MainWindow::messageLine() const {
    return ui->messageLabel;
}

UpDown* MainWindow::targetArrows() const {
    return ui->targetArrows;
}

QList<ModeButton*> MainWindow::modeButtons() const {
    return ui->programModeButton->groupOnScreen();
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

QString MainWindow::greeting() const {
    return text(game_.greeting());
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
    game_.close();
    event->accept();
}

// The focus goes to the mode's button the game steps to, which is then chosen as by a click.
void MainWindow::stepMode(ModeButton* from, int step) {
    const game::Mode mode = from == ui->playerModeButton ? game::Mode::Player : game::Mode::Program;
    const std::optional<game::Mode> to = game_.stepMode(mode, step);
    if (!to)
        return;
    ModeButton* next = *to == game::Mode::Player ? ui->playerModeButton : ui->programModeButton;
    next->setFocus(step < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
    next->click();
}

void MainWindow::switchMode() {
    game_.chooseMode(ui->playerModeButton->isChecked() ? game::Mode::Player : game::Mode::Program);
}

void MainWindow::runSearch() {
    game_.start();
}

void MainWindow::timerEvent(QTimerEvent* event) {
    if (event->timerId() != ticks_.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    game_.tick();
}

void MainWindow::showMessage(game::Message message, bool aloud) {
    ui->messageLabel->showMessage(text(game::messageText(message)), aloud);
}

void MainWindow::say(std::string_view words) {
    emit spoken(text(words));
}

void MainWindow::showMode(game::Mode mode) {
    const bool playerMode = mode == game::Mode::Player;
    ui->startButton->setEnabled(!playerMode);
    setCaptionColour(ui->playerModeButton, playerMode ? Qt::black : silver);
    setCaptionColour(ui->programModeButton, playerMode ? silver : Qt::black);
}

void MainWindow::showTarget(int target) {
    ui->targetArrows->setPosition(target);
}

void MainWindow::showCursor(core::Square square) {
    ui->board->showCursor(square);
}

void MainWindow::squarePlayed(core::Square square, core::Cell cell) {
    emit played(square, cell);
}

void MainWindow::boardChangesHeld() {
    ui->board->awaitNextFrame();
}

// The run's ticks come from a timer that fires at every pass of the event loop.
void MainWindow::runStarted() {
    ui->board->setFramePaced(true);
    ticks_.start(0, this);
}

void MainWindow::runEnded() {
    ticks_.stop();
    ui->board->setFramePaced(false);
}

void MainWindow::openHelpPage() {
    openPage(QStringLiteral(QUEENS_HELP_PAGE_URL), this);
}

void MainWindow::openHomePage() {
    openPage(QStringLiteral(QUEENS_HOME_PAGE_URL), this);
}

} // namespace window
