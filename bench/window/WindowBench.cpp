// The window's costs on the offscreen platform: drawing one square, one search slice with its
// painting, and the whole target-4 run as the user starts it, with the gaps between the moments
// the window can handle events (its responsiveness while searching), on a screen at scale 1 and
// on one at scale 2, with the board painted once per frame of the screen as the window does, and
// painted after every slice.

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <QtCore/qtestsupport_core.h>
#include <QtWidgets/qtestsupport_widgets.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Puzzle.h"
#include "window/MainWindow.h"
#include "window/accessibility/ScreenReader.h"
#include "window/board/BoardPainting.h"
#include "window/board/BoardView.h"
#include "window/controls/UpDown.h"

// Q_INIT_RESOURCE must be used at global scope.
static void initPictures() {
    Q_INIT_RESOURCE(pictures);
}

namespace {

constexpr int target4Slices = 585;

// The main window on a puzzle of its own, shown and exposed, made once for all benchmarks that
// need it: making a window per benchmark run would measure the window system, not the program.
struct ShownWindow {
    core::Puzzle puzzle;
    window::MainWindow mainWindow{puzzle};
    std::unique_ptr<window::accessibility::ScreenReader> screenReader =
        window::accessibility::readAloud(mainWindow);
    bool exposed = false;

    ShownWindow() {
        mainWindow.show();
        exposed = QTest::qWaitForWindowExposed(&mainWindow);
    }

    template <class T> T* control(const char* name) {
        return mainWindow.findChild<T*>(QString::fromLatin1(name));
    }
};

std::unique_ptr<ShownWindow> shownWindow;

ShownWindow& theWindow() {
    if (!shownWindow)
        shownWindow = std::make_unique<ShownWindow>();
    return *shownWindow;
}

// A left press and release on the middle of the widget, sent to it as the window system would
// (the benchmark links no test library).
void click(QWidget* widget) {
    const QPointF centre = QRectF(widget->rect()).center();
    const QPointF global = widget->mapToGlobal(centre);
    QMouseEvent press(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

void BM_PaintSquare(benchmark::State& state, core::Cell cell) {
    QImage drawn(game::squareSize, game::squareSize, QImage::Format_RGB32);
    const game::Image queen = window::queenPictureFor(window::BoardScale(1));
    if (queen.isEmpty()) {
        state.SkipWithError("no queen picture in the resources");
        return;
    }
    for (auto _ : state) {
        window::paintSquare(drawn, cell, {4, 5}, queen);
        benchmark::DoNotOptimize(drawn.constBits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK_CAPTURE(BM_PaintSquare, plain, core::Cell{0, 0})->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(BM_PaintSquare, queen, core::Cell{1, 0})->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(BM_PaintSquare, fourStrokes, core::Cell{0, 15})->Unit(benchmark::kNanosecond);

// One slice of the target-4 search with the main window painting every square it changes; with
// withEventPass also the event pass that follows each slice in a run (the board's repaint).
void BM_SearchSlice(benchmark::State& state, bool withEventPass) {
    ShownWindow& shown = theWindow();
    core::Puzzle& puzzle = shown.puzzle;
    puzzle.clearBoard(4);
    for (auto _ : state) {
        if (puzzle.searchState() == core::SearchState::Exhausted) {
            state.PauseTiming();
            puzzle.clearBoard(4);
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(puzzle.searchSlice());
        if (withEventPass)
            QCoreApplication::processEvents();
    }
}
BENCHMARK_CAPTURE(BM_SearchSlice, sliceOnly, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SearchSlice, slicePlusEventPass, true)->Unit(benchmark::kMicrosecond);

void skipWithError(benchmark::State& state, const std::string& message) {
    state.SkipWithError(message.c_str());
}

double milliseconds(qint64 nanoseconds) {
    return double(nanoseconds) / 1e6;
}

// Moves the window to a screen of the given scale and waits until it is there.
bool moveToScreenOfScale(QWidget& window, qreal ratio) {
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->devicePixelRatio() != ratio)
            continue;
        window.windowHandle()->setScreen(screen);
        return QTest::qWaitFor([&] { return window.devicePixelRatioF() == ratio; });
    }
    return false;
}

// Calls back at every tick of a run, just before the window's timer event that runs it.
class TickCounter : public QObject {
public:
    explicit TickCounter(std::function<void()> tick) : tick_(std::move(tick)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Timer)
            tick_();
        return false;
    }

private:
    std::function<void()> tick_;
};

// The run from a click on "start" to "geen oplossing", on a screen of the scale the first
// argument gives. The click runs the first slice; then the window's event loop ticks the run, a
// slice at every tick with its events handled in between, and a last tick ends the run: as many
// ticks as slices. The times between the ticks are what the user waits for an answer from the
// window; the first starts at the click and so includes clearing the board. The second argument,
// paced, 0, gives the board a frame at every tick, so that it paints what each slice changed at
// once.
void BM_Target4Run(benchmark::State& state) {
    ShownWindow& shown = theWindow();
    if (!shown.exposed) {
        state.SkipWithError("the window was not exposed");
        return;
    }
    if (!moveToScreenOfScale(shown.mainWindow, qreal(state.range(0)))) {
        state.SkipWithError("no screen of that scale");
        return;
    }
    auto* upDown = shown.control<window::UpDown>("targetArrows");
    auto* upArrow = upDown->findChild<QAbstractButton*>(QStringLiteral("up"));
    auto* goButton = shown.control<QAbstractButton>("startButton");
    auto* clearButton = shown.control<QAbstractButton>("clearButton");
    auto* message = shown.control<QLabel>("messageLabel");
    auto* board = shown.control<window::BoardView>("board");
    const bool paced = state.range(1) != 0;
    while (upDown->position() < 4)
        click(upArrow);
    click(shown.control<QAbstractButton>("programModeButton"));

    std::vector<double> gaps;
    int slices = 0;
    QElapsedTimer clock;
    qint64 previousTick = 0;
    TickCounter ticks([&] {
        const qint64 now = clock.nsecsElapsed();
        gaps.push_back(milliseconds(now - previousTick));
        previousTick = now;
        ++slices;
        if (!paced)
            emit board->frameDue();
    });

    for (auto _ : state) {
        state.PauseTiming();
        click(clearButton);
        slices = 0;
        clock.start();
        previousTick = 0;
        shown.mainWindow.installEventFilter(&ticks);
        state.ResumeTiming();

        click(goButton);
        // The run goes on in the event loop, as in the program.
        QEventLoop untilSettled;
        QObject::connect(board, &window::BoardView::settled, &untilSettled, &QEventLoop::quit);
        if (shown.mainWindow.searching())
            untilSettled.exec();

        state.PauseTiming();
        shown.mainWindow.removeEventFilter(&ticks);
        if (message->text() != QStringLiteral("geen oplossing")) {
            skipWithError(state, "the run ended with \"" + message->text().toStdString() + '"');
            return;
        }
        if (slices != target4Slices) {
            skipWithError(state, "counted " + std::to_string(slices) + " slices");
            return;
        }
        state.ResumeTiming();
    }

    std::sort(gaps.begin(), gaps.end());
    state.counters["slices"] = slices;
    state.counters["worst_slice_ms"] = gaps.back();
    state.counters["median_slice_ms"] = gaps[gaps.size() / 2];
}
BENCHMARK(BM_Target4Run)
    ->ArgNames({"scale", "paced"})
    ->ArgsProduct({{1, 2}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

} // namespace

int main(int argc, char** argv) {
    // Two screens, at scale 1 and at scale 2.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" QUEENS_TWO_SCREENS);
    QApplication application(argc, argv);
    initPictures();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    shownWindow.reset();
    benchmark::Shutdown();
    return 0;
}
