#include "BoardView.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <bit>

#include "BoardPainting.h"

namespace window {

using core::Square;

namespace {

constexpr std::uint64_t allSquares = ~std::uint64_t{0};

} // namespace

BoardView::BoardView(QWidget* parent)
    : QWidget(parent), image_(boardPixels, boardPixels, QImage::Format_RGB32) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    image_.fill(Qt::white);
}

void BoardView::showPuzzle(const core::Puzzle* puzzle) {
    puzzle_ = puzzle;
    markAllSquares();
}

void BoardView::setQueenPicture(const QImage& picture) {
    queenPicture_ = preparedQueenPicture(picture);
    // Squares already showing a queen show the old picture.
    shownCells_.fill(std::nullopt);
    markAllSquares();
}

void BoardView::markSquare(Square square) {
    // Asking for a repaint costs far more than drawing a square or copying the whole image to the
    // screen, and a search slice marks most squares anyway: one request per pass serves them all.
    if (markedSquares_ == 0)
        update();
    markedSquares_ |= std::uint64_t{1} << square.index();
}

void BoardView::markAllSquares() {
    markedSquares_ = allSquares;
    update();
}

void BoardView::paintEvent(QPaintEvent* event) {
    drawMarkedSquares();
    QPainter painter(this);
    painter.drawImage(event->rect(), image_, event->rect());
}

void BoardView::drawMarkedSquares() {
    if (!puzzle_ || queenPicture_.isNull())
        return;
    for (std::uint64_t rest = markedSquares_; rest != 0; rest &= rest - 1) {
        const int index = std::countr_zero(rest);
        const Square square = Square::atIndex(index);
        const core::Cell cell = puzzle_->cell(square);
        if (shownCells_[index] == cell)
            continue;
        paintSquare(image_, cell, square, queenPicture_);
        shownCells_[index] = cell;
    }
    markedSquares_ = 0;
}

void BoardView::mousePressEvent(QMouseEvent* event) {
    const QPoint position = event->position().toPoint();
    const bool plainLeftPress =
        event->buttons() == Qt::LeftButton &&
        !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
    if (plainLeftPress && image_.rect().contains(position))
        emit squareClicked(squareAt(position));
}

void BoardView::mouseDoubleClickEvent(QMouseEvent*) {}

} // namespace window
