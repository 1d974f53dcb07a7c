#pragma once

#include <QWidget>
#include <cstdint>
#include <memory>

#include "Messages.h"
#include "Puzzle.h"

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
class MainWindow : public QWidget {
    Q_OBJECT

public:
    // The window works on the given puzzle, which must outlive it.
    explicit MainWindow(core::Puzzle& puzzle, QWidget* parent = nullptr);
    ~MainWindow() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void startUp();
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
};

} // namespace window
