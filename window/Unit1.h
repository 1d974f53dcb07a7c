#pragma once

#include <QImage>
#include <QUrl>
#include <QWidget>

#include <array>
#include <memory>

#include "Puzzle.h"

namespace Ui {
class TForm1;
}

// The puzzle's only window. It owns no game rules: handlers turn clicks into moves on the
// puzzle, which reports every square it changes; each report is drawn into the board at once.
//
// The search runs inside the "start" click handler, slice by slice, and lets the window handle
// its pending events between slices, so the handlers are re-entered there: "start" is ignored
// through busy, "opnieuw" only raises stopRequested, and everything else takes effect at once.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    // The form works on the given puzzle, which must outlive it.
    explicit TForm1(queens::Puzzle& puzzle, QWidget* parent = nullptr);
    ~TForm1() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void FormCreate();
    void FormPaint();
    void ShowMsg(int number);
    void PaintCell(std::uint8_t column, std::uint8_t row);
    void PaintBoard();
    void drawSquare(std::uint8_t column, std::uint8_t row, bool whole);
    void PaintBox1Paint();

    void tryBtnClick();
    void PaintBox1MouseDown(Qt::MouseButton button, Qt::MouseButtons buttons,
                            Qt::KeyboardModifiers modifiers, bool doubleClick, QPoint position);
    void GoBtnClick();
    void clearBtnClick();
    void helpImageClick();
    void tezImageClick();
    void RunSearch();
    void ResetPuzzle();

    std::unique_ptr<Ui::TForm1> ui;
    queens::Puzzle& puzzle;
    QImage queenPicture;
    // The cell each square of the board's image shows, in scan order: a repaint request then
    // changes only the pixels that differ.
    std::array<queens::Cell, queens::boardSize * queens::boardSize> shownCells{};
    const QUrl helpPageUrl;
    const QUrl homePageUrl;
    bool playerMode = false;
    bool busy = false;
    bool stopRequested = false;
};
