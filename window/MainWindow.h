#pragma once

#include <QWidget>
#include <cstdint>
#include <memory>
#include <vector>

#include "Messages.h"
#include "Puzzle.h"

class QLabel;

namespace Ui {
class MainWindow;
}

namespace window {

// The puzzle's only window. It owns no game rules: its handlers turn the player's commands into
// moves on the puzzle, and the board view shows every square the puzzle reports changed.
//
// The search runs inside the "start" handler, slice by slice, and lets the window handle its
// pending events between slices, so the handlers are re-entered there: "start" is ignored
// through busy, "opnieuw" only raises stopRequested, and everything else takes effect at once.
//
// The window is placed on its screen so that it fits, frame included; where the screen is too
// small for it, the whole window is drawn smaller, by one layout factor.
class MainWindow : public QWidget {
    Q_OBJECT

public:
    // The window works on the given puzzle, which must outlive it.
    explicit MainWindow(core::Puzzle& puzzle, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Draws the whole window at the factor of its designed size: every control's place, size and
    // font, and the board.
    void setLayoutFactor(qreal factor);
    qreal layoutFactor() const { return layoutFactor_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    // A control as the layout file places it, and its font's pixel size there.
    struct DesignedControl {
        QWidget* control;
        QRect geometry;
        int fontPixels;
    };

    void placeOnScreen(const QMargins& frame);
    void placeInFrameOnce();
    QList<QLabel*> labelsSizedToText() const;
    void startUp();
    QString greeting() const;
    void showMessage(Message message);
    int target() const;
    void clearBoardForTarget();

    void switchMode();
    void playSquare(core::Square square);
    void startSearch();
    void runSearch();
    void clearBoardOrStopSearch();
    void clearBoardAndMessage();
    void openHelpPage();
    void openHomePage();

    std::unique_ptr<Ui::MainWindow> ui;
    core::Puzzle& puzzle;
    bool playerMode = false;
    bool busy = false;
    bool stopRequested = false;
    std::vector<DesignedControl> designedLayout;
    int designedFontPixels = 0;
    qreal layoutFactor_ = 1;
    bool placedInFrame = false;
};

} // namespace window
