#include <QAbstractButton>
#include <QAccessible>
#include <QSet>
#include <QTest>
#include <QtGui/private/qguiapplication_p.h>
#include <functional>
#include <limits>
#include <map>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <set>
#include <utility>
#include <vector>

#include "MainWindowFixture.h"
#include "Words.h"
#include "window/controls/UpDown.h"

using core::Square;

namespace {

// What a screen reader is told, with the name of the object it is about at that moment.
struct Notice {
    QAccessible::Event type;
    QObject* object;
    int child;
    QString name;
    QAccessible::Role role;
    QVariant value; // of a value change
};

std::vector<Notice>* noticeLog = nullptr;

// Time enough for the board to tell of all 64 squares, a few at a time, on the screen reader's
// clock.
constexpr int allToldWithin = 1000;

// No screen reader asks for the offscreen platform's accessibility, which Qt then leaves off and
// sends no notifications; here it is switched on by hand.
void setAccessibilityActive(bool active) {
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(active);
}

// Qt 6.8 has an event for announcements; before, an object that says it is shown.
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
constexpr QAccessible::Event announcementEvent = QAccessible::Announcement;
#else
constexpr QAccessible::Event announcementEvent = QAccessible::ObjectShow;
#endif

QString nameTold(QAccessibleEvent* event) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (event->type() == QAccessible::Announcement)
        return static_cast<QAccessibleAnnouncementEvent*>(event)->message();
#endif
    QAccessibleInterface* about = event->accessibleInterface();
    return about ? about->text(QAccessible::Name) : QString();
}

void recordNotice(QAccessibleEvent* event) {
    if (!noticeLog)
        return;
    QAccessibleInterface* about = event->accessibleInterface();
    const QVariant value = event->type() == QAccessible::ValueChanged
                               ? static_cast<QAccessibleValueChangeEvent*>(event)->value()
                               : QVariant();
    noticeLog->push_back({event->type(), event->object(), event->child(), nameTold(event),
                          about ? about->role() : QAccessible::NoRole, value});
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

    // What the window announced, oldest first.
    std::vector<QString> announcements() const {
        std::vector<QString> said;
        for (const Notice& notice : notices)
            if (notice.role == QAccessible::Notification && notice.type == announcementEvent)
                said.push_back(notice.name);
        return said;
    }

    // Handles the pending events and lets the time pass that the screen reader takes to be told
    // of everything, also of all 64 squares.
    void tellEverything() {
        QTest::qWait(0);
        passTime(allToldWithin);
        QTest::qWait(0);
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
    EXPECT_EQ(message(), words::clickStart);
}

// A screen reader gives a radio button's place in its group by its place among its parent's
// children: "program", left on the screen, comes first, while the widgets keep their stacking.
TEST_F(AccessibilityTest, ModeButtonsAreListedAsTheScreenShowsThem) {
    QAccessibleInterface* holder = accessible("playerModeButton")->parent();
    ASSERT_NE(holder, nullptr);
    EXPECT_LT(holder->indexOfChild(accessible("programModeButton")),
              holder->indexOfChild(accessible("playerModeButton")));
    QSet<QObject*> listed;
    for (int index = 0; index < holder->childCount(); ++index) {
        QAccessibleInterface* child = holder->child(index);
        ASSERT_NE(child, nullptr) << index;
        EXPECT_EQ(holder->indexOfChild(child), index);
        listed.insert(child->object());
    }
    EXPECT_EQ(listed.size(), holder->childCount());
    const QObjectList stacked = control("playerModeButton")->parent()->children();
    EXPECT_LT(stacked.indexOf(control("playerModeButton")),
              stacked.indexOf(control("programModeButton")));
}

// The pictures' tooltips are the window's own words; a screen reader's description tells which
// page they open.
TEST_F(AccessibilityTest, PicturesDescribeThePageTheyOpen) {
    const struct {
        const char* control;
        const char* toolTip;
        const char* description;
    } pictures[] = {
        {"homePageLink", "naar wbsite", "opent de website van de puzzel in de browser"},
        {"helpPageLink", "naar help", "opent de help bij de puzzel in de browser"},
    };
    for (const auto& [name, toolTip, description] : pictures) {
        SCOPED_TRACE(name);
        EXPECT_EQ(control(name)->toolTip(), QString::fromUtf8(toolTip));
        EXPECT_EQ(accessible(name)->text(QAccessible::Description), QString::fromUtf8(description));
    }
}

TEST_F(AccessibilityTest, NumberBoxIsASpinBoxWhoseValueIsTheTarget) {
    QAccessibleInterface* spinBox = accessible("targetArrows");
    QAccessibleValueInterface* value = spinBox->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->currentValue().toInt(), 1);
    EXPECT_EQ(value->minimumValue().toInt(), 1);
    EXPECT_EQ(value->maximumValue().toInt(), 8);

    passTime(200); // the number set as the window was made is told, and the gap over
    setTarget(4);
    EXPECT_EQ(value->currentValue().toInt(), 4);
    EXPECT_EQ(spinBox->text(QAccessible::Value), QStringLiteral("4"));
    // Of quick steps, the first number is told at once and the one shown last once the steps
    // settle: a screen reader drops a second event of a kind that comes within a tenth of a
    // second.
    const auto numbersTold = [this] {
        std::vector<int> told;
        for (const Notice& notice : noticesAbout("targetArrows", QAccessible::ValueChanged))
            told.push_back(notice.value.toInt());
        return told;
    };
    EXPECT_EQ(numbersTold(), std::vector<int>{2});
    passTime(300);
    EXPECT_EQ(numbersTold(), (std::vector<int>{2, 4}));

    value->setCurrentValue(6);
    EXPECT_EQ(control<QLabel>("targetCount")->text(), QStringLiteral("6"));
    spinBox->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
    EXPECT_EQ(control<window::UpDown>("targetArrows")->position(), 5);
}

TEST_F(AccessibilityTest, PicturesArePressedAsButtons) {
    FakeOpener desktop;
    // Each opener ends before the next press, so that the addresses come in the presses' order.
    for (const char* picture : {"helpPageLink", "homePageLink"}) {
        accessible(picture)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        ASSERT_TRUE(FakeOpener::waitForOpeners());
    }
    ASSERT_EQ(desktop.urls().size(), 2);
    EXPECT_EQ(desktop.urls()[0].fileName(), QStringLiteral("queens-nl.html"));
    EXPECT_EQ(desktop.urls()[1].fileName(), QStringLiteral("index.html"));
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
        // Buttons, not table cells: a screen reader reads a table cell's whole row.
        EXPECT_EQ(cell->role(), QAccessible::Button);
        QAccessibleTableCellInterface* place = cell->tableCellInterface();
        ASSERT_NE(place, nullptr);
        EXPECT_EQ(place->rowIndex(), square.row - 1);
        EXPECT_EQ(place->columnIndex(), square.column - 1);
        EXPECT_EQ(cell->rect(), QRect(boardOnScreen + squareTopLeft(square), QSize(60, 60)));
        EXPECT_EQ(board->childAt(cell->rect().center().x(), cell->rect().center().y()), cell);
    }
}

// Any program on the accessibility bus can ask the board's table about any row and column; one
// off the board has no description and no cell. Qt's AT-SPI adaptor before 6.8 reads the extent
// and selection of the cell it is given without checking that there is one: there the answer is
// an object that is no object (not valid, no part of the board), with no extent, not selected.
TEST_F(AccessibilityTest, RowsAndColumnsOffTheBoardHaveNoCellAndNoDescription) {
    EXPECT_EQ(table()->rowDescription(0), QStringLiteral("rij 1"));
    EXPECT_EQ(table()->columnDescription(7), QStringLiteral("kolom 8"));
    for (const int offBoard :
         {-1, 8, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
        SCOPED_TRACE(offBoard);
        EXPECT_EQ(table()->rowDescription(offBoard), QString());
        EXPECT_EQ(table()->columnDescription(offBoard), QString());
        for (const auto& [row, column] : {std::pair{offBoard, 0}, std::pair{3, offBoard}}) {
            QAccessibleInterface* cell = table()->cellAt(row, column);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
            EXPECT_EQ(cell, nullptr);
#else
            ASSERT_NE(cell, nullptr);
            EXPECT_FALSE(cell->isValid());
            EXPECT_EQ(accessible("board")->indexOfChild(cell), -1);
            ASSERT_NE(cell->tableCellInterface(), nullptr);
            EXPECT_EQ(cell->tableCellInterface()->rowExtent(), 0);
            EXPECT_EQ(cell->tableCellInterface()->columnExtent(), 0);
            EXPECT_FALSE(cell->tableCellInterface()->isSelected());
#endif
        }
    }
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

// A screen reader keeps a copy of every square's name, which its "where am I" and its review
// of the window read out: every square whose name a play changed tells of it once, with its new
// name, as the board shows it at the next event pass.
TEST_F(AccessibilityTest, EverySquareAPlayChangedTellsOfItsNewName) {
    tellEverything();
    for (const bool boardFocused : {false, true}) {
        SCOPED_TRACE(boardFocused ? "board focused, cursor on (2,3)" : "board not focused");
        if (boardFocused) {
            activateWindow();
            control("board")->setFocus(Qt::TabFocusReason);
            moveCursorTo({2, 3});
            QTest::qWait(0);
        }
        std::map<int, QString> before;
        for (const Square square : allSquares())
            before[square.index()] = cell(square)->text(QAccessible::Name);
        notices.clear();
        clickSquare({7, 8});
        EXPECT_TRUE(noticesAbout("board", QAccessible::NameChanged).empty());
        tellEverything();
        std::map<int, QString> told;
        for (const Notice& notice : noticesAbout("board", QAccessible::NameChanged)) {
            EXPECT_FALSE(told.contains(notice.child)) << "told twice: " << notice.child;
            told[notice.child] = notice.name;
        }
        std::map<int, QString> changed;
        for (const Square square : allSquares())
            if (cell(square)->text(QAccessible::Name) != before[square.index()])
                changed[square.index()] = cell(square)->text(QAccessible::Name);
        EXPECT_EQ(told, changed);
        EXPECT_EQ(changed.size(), 22u); // the queen's square and the 21 it attacks, (2,3) too
        clickSquare({7, 8});
        tellEverything();
    }
}

// A screen reader is told of every change of a square whether or not the window paints: while it
// is hidden, a screen reader's press on a square, and a second one, each tell of the 22 squares
// they changed, with their new names.
TEST_F(AccessibilityTest, EveryChangeIsToldAlsoWhileTheWindowIsHidden) {
    tellEverything();
    mainWindow->hide();
    QTest::qWait(0);
    QAccessibleActionInterface* press = cell({1, 1})->actionInterface();
    for (const bool placed : {true, false}) {
        SCOPED_TRACE(placed ? "queen placed" : "queen taken off");
        notices.clear();
        press->doAction(QAccessibleActionInterface::pressAction());
        tellEverything();
        std::map<int, QString> told;
        for (const Notice& notice : noticesAbout("board", QAccessible::NameChanged))
            told[notice.child] = notice.name;
        EXPECT_EQ(told.size(), 22u);
        for (const auto& [child, name] : told)
            EXPECT_EQ(name, cellName(puzzle, Square::atIndex(child)));
        EXPECT_EQ(told[0], placed ? QStringLiteral("kolom 1, rij 1, koningin")
                                  : QStringLiteral("kolom 1, rij 1, vrij"));
    }
}

// The search runs until its first covering, which the board shows once the run is over: every
// square of a covering is occupied or attacked, so the cursor's cell has changed at least then,
// however few of the run's boards reached the screen. While the run goes on, the board tells of
// the cursor's cell alone, so that a screen reader stays free to answer keys; once it is over,
// of every square the run changed, with the name it keeps.
TEST_F(AccessibilityTest, SearchTellsOfTheFocusedCellAndOfTheOthersOnceItIsOver) {
    click("programModeButton");
    setTarget(5);
    const int cursorCell = Square{1, 2}.index();
    for (const bool boardFocused : {false, true}) {
        SCOPED_TRACE(boardFocused ? "board focused" : "\"start\" focused");
        click("clearButton");
        if (boardFocused) {
            activateWindow();
            control("board")->setFocus(Qt::TabFocusReason);
            moveCursorTo({1, 2});
        }
        tellEverything();
        notices.clear();
        std::set<int> toldDuringTheRun;
        const std::function<void()> recordPass = [&] {
            if (puzzle.searchState() != core::SearchState::Paused)
                return;
            for (const Notice& notice : notices)
                if (notice.object == control("board"))
                    toldDuringTheRun.insert(notice.child);
            atNextEventPass(recordPass);
        };
        atNextEventPass(recordPass);
        // A click without a press of the mouse leaves the focus where it is.
        control<QAbstractButton>("startButton")->click();
        awaitRunEnd();
        ASSERT_EQ(message(), words::solvedByProgram);
        tellEverything();
        EXPECT_TRUE(toldDuringTheRun.empty() ||
                    (boardFocused && toldDuringTheRun == std::set<int>{cursorCell}));
        std::set<int> told;
        for (const Notice& notice : noticesAbout("board", QAccessible::NameChanged)) {
            told.insert(notice.child);
            if (notice.child != cursorCell) {
                EXPECT_EQ(notice.name,
                          cell(Square::atIndex(notice.child))->text(QAccessible::Name));
            }
        }
        std::set<int> changed;
        for (const Square square : allSquares())
            if (!cell(square)->text(QAccessible::Name).endsWith(QStringLiteral("vrij")))
                changed.insert(square.index());
        EXPECT_EQ(told, changed);
    }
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

TEST_F(AccessibilityTest, EveryMessageShownIsAnnouncedOnceAndTheRunOnce) {
    const Square corner{1, 1};
    const Square attacked{2, 1};
    for (const auto& command : std::vector<std::function<void()>>{
             [&] { clickSquare(corner); },
             [&] { clickSquare(attacked); },
             [&] { clickSquare(attacked); },
             [this] { click("programModeButton"); },
             [this] { setTarget(4); },
             [this] { click("startButton"); },
             [this] { click("startButton"); },
         }) {
        command();
        QTest::qWait(0);
    }
    // A played square says what stands on it now, the cleared line nothing, and a refusal
    // repeated word for word is said again.
    EXPECT_EQ(announcements(), (std::vector<QString>{
                                   QStringLiteral("koningin"),
                                   QStringLiteral("reeds bezet veld"),
                                   QStringLiteral("reeds bezet veld"),
                                   QStringLiteral("klik START voor oplossing"),
                                   QStringLiteral("bezig met zoeken..."),
                                   QStringLiteral("geen oplossing"),
                                   QStringLiteral("klik eerst OPNIEUW"),
                               }));
}

TEST_F(AccessibilityTest, InterruptedRunIsAnnouncedAsSuch) {
    click("programModeButton");
    setTarget(4);
    QTest::qWait(0);
    notices.clear();
    atNextEventPass([this] { click("clearButton"); });
    click("startButton");
    QTest::qWait(0);
    EXPECT_EQ(announcements(), (std::vector<QString>{QStringLiteral("bezig met zoeken..."),
                                                     QStringLiteral("zoeken onderbroken")}));
}

TEST_F(AccessibilityTest, PlayedSquareIsAnnouncedWithWhatItMadeHappenInOneAnnouncement) {
    activateWindow();
    // Four queens of a covering by mouse, the fifth by key on the focused board.
    for (const Square square : {Square{1, 1}, Square{3, 2}, Square{5, 3}, Square{2, 4}})
        clickSquare(square);
    control("board")->setFocus(Qt::TabFocusReason);
    moveCursorTo({4, 5});
    QTest::qWait(0);
    notices.clear();
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Enter, Qt::Key_Left, Qt::Key_Space}) {
        pressKey(key);
        QTest::qWait(0);
    }
    EXPECT_EQ(announcements(),
              (std::vector<QString>{QStringLiteral("koningin, puzzel opgelost"),
                                    QStringLiteral("vrij"), QStringLiteral("reeds bezet veld")}));
    // The announcement says the played square's state; a screen reader that speaks every change
    // of the focused square's name would say it again. It is told instead that the square has
    // the focus still, after the announcement, which has it read the square's name afresh when
    // asked for it.
    const int played = Square{4, 5}.index();
    for (const Notice& notice : noticesAbout("board", QAccessible::NameChanged))
        EXPECT_NE(notice.child, played) << notice.name.toStdString();
    int announcedAt = -1;
    std::vector<int> refocusedAt;
    for (int index = 0; index < int(notices.size()); ++index) {
        if (notices[index].role == QAccessible::Notification && announcedAt < 0)
            announcedAt = index;
        if (notices[index].object == control("board") && notices[index].child == played &&
            notices[index].type == QAccessible::Focus)
            refocusedAt.push_back(index);
    }
    ASSERT_EQ(refocusedAt.size(), 2u); // the queen placed, and taken off again
    EXPECT_GT(refocusedAt[0], announcedAt);

    // A change of the cursor's square that the player did not play there is told as a change of
    // its name, as those of the other squares are.
    notices.clear();
    clickSquare({4, 5});
    QTest::qWait(0);
    std::vector<QString> cursorCellTold;
    for (const Notice& notice : notices)
        if (notice.object == control("board") && notice.child == Square{3, 5}.index())
            cursorCellTold.push_back(notice.name +
                                     (notice.type == QAccessible::Focus ? "(focus)" : ""));
    EXPECT_EQ(cursorCellTold, std::vector<QString>{QStringLiteral("kolom 3, rij 5, aangevallen")});
}

TEST_F(AccessibilityTest, CellsArePressedAsAClickOnTheirSquare) {
    QAccessibleActionInterface* action = cell({6, 7})->actionInterface();
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    action->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(cell({6, 7})->text(QAccessible::Name), QStringLiteral("kolom 6, rij 7, koningin"));
    cell({6, 8})->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(message(), QStringLiteral("reeds bezet veld"));
    action->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(cell({6, 7})->text(QAccessible::Name), QStringLiteral("kolom 6, rij 7, vrij"));

    // In program mode a click on the board does nothing, and so does a press.
    click("programModeButton");
    action->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(puzzle.cell({6, 7}), core::Cell{});
}

// An announcement is told once and stays out of the window's tree: a screen reader reviewing the
// window, or reading its status bar, finds what the message line shows now and nothing else.
TEST_F(AccessibilityTest, AnnouncementsStayOutOfTheWindowsTree) {
    for (const Square square : {Square{1, 1}, Square{2, 1}, Square{1, 1}}) {
        clickSquare(square);
        QTest::qWait(0);
    }
    ASSERT_EQ(announcements(),
              (std::vector<QString>{QStringLiteral("koningin"), QStringLiteral("reeds bezet veld"),
                                    QStringLiteral("vrij")}));
    QAccessibleInterface* line = accessible("messageLabel");
    EXPECT_EQ(line->childCount(), 0);
    EXPECT_EQ(line->text(QAccessible::Name), QString());

    std::vector<QAccessibleInterface*> pending = {
        QAccessible::queryAccessibleInterface(mainWindow.get())};
    while (!pending.empty()) {
        QAccessibleInterface* object = pending.back();
        pending.pop_back();
        EXPECT_NE(object->role(), QAccessible::Notification)
            << object->text(QAccessible::Name).toStdString();
        for (int index = 0; index < object->childCount(); ++index)
            pending.push_back(object->child(index));
    }
}

// K and V on the board say where the queens stand and which squares are free, in both modes and
// also on the covering a search shows; nothing on the screen changes.
TEST_F(AccessibilityTest, KAndVSayTheQueensAndTheFreeSquares) {
    activateWindow();
    control("board")->setFocus(Qt::TabFocusReason);
    const auto said = [this](Qt::Key key) {
        QTest::qWait(0);
        notices.clear();
        pressKey(key);
        QTest::qWait(0);
        return announcements();
    };
    using Said = std::vector<QString>;
    EXPECT_EQ(said(Qt::Key_K), Said{QStringLiteral("geen koninginnen")});
    EXPECT_EQ(said(Qt::Key_V), Said{QStringLiteral("64 vrije velden: het hele bord")});

    for (const Square square : {Square{5, 3}, Square{1, 1}, Square{3, 2}})
        clickSquare(square);
    EXPECT_EQ(
        said(Qt::Key_K),
        Said{QStringLiteral("3 koninginnen: kolom 1, rij 1; kolom 3, rij 2; kolom 5, rij 3")});
    EXPECT_EQ(
        said(Qt::Key_V),
        Said{QStringLiteral("14 vrije velden; rij 4: kolom 2, 7, 8; rij 5: kolom 2, 4, 8; "
                            "rij 6: kolom 4; rij 7: kolom 2, 4, 6; rij 8: kolom 2, 4, 6, 7")});

    clickSquare({2, 4});
    clickSquare({4, 5});
    EXPECT_EQ(said(Qt::Key_V), Said{QStringLiteral("geen vrije velden")});
    clickSquare({4, 5});
    clickSquare({2, 4});
    clickSquare({7, 4});
    EXPECT_EQ(said(Qt::Key_K), Said{QStringLiteral("4 koninginnen: kolom 1, rij 1; kolom 3, rij 2; "
                                                   "kolom 5, rij 3; kolom 7, rij 4")});
    EXPECT_EQ(said(Qt::Key_V),
              Said{QStringLiteral("8 vrije velden; rij 5: kolom 2, 4; rij 6: kolom "
                                  "4; rij 7: kolom 2, 6; rij 8: kolom 2, 4, 6")});
    clickSquare({4, 6});
    clickSquare({2, 5});
    EXPECT_EQ(said(Qt::Key_V), Said{QStringLiteral("1 vrij veld; rij 7: kolom 6")});

    click("programModeButton");
    setTarget(5);
    control<QAbstractButton>("startButton")->click();
    awaitRunEnd();
    control("board")->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(message(), words::solvedByProgram);
    const Said queens = said(Qt::Key_K);
    ASSERT_EQ(queens.size(), 1u);
    EXPECT_TRUE(queens[0].startsWith(QStringLiteral("5 koninginnen: kolom ")))
        << queens[0].toStdString();
    EXPECT_EQ(queens[0].count(QStringLiteral("kolom")), 5);
    EXPECT_EQ(said(Qt::Key_V), Said{QStringLiteral("geen vrije velden")});
}

// Keys that come in one event pass, as a quick typist's do, are answered in one announcement, so
// that none cuts another short; each answer is a sentence of its own, so that no list of columns
// runs on into the next answer's number.
TEST_F(AccessibilityTest, AnswersOfOnePassAreSaidAsSentencesOfTheirOwn) {
    activateWindow();
    for (const Square square : {Square{5, 3}, Square{1, 1}, Square{3, 2}})
        clickSquare(square);
    const QString free = QStringLiteral(
        "14 vrije velden; rij 4: kolom 2, 7, 8; rij 5: kolom 2, 4, 8; rij 6: kolom 4; rij 7: kolom "
        "2, 4, 6; rij 8: kolom 2, 4, 6, 7");
    const QString queens =
        QStringLiteral("3 koninginnen: kolom 1, rij 1; kolom 3, rij 2; kolom 5, rij 3");
    const QString queenPlacedAndQueens = QStringLiteral(
        "koningin, 4 koninginnen: kolom 1, rij 1; kolom 3, rij 2; kolom 5, rij 3; kolom 2, rij 4");
    const struct {
        const char* what;
        std::vector<Qt::Key> keys;
        QString said;
    } cases[] = {
        {"V, then K", {Qt::Key_V, Qt::Key_K}, free + ". " + queens},
        {"K, V and K", {Qt::Key_K, Qt::Key_V, Qt::Key_K}, queens + ". " + free + ". " + queens},
        {"Space on a free square, then K", {Qt::Key_Space, Qt::Key_K}, queenPlacedAndQueens},
    };
    control("board")->setFocus(Qt::TabFocusReason);
    moveCursorTo({2, 4});
    for (const auto& [what, keys, said] : cases) {
        SCOPED_TRACE(what);
        QTest::qWait(0);
        notices.clear();
        for (const Qt::Key key : keys)
            pressKey(key);
        QTest::qWait(0);
        EXPECT_EQ(announcements(), std::vector<QString>{said});
    }
}

// A command that changes nothing the window shows a screen reader says what it did, or why it
// did nothing; the message line stays as it was.
TEST_F(AccessibilityTest, CommandsThatShowNothingSayWhatTheyDid) {
    activateWindow();
    // A key pressed with the board's cursor on the given square.
    const auto keyOn = [this](core::Square square, Qt::Key key) -> std::function<void()> {
        return [this, square, key] { keySquare(square, key); };
    };
    const struct {
        const char* what;
        std::function<void()> command;
        const char* said;
        const char* message;
    } cases[] = {
        {"\"opnieuw\" clears the board", [this] { click("clearButton"); }, "bord leeggemaakt", ""},
        {"Down at the smallest number",
         [this] {
             control("targetArrows")->setFocus(Qt::TabFocusReason);
             pressKey(Qt::Key_Down);
         },
         "1 is het minimum", ""},
        {"Up at the largest number",
         [this] {
             setTarget(8);
             control("targetArrows")->setFocus(Qt::TabFocusReason);
             pressKey(Qt::Key_Up);
         },
         "8 is het maximum", ""},
        {"9 typed in the number box",
         [this] {
             setTarget(3);
             control("targetArrows")->setFocus(Qt::TabFocusReason);
             pressKey(Qt::Key_9);
         },
         "8 is het maximum", ""},
        {"0 typed in the number box",
         [this] {
             control("targetArrows")->setFocus(Qt::TabFocusReason);
             pressKey(Qt::Key_0);
         },
         "1 is het minimum", ""},
        {"the number box's own number typed",
         [this] {
             control("targetArrows")->setFocus(Qt::TabFocusReason);
             pressKey(Qt::Key_3);
         },
         "3", ""},
        {"Left on \"program\", the first mode button on the screen",
         [this] {
             control("programModeButton")->setFocus(Qt::TabFocusReason);
             pressKey(Qt::Key_Left);
         },
         "program is de eerste", ""},
        {"Down on \"speler\", the last mode button on the screen",
         [this] {
             control("playerModeButton")->setFocus(Qt::TabFocusReason);
             pressKey(Qt::Key_Down);
         },
         "speler is de laatste", ""},
        {"Left at the board's first column", keyOn({1, 3}, Qt::Key_Left), "kolom 1 is de eerste",
         ""},
        {"Up at the board's first row", keyOn({4, 1}, Qt::Key_Up), "rij 1 is de eerste", ""},
        {"Page Down at the board's last row", keyOn({4, 8}, Qt::Key_PageDown),
         "rij 8 is de laatste", ""},
        {"End at the board's last column", keyOn({8, 2}, Qt::Key_End), "kolom 8 is de laatste", ""},
        {"Ctrl+Home on the first square",
         [this] {
             control("board")->setFocus(Qt::TabFocusReason);
             moveCursorTo({1, 1});
             pressKey(Qt::Key_Home, Qt::ControlModifier);
         },
         "kolom 1, rij 1 is het eerste veld", ""},
        {"Delete on the board", keyOn({2, 2}, Qt::Key_Delete), "geen zet: spatie speelt het veld",
         ""},
        {"Escape on the board", keyOn({2, 2}, Qt::Key_Escape), "geen zet: spatie speelt het veld",
         ""},
        {"Space on the board in program mode",
         [this] {
             click("programModeButton");
             QTest::qWait(0);
             notices.clear();
             keySquare({3, 3}, Qt::Key_Space);
         },
         "geen zet: in program speelt het programma", "klik START voor oplossing"},
    };
    for (const auto& [what, command, said, shown] : cases) {
        SCOPED_TRACE(what);
        QTest::qWait(0);
        notices.clear();
        command();
        QTest::qWait(0);
        EXPECT_EQ(announcements(), std::vector<QString>{QString::fromUtf8(said)});
        EXPECT_EQ(message(), QString::fromUtf8(shown));
    }
    EXPECT_EQ(puzzle.cell({3, 3}), core::Cell{});
}

// The window's first words, which a screen reader only starts listening for once the window is
// up, are said once it is the active window.
TEST_F(AccessibilityTest, QuestionWelcomeAndModeAreSaidOnceTheWindowIsActive) {
    activateWindow();
    passTime(2499);
    QTest::qWait(0);
    EXPECT_TRUE(announcements().empty());
    passTime(1);
    QTest::qWait(0);
    EXPECT_EQ(announcements(),
              std::vector<QString>{QStringLiteral(
                  "hoeveel koninginnen zijn minimaal nodig om een schaakbord te bestrijken? "
                  "welkom bij de koninginnen puzzel, speler")});
    notices.clear();
    mainWindow->activateWindow();
    QTest::qWait(0);
    passTime(3000);
    QTest::qWait(0);
    EXPECT_TRUE(announcements().empty());
}
