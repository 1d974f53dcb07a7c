#include "BoardView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QtMath>
#include <bit>
#include <cmath>

#include "Cursor.h"
#include "DevicePixels.h"
#include "board/BoardPainting.h"
#include "controls/FocusFrame.h"

namespace window {

using core::Square;
using game::spoken::BoardEnd;

namespace {

// With any of these held, a press or a key is not the player's plain command.
constexpr Qt::KeyboardModifiers commandModifiers =
    Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

// The cursor is a blue frame inside its square: blue stands out on both square colours and is
// neither the grey of a stroke nor the black of a queen. In logical pixels:
const QColor cursorColour(0, 0, 255);
constexpr int cursorInset = 3;
constexpr int cursorWidth = 3;

// The cursor's key a key is, where it is one.
std::optional<game::CursorKey> cursorKey(int key, bool toCorner) {
    switch (key) {
    case Qt::Key_Left:
        return game::CursorKey::Left;
    case Qt::Key_Right:
        return game::CursorKey::Right;
    case Qt::Key_Up:
        return game::CursorKey::Up;
    case Qt::Key_Down:
        return game::CursorKey::Down;
    case Qt::Key_Home:
        return toCorner ? game::CursorKey::FirstSquare : game::CursorKey::RowStart;
    case Qt::Key_End:
        return toCorner ? game::CursorKey::LastSquare : game::CursorKey::RowEnd;
    case Qt::Key_PageUp:
        return game::CursorKey::ColumnStart;
    case Qt::Key_PageDown:
        return game::CursorKey::ColumnEnd;
    default:
        return std::nullopt;
    }
}

} // namespace

BoardView::BoardView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::TabFocus);
    nextFrame_.setSingleShot(true);
    connect(&nextFrame_, &QTimer::timeout, this, &BoardView::repaintChangedSquares);
}

void BoardView::showPuzzle(const core::Puzzle* puzzle) {
    puzzle_ = puzzle;
    markAllSquares();
}

void BoardView::markSquare(Square square) {
    const std::uint64_t bit = std::uint64_t{1} << square.index();
    if (markedSquares_ & bit)
        return; // its repaint is asked for already
    if (framePaced_) {
        markedSquares_ |= bit;
        awaitNextFrame();
    } else if (showsOtherCell(square)) {
        markedSquares_ |= bit;
        repaintSquare(square);
    }
}

void BoardView::markAllSquares() {
    for (int index = 0; index < core::squareCount; ++index)
        markSquare(Square::atIndex(index));
}

bool BoardView::showsOtherCell(Square square) const {
    return !puzzle_ || shownCells_[square.index()] != puzzle_->cell(square);
}

void BoardView::awaitNextFrame() {
    if (nextFrame_.isActive())
        return;
    const qreal refreshRate = screen() ? screen()->refreshRate() : 60;
    const qint64 frame = qMax(1, qRound(1000 / refreshRate));
    const qint64 sinceFrame = sinceLastPaint_.isValid() ? sinceLastPaint_.elapsed() : frame;
    nextFrame_.start(int(qMax(0, frame - sinceFrame)));
}

void BoardView::setFramePaced(bool paced) {
    framePaced_ = paced;
    if (!paced && nextFrame_.isActive()) {
        nextFrame_.stop();
        repaintChangedSquares();
    }
    if (!paced)
        emit settled();
}

// A square marked while paced has changed at least once since the last frame; it is repainted
// only where it now shows another cell than it did.
void BoardView::repaintChangedSquares() {
    for (std::uint64_t rest = markedSquares_; rest != 0; rest &= rest - 1) {
        const Square square = Square::atIndex(std::countr_zero(rest));
        if (showsOtherCell(square))
            repaintSquare(square);
        else
            markedSquares_ &= ~(std::uint64_t{1} << square.index());
    }
}

// The squares to repaint are asked for as one rectangle around them all: a move or a search
// changes squares all over the board, and one rectangle costs far less to paint than many
// small ones.
void BoardView::repaintSquare(Square square) {
    areaToRepaint_ |= squareArea(square);
    update(areaToRepaint_);
    emit squaresShown();
}

void BoardView::setLayoutFactor(qreal factor) {
    layoutFactor_ = factor;
    updateGeometry();
    update();
}

QSize BoardView::sizeHint() const {
    const qreal ratio = devicePixelRatioF();
    const int side = qCeil(BoardScale(ratio * layoutFactor_).board() / ratio);
    return {side, side};
}

QRect BoardView::squareArea(Square square) const {
    const qreal ratio = devicePixelRatioF();
    const QRectF pixels = toQRect(BoardScale(ratio * layoutFactor_).squareRect(square));
    return QRectF(pixels.topLeft() / ratio, pixels.size() / ratio).toAlignedRect();
}

// A press comes from the window system in whole device pixels of the window, which Qt hands on
// in logical pixels: at a scale that is not whole, a fraction that comes back a hair off the
// device pixel's edge, so a point within a hair below an edge is measured as on it. The board's
// image starts on the whole device pixel nearest to the view's corner (see paintEvent). A point
// may lie as far off as another program on the accessibility bus asks about; it is measured in
// doubles, which hold every such pixel exactly, and only a pixel on the board is made an int.
std::optional<Square> BoardView::squareAt(QPointF point) const {
    constexpr qreal hair = 1.0 / 1024;
    const qreal ratio = devicePixelRatioF();
    const BoardScale scale(ratio * layoutFactor_);
    const QPointF corner = mapTo(window(), QPoint(0, 0));
    const auto pixel = [ratio](qreal cornerAt, qreal at) {
        return std::floor((cornerAt + at) * ratio + hair) - qRound(cornerAt * ratio);
    };
    const qreal x = pixel(corner.x(), point.x());
    const qreal y = pixel(corner.y(), point.y());
    const auto onBoard = [side = qreal(scale.board())](qreal at) { return at >= 0 && at < side; };
    if (!onBoard(x) || !onBoard(y))
        return std::nullopt;
    return scale.squareAt(int(x), int(y));
}

// Qt hands a widget a press's position rounded to whole logical pixels, which at a scale that is
// not whole may lie in the neighbouring device pixel. The window's press carries its exact
// position in the window as the scene position; a press made for the view alone carries the
// view's own position there, and is measured from that.
QPointF BoardView::exactPosition(const QMouseEvent* event) const {
    const QPointF inWindow = event->scenePosition() - QPointF(mapTo(window(), QPoint(0, 0)));
    return (inWindow - event->position()).manhattanLength() <= 1 ? inWindow : event->position();
}

void BoardView::paintEvent(QPaintEvent* event) {
    sinceLastPaint_.start();
    QPainter painter(this);
    const DevicePixelPainting inDevicePixels(painter);
    // The board's image starts on a whole device pixel, the one presses are measured from.
    const QPointF corner = painter.deviceTransform().map(QPointF(0, 0));
    painter.translate(qRound(corner.x()) - corner.x(), qRound(corner.y()) - corner.y());
    const qreal drawingRatio = inDevicePixels.ratio() * layoutFactor_;
    fitScreenScale(drawingRatio);
    const BoardScale scale(drawingRatio);
    areaToRepaint_ = QRect();
    for (int index = 0; index < core::squareCount; ++index) {
        const Square square = Square::atIndex(index);
        if (event->region().intersects(squareArea(square))) {
            drawSquare(painter, scale, square);
            markedSquares_ &= ~(std::uint64_t{1} << index);
        }
    }
    // The view's whole pixels may reach past the board's; the frame around the board lies there.
    const QRect board(0, 0, scale.board(), scale.board());
    for (const QRect& beyond :
         QRegion(devicePixels(rect(), inDevicePixels.ratio())).subtracted(QRegion(board)))
        painter.fillRect(beyond, QColor::fromRgb(game::frameColour));
    if (hasFocus()) {
        const int inset = devicePixels(cursorInset, drawingRatio);
        paintFocusFrame(painter,
                        toQRect(scale.squareRect(cursor_)).adjusted(inset, inset, -inset, -inset),
                        devicePixels(cursorWidth, drawingRatio), cursorColour);
    }
}

// The square image and the queen picture are made for the screen's scale and the layout factor.
void BoardView::fitScreenScale(qreal drawingRatio) {
    if (!squareImage_.isNull() && squareImage_.devicePixelRatio() == drawingRatio)
        return;
    const BoardScale scale(drawingRatio);
    squareImage_ = QImage(scale.squareSide, scale.squareSide, QImage::Format_RGB32);
    squareImage_.setDevicePixelRatio(drawingRatio);
    queenPicture_ = queenPictureFor(scale);
}

void BoardView::drawSquare(QPainter& painter, const BoardScale& scale, Square square) {
    if (!puzzle_) {
        painter.fillRect(toQRect(scale.squareRect(square)), Qt::white);
        return;
    }
    const core::Cell cell = puzzle_->cell(square);
    paintSquare(squareImage_, cell, square, queenPicture_);
    painter.drawImage(toQRect(scale.squareRect(square)), squareImage_);
    shownCells_[square.index()] = cell;
}

void BoardView::mousePressEvent(QMouseEvent* event) {
    pressAt(exactPosition(event), *event);
}

bool BoardView::pressAt(QPointF point, const QMouseEvent& press) {
    const bool plainLeftPress =
        press.buttons() == Qt::LeftButton && !(press.modifiers() & commandModifiers);
    const std::optional<Square> square = squareAt(point);
    if (plainLeftPress && square)
        pressSquare(*square);
    return square.has_value();
}

void BoardView::pressSquare(Square square) {
    emit squareClicked(square);
}

void BoardView::mouseDoubleClickEvent(QMouseEvent*) {}

void BoardView::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers held = event->modifiers() & commandModifiers;
    // Ctrl+Home and Ctrl+End go to the board's first and last square, as in a table.
    const bool toCorner = held == Qt::ControlModifier &&
                          (event->key() == Qt::Key_Home || event->key() == Qt::Key_End);
    if (held && !toCorner) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (const std::optional<game::CursorKey> key = cursorKey(event->key(), toCorner)) {
        const game::CursorStep step = game::stepCursor(cursor_, *key);
        moveCursor(step.square, step.end);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!event->isAutoRepeat())
            pressSquare(cursor_);
        break;
    case Qt::Key_Delete:
    case Qt::Key_Escape:
        if (!event->isAutoRepeat())
            emit keyWithoutMove();
        break;
    case Qt::Key_K:
        if (!event->isAutoRepeat())
            emit queensAsked();
        break;
    case Qt::Key_V:
        if (!event->isAutoRepeat())
            emit freeSquaresAsked();
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void BoardView::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // Qt tells a screen reader that the board has the focus only once this handler is done; the
    // cursor's cell, where the player is, must come after that.
    const auto tellCursor = [this] { emit cursorMoved(); };
    QMetaObject::invokeMethod(this, tellCursor, Qt::QueuedConnection);
}

void BoardView::moveCursor(Square square, BoardEnd end) {
    if (square == cursor_) {
        emit cursorStayed(end);
        return;
    }
    update(squareArea(cursor_));
    cursor_ = square;
    update(squareArea(cursor_));
    emit cursorMoved();
}

} // namespace window
