/*
 * Runs the puzzle window, turning clicks into moves or search slices on the shared puzzle and
 * drawing the result into the board's canvas. The puzzle calls back through the repaint hook for a
 * square, which goes through PaintCell to drawSquare; PaintBoard redraws all squares through the
 * same function. RunSearch handles pending events between slices, so other handlers can run in the
 * middle of it, and busy and stopRequested carry their wishes back to the loop.
 */
#include "Unit1.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QPainter>
#include <QScreen>

#include "BoardPainting.h"
#include "Placement.h"
#include "SiteLinks.h"
#include "ui_Unit1.h"

using namespace queens;

// Q_INIT_RESOURCE can't be used inside a namespace, so this function stands outside the unnamed
// one below.
static void initPictures() {
    Q_INIT_RESOURCE(pictures);
}

namespace {

// ShowMsg counts these from 1, so ShowMsg(8) shows index 7, "puzzel opgelost". Inserting or
// reordering entries shifts the numbers used throughout the handlers.
const char* const messages[] = {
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

constexpr QPoint designedPosition(914, 120);
const QColor silver = QColor::fromRgb(toRgb(0xC0C0C0));

// The layout is drawn in pixels and must not grow with the screen's resolution: the point sizes
// in the layout file stand for the pixel sizes they give at 96 dots per inch.
void usePixelFonts(QWidget* form) {
    // The form goes first, so children that inherit its font already have a pixel size when their
    // turn comes and are skipped: pointSizeF() is then -1. A 9 point font becomes 9 * 96 / 72 = 12
    // pixels.
    QList<QWidget*> widgets = form->findChildren<QWidget*>();
    widgets.prepend(form);
    for (QWidget* widget : widgets) {
        QFont font = widget->font();
        if (font.pointSizeF() > 0) {
            font.setPixelSize(qRound(font.pointSizeF() * 96 / 72));
            widget->setFont(font);
        }
    }
}

// The disabled colour group is left alone, so a disabled button keeps its usual greyed caption.
void setCaptionColour(QWidget* button, const QColor& colour) {
    QPalette palette = button->palette();
    palette.setColor(QPalette::Active, QPalette::ButtonText, colour);
    palette.setColor(QPalette::Inactive, QPalette::ButtonText, colour);
    button->setPalette(palette);
}

} // namespace

TForm1::TForm1(Puzzle& puzzle, QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::TForm1>()), puzzle(puzzle),
      helpPageUrl(resolvePageUrl(QStringLiteral(QUEENS_HELP_PAGE_URL))),
      homePageUrl(resolvePageUrl(QStringLiteral(QUEENS_HOME_PAGE_URL))) {
    initPictures();
    ui->setupUi(this);
    usePixelFonts(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setBackgroundRole(QPalette::Button);
    // size() is the layout's size only after setupUi. Without a screen the position is left to the
    // window system.
    if (const QScreen* screen = this->screen())
        move(fitOnScreen(QRect(designedPosition, size()), screen->availableGeometry()));
    ui->UpDown1->setAssociate(ui->StaticText1);
    // Measured only now, because usePixelFonts may have changed the text's size.
    for (QLabel* label : {ui->Label3, ui->Label4})
        label->adjustSize();

    connect(ui->tryBtn, &QToolButton::clicked, this, &TForm1::tryBtnClick);
    connect(ui->solveBtn, &QToolButton::clicked, this, &TForm1::tryBtnClick);
    connect(ui->PaintBox1, &PaintBox::mouseDown, this, &TForm1::PaintBox1MouseDown);
    connect(ui->PaintBox1, &PaintBox::paint, this, &TForm1::PaintBox1Paint);
    connect(ui->GoBtn, &QPushButton::clicked, this, &TForm1::GoBtnClick);
    connect(ui->clearBtn, &QPushButton::clicked, this, &TForm1::clearBtnClick);
    connect(ui->helpImage, &ClickableImage::clicked, this, &TForm1::helpImageClick);
    connect(ui->tezImage, &ClickableImage::clicked, this, &TForm1::tezImageClick);
    puzzle.setRepaintHook(
        [this](std::uint8_t column, std::uint8_t row) { PaintCell(column, row); });

    // Comes last: it clears the puzzle, whose reports need the hook, and draws with the widgets
    // set up above.
    FormCreate();
}

TForm1::~TForm1() {
    // The puzzle outlives the form, and the hook holds a pointer to this form.
    puzzle.setRepaintHook(nullptr);
}

void TForm1::FormCreate() {
    stopRequested = false;
    busy = false;
    playerMode = true;
    ui->Label1->setText(QString::fromLatin1(messages[0]));
    ui->Label2->setText(QString::fromLatin1(messages[1]));
    ui->Label1->adjustSize();
    ui->Label2->adjustSize();
    ShowMsg(3);
    // The picture must be ready before ClearBoard, whose repaint reports may already draw with it.
    queenPicture = ui->queen->pixmap().toImage();
    PrepareQueenPicture(queenPicture);
    puzzle.ClearBoard(static_cast<std::uint8_t>(ui->UpDown1->position()));
    PaintBoard();
}

void TForm1::ShowMsg(int number) {
    ui->msglabel->setText(QString::fromLatin1(messages[number - 1]));
    ui->msglabel->adjustSize();
}

void TForm1::PaintCell(std::uint8_t column, std::uint8_t row) {
    drawSquare(column, row, false);
}

void TForm1::PaintBoard() {
    for (std::uint8_t row = 1; row <= boardSize; ++row)
        for (std::uint8_t column = 1; column <= boardSize; ++column)
            drawSquare(column, row, true);
}

// With whole set, the square is painted regardless of what the canvas held; otherwise RepaintCell
// gets the cell shown before and the new one. The index runs row by row: on a board 8 wide, column
// 3 of row 2 is 8 + 3 - 1 = 10.
void TForm1::drawSquare(std::uint8_t column, std::uint8_t row, bool whole) {
    const Cell cell = puzzle.board(column, row);
    Cell& shown = shownCells[(row - 1) * boardSize + column - 1];
    QImage& canvas = ui->PaintBox1->canvas();
    if (whole)
        queens::PaintCell(canvas, cell, column, row, queenPicture);
    else
        RepaintCell(canvas, shown, cell, column, row, queenPicture);
    // Recorded after painting, since RepaintCell needs the old value.
    shown = cell;
    ui->PaintBox1->invalidate();
}

void TForm1::PaintBox1Paint() {
    PaintBoard();
}

void TForm1::paintEvent(QPaintEvent*) {
    FormPaint();
}

void TForm1::FormPaint() {
    QPainter painter(this);
    paintFrame(painter, ui->PaintBox1->geometry());
}

void TForm1::closeEvent(QCloseEvent* event) {
    // A run in progress ends after its current slice; then the program can leave.
    if (busy)
        stopRequested = true;
    event->accept();
}

// Serves both mode buttons and reads the mode from tryBtn alone, whichever was clicked.
void TForm1::tryBtnClick() {
    playerMode = ui->tryBtn->isChecked();
    ui->GoBtn->setEnabled(!playerMode);
    ShowMsg(playerMode ? 4 : 5);
    setCaptionColour(ui->tryBtn, playerMode ? Qt::black : silver);
    setCaptionColour(ui->solveBtn, playerMode ? silver : Qt::black);
}

void TForm1::PaintBox1MouseDown(Qt::MouseButton, Qt::MouseButtons buttons,
                                Qt::KeyboardModifiers modifiers, bool doubleClick,
                                QPoint position) {
    // The left button must be the only one held. Leaving out double clicks keeps the second press
    // of a quick pair from undoing the first.
    const bool leftAlone =
        buttons == Qt::LeftButton && !doubleClick &&
        !(modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    if (!playerMode || !leftAlone)
        return;
    const auto column = static_cast<std::uint8_t>(position.x() / squareSize + 1);
    const auto row = static_cast<std::uint8_t>(position.y() / squareSize + 1);
    const Cell& cell = puzzle.board(column, row);
    // A square with lines through it is refused before the board changes; otherwise a press
    // toggles the queen there.
    if (cell.lines != 0) {
        ShowMsg(6);
        return;
    }
    if (cell.occupied == 0)
        puzzle.PlaceQueen(column, row);
    else
        puzzle.RemoveQueen(column, row);
    ShowMsg(puzzle.BoardCovered() ? 8 : 7);
}

void TForm1::GoBtnClick() {
    if (busy)
        return;
    busy = true;
    switch (puzzle.searchState()) {
    case SearchState::Fresh:
        puzzle.ClearBoard(static_cast<std::uint8_t>(ui->UpDown1->position()));
        PaintBoard();
        RunSearch();
        break;
    // The board isn't cleared here, so the search goes on from the solution found to the next one.
    case SearchState::Solved:
        RunSearch();
        break;
    case SearchState::Exhausted:
        ShowMsg(11);
        break;
    case SearchState::Paused:
        break;
    }
    busy = false;
}

void TForm1::RunSearch() {
    // The first slice runs unconditionally, because on entry the state is Fresh or Solved, not
    // Paused.
    do {
        ShowMsg(10);
        puzzle.SearchSlice();
        QCoreApplication::processEvents();
    } while (puzzle.searchState() == SearchState::Paused && !stopRequested);
    // Tested before the search's outcome, so a stop requested during the last slice still resets
    // the board, even if that slice found a solution. ResetPuzzle shows message 7 itself, so
    // message 13 has to follow it.
    if (stopRequested) {
        ResetPuzzle();
        ShowMsg(13);
    } else if (puzzle.searchState() == SearchState::Solved) {
        ShowMsg(9);
    } else if (puzzle.searchState() == SearchState::Exhausted) {
        ShowMsg(12);
    }
}

void TForm1::clearBtnClick() {
    if (busy) {
        // RunSearch is still on the call stack here; it sees the flag after processEvents and does
        // the reset itself.
        stopRequested = true;
        return;
    }
    ResetPuzzle();
}

void TForm1::ResetPuzzle() {
    // The up-down is read afresh, so a number changed since the last clearing takes effect here.
    puzzle.ClearBoard(static_cast<std::uint8_t>(ui->UpDown1->position()));
    PaintBoard();
    ShowMsg(7);
    stopRequested = false;
    busy = false;
}

void TForm1::helpImageClick() {
    QDesktopServices::openUrl(helpPageUrl);
}

void TForm1::tezImageClick() {
    QDesktopServices::openUrl(homePageUrl);
}
