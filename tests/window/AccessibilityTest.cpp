#include <QAbstractButton>
#include <QAccessible>
#include <QTest>
#include <QtGui/private/qguiapplication_p.h>
#include <functional>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <set>
#include <vector>

#include "MainWindowFixture.h"
#include "UpDown.h"

using core::Square;
using window::Message;
using window::messageText;

namespace {

// What a screen reader is told, with the name of the object it is about at that moment.
struct Notice {
    QAccessible::Event type;
    QObject* object;
    int child;
    QString name;
};

std::vector<Notice>* noticeLog = nullptr;

// No screen reader asks for the offscreen platform's accessibility, which Qt then leaves off and
// sends no notifications; here it is switched on by hand.
void setAccessibilityActive(bool active) {
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(active);
}

void recordNotice(QAccessibleEvent* event) {
    if (!noticeLog)
        return;
    QAccessibleInterface* about = event->accessibleInterface();
    noticeLog->push_back({event->type(), event->object(), event->child(),
                          about ? about->text(QAccessible::Name) : QString()});
}

// The cell's name by the rule, from the puzzle's cell.
QString cellName(const core::Puzzle& puzzle, Square square) {
    const core::Cell cell = puzzle.cell(square);
    const char* state = cell.occupied ? "koningin" : cell.lines ? "aangevallen" : "vrij";
    return QStringLiteral("kolom %1, rij %2, %3")
        .arg(square.column)
        .arg(square.row)
        .arg(QString::fromLatin1(state));
}

} // namespace

// The window as a screen reader sees it, through Qt's accessibility interfaces, with every
// notification recorded instead of sent to a screen reader.
class AccessibilityTest : public MainWindowFixture {
protected:
    void SetUp() override {
        QAccessible::installUpdateHandler(recordNotice);
        setAccessibilityActive(true);
        ASSERT_TRUE(QAccessible::isActive());
        MainWindowFixture::SetUp();
        noticeLog = &notices;
    }

    void TearDown() override {
        noticeLog = nullptr;
        MainWindowFixture::TearDown();
        setAccessibilityActive(false);
        QAccessible::installUpdateHandler(nullptr);
    }

    QAccessibleInterface* accessible(const char* name) const {
        return QAccessible::queryAccessibleInterface(control(name));
    }

    QAccessibleTableInterface* table() const { return accessible("board")->tableInterface(); }

    QAccessibleInterface* cell(Square square) const {
        return table()->cellAt(square.row - 1, square.column - 1);
    }

    std::vector<Notice> noticesAbout(const char* name, QAccessible::Event type) const {
        std::vector<Notice> found;
        for (const Notice& notice : notices)
            if (notice.object == control(name) && notice.type == type)
                found.push_back(notice);
        return found;
    }

    void expectCellNamesFollowThePuzzle() const {
        for (const Square square : allSquares())
            EXPECT_EQ(cell(square)->text(QAccessible::Name), cellName(puzzle, square));
    }

    std::vector<Notice> notices;
};

TEST_F(AccessibilityTest, ControlsHaveDutchNamesAndTheRolesTheyPlay) {
    const struct {
        const char* control;
        QAccessible::Role role;
        const char* name;
    } controls[] = {
        {"startButton", QAccessible::Button, "start"},
        {"clearButton", QAccessible::Button, "opnieuw"},
        {"targetArrows", QAccessible::SpinBox, "aantal koninginnen"},
        {"playerModeButton", QAccessible::RadioButton, "speler"},
        {"programModeButton", QAccessible::RadioButton, "program"},
        {"board", QAccessible::Table, "speelbord"},
        {"helpPageLink", QAccessible::Button, "help"},
        {"homePageLink", QAccessible::Button, "naar website"},
        {"messageLabel", QAccessible::StatusBar, "welkom bij de koninginnen puzzel"},
    };
    for (const auto& [name, role, accessibleName] : controls) {
        SCOPED_TRACE(name);
        QAccessibleInterface* control = accessible(name);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->role(), role);
        EXPECT_EQ(control->text(QAccessible::Name), QString::fromUtf8(accessibleName));
    }
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(mainWindow.get());
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), QStringLiteral("queens puzzle"));
}

TEST_F(AccessibilityTest, EveryShownObjectIsNamed) {
    std::vector<QAccessibleInterface*> pending = {
        QAccessible::queryAccessibleInterface(mainWindow.get())};
    int named = 0;
    while (!pending.empty()) {
        QAccessibleInterface* object = pending.back();
        pending.pop_back();
        if (object->state().invisible)
            continue;
        EXPECT_FALSE(object->text(QAccessible::Name).isEmpty())
            << "unnamed object with role " << object->role();
        ++named;
        for (int index = 0; index < object->childCount(); ++index)
            pending.push_back(object->child(index));
    }
    EXPECT_GT(named, 64);
}

TEST_F(AccessibilityTest, ModeButtonsAreCheckedRadioButtonsFollowingTheMode) {
    for (const bool player : {false, true}) {
        click(player ? "playerModeButton" : "programModeButton");
        EXPECT_EQ(accessible("playerModeButton")->state().checked, player);
        EXPECT_EQ(accessible("programModeButton")->state().checked, !player);
        EXPECT_TRUE(accessible("playerModeButton")->state().checkable);
    }
    // A screen reader's press is a click.
    accessible("programModeButton")
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_FALSE(control<QAbstractButton>("playerModeButton")->isChecked());
    EXPECT_EQ(message(), messageText(Message::ProgramMode));
}

TEST_F(AccessibilityTest, NumberBoxIsASpinBoxWhoseValueIsTheTarget) {
    QAccessibleInterface* spinBox = accessible("targetArrows");
    QAccessibleValueInterface* value = spinBox->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->currentValue().toInt(), 1);
    EXPECT_EQ(value->minimumValue().toInt(), 1);
    EXPECT_EQ(value->maximumValue().toInt(), 8);

    setTarget(4);
    EXPECT_EQ(value->currentValue().toInt(), 4);
    EXPECT_EQ(spinBox->text(QAccessible::Value), QStringLiteral("4"));
    EXPECT_EQ(noticesAbout("targetArrows", QAccessible::ValueChanged).size(), 3u);

    value->setCurrentValue(6);
    EXPECT_EQ(control<QLabel>("targetCount")->text(), QStringLiteral("6"));
    spinBox->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
    EXPECT_EQ(control<window::UpDown>("targetArrows")->position(), 5);
}

TEST_F(AccessibilityTest, PicturesArePressedAsButtons) {
    UrlRecorder desktop;
    for (const char* picture : {"helpPageLink", "homePageLink"})
        accessible(picture)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_EQ(desktop.urls.size(), 2);
    EXPECT_EQ(desktop.urls[0].fileName(), QStringLiteral("queens-nl.html"));
    EXPECT_EQ(desktop.urls[1].fileName(), QStringLiteral("index.html"));
}

TEST_F(AccessibilityTest, BoardIsATableOfEightByEightCellsInScanOrder) {
    QAccessibleInterface* board = accessible("board");
    ASSERT_NE(table(), nullptr);
    EXPECT_EQ(table()->rowCount(), 8);
    EXPECT_EQ(table()->columnCount(), 8);
    EXPECT_EQ(board->childCount(), 64);
    const QPoint boardOnScreen = control("board")->mapToGlobal(QPoint(0, 0));
    for (const Square square : allSquares()) {
        SCOPED_TRACE("square " + testing::PrintToString(square));
        QAccessibleInterface* cell = this->cell(square);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(board->child(square.index()), cell);
        EXPECT_EQ(board->indexOfChild(cell), square.index());
        EXPECT_EQ(cell->parent(), board);
        EXPECT_EQ(cell->role(), QAccessible::Cell);
        QAccessibleTableCellInterface* place = cell->tableCellInterface();
        ASSERT_NE(place, nullptr);
        EXPECT_EQ(place->rowIndex(), square.row - 1);
        EXPECT_EQ(place->columnIndex(), square.column - 1);
        EXPECT_EQ(cell->rect(), QRect(boardOnScreen + squareTopLeft(square), QSize(60, 60)));
        EXPECT_EQ(board->childAt(cell->rect().center().x(), cell->rect().center().y()), cell);
    }
    EXPECT_EQ(table()->cellAt(8, 0), nullptr);
    EXPECT_EQ(table()->cellAt(0, -1), nullptr);
}

TEST_F(AccessibilityTest, CellNamesFollowThePuzzleAtOnceAlsoDuringARun) {
    expectCellNamesFollowThePuzzle();
    EXPECT_EQ(cell({4, 4})->text(QAccessible::Name), QStringLiteral("kolom 4, rij 4, vrij"));
    clickSquare({4, 4});
    EXPECT_EQ(cell({4, 4})->text(QAccessible::Name), QStringLiteral("kolom 4, rij 4, koningin"));
    EXPECT_EQ(cell({8, 4})->text(QAccessible::Name), QStringLiteral("kolom 8, rij 4, aangevallen"));
    EXPECT_EQ(cell({5, 6})->text(QAccessible::Name), QStringLiteral("kolom 5, rij 6, vrij"));
    expectCellNamesFollowThePuzzle();

    click("programModeButton");
    setTarget(3);
    int checkedPasses = 0;
    const std::function<void()> checkPass = [&] {
        if (puzzle.searchState() != core::SearchState::Paused)
            return;
        expectCellNamesFollowThePuzzle();
        if (++checkedPasses < 3)
            atNextEventPass(checkPass);
    };
    atNextEventPass(checkPass);
    click("startButton");
    EXPECT_EQ(checkedPasses, 3);
    expectCellNamesFollowThePuzzle();
}

TEST_F(AccessibilityTest, ChangedCellsAreAnnouncedOnceAtTheNextEventPass) {
    QTest::qWait(0);
    const std::vector<core::Cell> before = cells();
    notices.clear();
    clickSquare({4, 4});
    clickSquare({4, 4});
    clickSquare({4, 4});
    EXPECT_TRUE(noticesAbout("board", QAccessible::NameChanged).empty());

    QTest::qWait(0);
    std::multiset<int> announced;
    for (const Notice& notice : noticesAbout("board", QAccessible::NameChanged)) {
        announced.insert(notice.child);
        EXPECT_EQ(notice.name, cellName(puzzle, Square::atIndex(notice.child)));
    }
    std::multiset<int> changed;
    for (const Square square : allSquares())
        if (puzzle.cell(square) != before[square.index()])
            changed.insert(square.index());
    EXPECT_EQ(announced, changed);
    EXPECT_EQ(changed.size(), 28u);
}

TEST_F(AccessibilityTest, CursorCellIsTheFocusedCell) {
    activateWindow();
    control("programModeButton")->setFocus(Qt::TabFocusReason);
    pressKey(Qt::Key_Tab);
    QTest::qWait(0);
    pressKey(Qt::Key_Right);
    pressKey(Qt::Key_Down);
    pressKey(Qt::Key_Space);

    // The board first, then each cell the cursor comes to.
    std::vector<std::pair<int, QString>> focused;
    for (const Notice& notice : noticesAbout("board", QAccessible::Focus))
        focused.emplace_back(notice.child, notice.name);
    EXPECT_EQ(focused,
              (std::vector<std::pair<int, QString>>{{-1, QStringLiteral("speelbord")},
                                                    {0, QStringLiteral("kolom 1, rij 1, vrij")},
                                                    {1, QStringLiteral("kolom 2, rij 1, vrij")},
                                                    {9, QStringLiteral("kolom 2, rij 2, vrij")}}));
    EXPECT_EQ(accessible("board")->focusChild(), cell({2, 2}));
    EXPECT_EQ(cell({2, 2})->text(QAccessible::Name), QStringLiteral("kolom 2, rij 2, koningin"));
    for (const Square square : allSquares())
        EXPECT_EQ(cell(square)->state().focused, (square == Square{2, 2}));

    pressKey(Qt::Key_Tab);
    EXPECT_EQ(accessible("board")->focusChild(), nullptr);
    EXPECT_FALSE(cell({2, 2})->state().focused);
}

TEST_F(AccessibilityTest, MessageLineIsAnnouncedAtEveryChangeAndOncePerRun) {
    clickSquare({1, 1});
    clickSquare({2, 1});
    clickSquare({2, 1});
    click("programModeButton");
    setTarget(4);
    click("startButton");
    std::vector<QString> announced;
    for (const Notice& notice : noticesAbout("messageLabel", QAccessible::NameChanged))
        announced.push_back(notice.name);
    EXPECT_EQ(announced, (std::vector<QString>{QString(), messageText(Message::SquareTaken),
                                               messageText(Message::ProgramMode),
                                               messageText(Message::Searching),
                                               messageText(Message::NoSolution)}));
}
