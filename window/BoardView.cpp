#include "BoardView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QtMath>
#include <algorithm>
#include <bit>

#include "BoardPainting.h"
#include "DevicePixels.h"
#include "FocusFrame.h"
#include "accessibility/Accessibility.h"

namespace window {

using core::Square;

namespace {

constexpr std::uint64_t allSquares = ~std::uint64_t{0};

// With any of these held, a press or a key is not the player's plain command.
constexpr Qt::KeyboardModifiers commandModifiers =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

// The cursor is a blue frame inside its square: blue stands out on both square colours and is
// neither the grey of a stroke nor the black of a queen. In logical pixels:
const QColor cursorColour(0, 0, 255);
constexpr int cursorInset = 3;
constexpr int cursorWidth = 3;

int stepped(int coordinate, int step) {
    return std::clamp(coordinate + step, 1, core::boardSize);
}

} // namespace

BoardView::BoardView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::TabFocus);
    nextFrame_.setSingleShot(true);
    connect(&nextFrame_, &QTimer::timeout, this, qOverload<>(&BoardView::update));
}

void BoardView::showPuzzle(const core::Puzzle* puzzle) {
    puzzle_ = puzzle;
    markAllSquares();
}

void BoardView::markSquare(Square square) {
    // Asking for a repaint costs far more than drawing a square or copying the whole image to the
    // screen, and a search slice marks most squares anyway: one request per pass serves them all.
    if (markedSquares_ == 0)
        requestRepaint();
    markedSquares_ |= std::uint64_t{1} << square.index();
}

void BoardView::markAllSquares() {
    markedSquares_ = allSquares;
    requestRepaint();
}

void BoardView::requestRepaint() {
    if (!framePaced_) {
        update();
        return;
    }
    const qreal refreshRate = screen() ? screen()->refreshRate() : 60;
    const qint64 frame = qMax(1, qRound(1000 / refreshRate));
    const qint64 sinceFrame = sinceLastPaint_.isValid() ? sinceLastPaint_.elapsed() : frame;
    if (sinceFrame >= frame)
        update();
    else if (!nextFrame_.isActive())
        nextFrame_.start(int(frame - sinceFrame));
}

void BoardView::setFramePaced(bool paced) {
    framePaced_ = paced;
    if (!paced && nextFrame_.isActive()) {
        nextFrame_.stop();
        update();
    }
}

void BoardView::setLayoutFactor(qreal factor) {
    layoutFactor_ = factor;
    updateGeometry();
    markAllSquares();
}

QSize BoardView::sizeHint() const {
    const qreal ratio = devicePixelRatioF();
    const int side = qCeil(BoardScale(ratio * layoutFactor_).board() / ratio);
    return {side, side};
}

QRect BoardView::squareArea(Square square) const {
    const qreal ratio = devicePixelRatioF();
    const QRectF pixels = BoardScale(ratio * layoutFactor_).squareRect(square);
    return QRectF(pixels.topLeft() / ratio, pixels.size() / ratio).toAlignedRect();
}

std::optional<Square> BoardView::squareAt(QPoint point) const {
    const qreal ratio = devicePixelRatioF();
    const BoardScale scale(ratio * layoutFactor_);
    const QPoint pixel(qFloor(point.x() * ratio), qFloor(point.y() * ratio));
    if (!QRect(0, 0, scale.board(), scale.board()).contains(pixel))
        return std::nullopt;
    return scale.squareAt(pixel);
}

void BoardView::paintEvent(QPaintEvent*) {
    sinceLastPaint_.start();
    QPainter painter(this);
    const DevicePixelPainting inDevicePixels(painter);
    const qreal drawingRatio = inDevicePixels.ratio() * layoutFactor_;
    fitScreenScale(drawingRatio);
    drawMarkedSquares();
    painter.drawImage(image_.rect(), image_);
    // The view's whole pixels may reach past the image's; the frame around the board lies there.
    for (const QRect& beyond :
         QRegion(devicePixels(rect(), inDevicePixels.ratio())).subtracted(QRegion(image_.rect())))
        painter.fillRect(beyond, QColor::fromRgb(frameColour));
    if (hasFocus()) {
        const int inset = devicePixels(cursorInset, drawingRatio);
        paintFocusFrame(
            painter,
            BoardScale(drawingRatio).squareRect(cursor_).adjusted(inset, inset, -inset, -inset),
            devicePixels(cursorWidth, drawingRatio), cursorColour);
    }
}

// The image and the queen picture are made for the screen's scale and the layout factor; at
// another of either, every square must be drawn afresh.
void BoardView::fitScreenScale(qreal drawingRatio) {
    if (!image_.isNull() && image_.devicePixelRatio() == drawingRatio)
        return;
    const BoardScale scale(drawingRatio);
    image_ = QImage(scale.board(), scale.board(), QImage::Format_RGB32);
    image_.setDevicePixelRatio(drawingRatio);
    image_.fill(Qt::white);
    queenPicture_ = queenPictureFor(scale);
    shownCells_.fill(std::nullopt);
    markedSquares_ = allSquares;
}

void BoardView::drawMarkedSquares() {
    if (!puzzle_)
        return;
    for (std::uint64_t rest = markedSquares_; rest != 0; rest &= rest - 1) {
        const int index = std::countr_zero(rest);
        const Square square = Square::atIndex(index);
        const core::Cell cell = puzzle_->cell(square);
        if (shownCells_[index] == cell)
            continue;
        paintSquare(image_, cell, square, queenPicture_);
        shownCells_[index] = cell;
        accessibility::squareRedrawn(this, square);
    }
    markedSquares_ = 0;
}

void BoardView::mousePressEvent(QMouseEvent* event) {
    const bool plainLeftPress =
        event->buttons() == Qt::LeftButton && !(event->modifiers() & commandModifiers);
    const std::optional<Square> square = squareAt(event->position().toPoint());
    if (plainLeftPress && square)
        pressSquare(*square);
}

void BoardView::pressSquare(Square square) {
    const core::Cell before = puzzle_ ? puzzle_->cell(square) : core::Cell{};
    emit squareClicked(square);
    if (puzzle_ && puzzle_->cell(square) != before)
        accessibility::squarePlayed(this, square);
}

void BoardView::mouseDoubleClickEvent(QMouseEvent*) {}

void BoardView::keyPressEvent(QKeyEvent* event) {
    if (event->modifiers() & commandModifiers) {
        QWidget::keyPressEvent(event);
        return;
    }
    const Square at = cursor_;
    switch (event->key()) {
    case Qt::Key_Left:
        moveCursor({stepped(at.column, -1), at.row});
        break;
    case Qt::Key_Right:
        moveCursor({stepped(at.column, 1), at.row});
        break;
    case Qt::Key_Up:
        moveCursor({at.column, stepped(at.row, -1)});
        break;
    case Qt::Key_Down:
        moveCursor({at.column, stepped(at.row, 1)});
        break;
    case Qt::Key_Home:
        moveCursor({1, at.row});
        break;
    case Qt::Key_End:
        moveCursor({core::boardSize, at.row});
        break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!event->isAutoRepeat())
            pressSquare(cursor_);
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void BoardView::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // Qt tells a screen reader that the board has the focus only once this handler is done; the
    // cursor's cell, where the player is, must come after that.
    QMetaObject::invokeMethod(
        this, [this] { accessibility::cursorMoved(this); }, Qt::QueuedConnection);
}

void BoardView::moveCursor(Square square) {
    if (square == cursor_)
        return;
    update(squareArea(cursor_));
    cursor_ = square;
    update(squareArea(cursor_));
    accessibility::cursorMoved(this);
}

} // namespace window
