#pragma once

#include <QBasicTimer>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/Puzzle.h"
#include "game/Game.h"

class QLabel;
class QAbstractButton;

namespace Ui {
class MainWindow;
}

namespace window {

class BoardView;
class MessageLine;
class ModeButton;
class UpDown;

// The puzzle's only window, a front end of the game. It owns no game rules: its handlers pass the
// player's commands to the game, it shows what the game tells it, and the board view shows the
// game's shown board.
//
// A search runs in the game's ticks, which the window gives it from a timer at every pass of its
// event loop while the game wants them; the game decides what a command does while a run goes on.
//
// The window is placed on its screen so that it fits, frame included; where the screen is too
// small for it, the whole window is drawn smaller, by one layout factor.
class MainWindow : public QWidget, private game::Display {
    Q_OBJECT

public:
    // The window plays a game on the given puzzle, which must outlive it.
    explicit MainWindow(core::Puzzle& puzzle, QWidget* parent = nullptr);
    ~MainWindow() override;

    BoardView* board() const;
    MessageLine* messageLine() const;
    UpDown* targetArrows() const;
    // The two mode buttons, "program" first, as the screen shows them.
    QList<ModeButton*> modeButtons() const;
    // Whether a run of the search goes on.
    bool searching() const { return game_.running(); }
    // What the board shows, for the listeners of its squares.
    game::ShownBoard& shownBoard() { return game_.shownBoard(); }

    // What the window shows a player first: its question, the message line and the mode.
    QString greeting() const;

    // Draws the whole window at the factor of its designed size: every control's place, size and
    // font, and the board.
    void setLayoutFactor(qreal factor);
    qreal layoutFactor() const { return layoutFactor_; }

signals:
    // Words for a screen reader alone, about what a command did or why it did nothing.
    void spoken(const QString& words);
    // The player's press changed what stands on the square: its cell is now the given one.
    void played(core::Square square, core::Cell cell);

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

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
    void setUpWindow();
    void setUpTargetArrows();
    void connectCommands();
    QWidget* namedControl(game::Control control) const;
    void showNames();
    void switchMode();
    void stepMode(ModeButton* from, int step);
    void runSearch();
    void openHelpPage();
    void openHomePage();

    // game::Display
    void showMessage(game::Message message, bool aloud) override;
    void say(std::string_view words) override;
    void showMode(game::Mode mode) override;
    void showTarget(int target) override;
    void showCursor(core::Square square) override;
    void squarePlayed(core::Square square, core::Cell cell) override;
    void boardChangesHeld() override;
    void runStarted() override;
    void runEnded() override;

    std::unique_ptr<Ui::MainWindow> ui;
    game::Game game_;
    std::vector<DesignedControl> designedLayout;
    int designedFontPixels = 0;
    qreal layoutFactor_ = 1;
    bool placedInFrame = false;
    QBasicTimer ticks_;
};

} // namespace window
