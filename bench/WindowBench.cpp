// The window's costs on the offscreen platform: drawing one square, one search slice with its
// painting, and the whole target-4 run as the user starts it, with the gaps between the moments
// the window can handle events (its responsiveness while searching).

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QtWidgets/qtestsupport_widgets.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

#include "BoardPainting.h"
#include "Puzzle.h"
#include "Unit1.h"
#include "UpDown.h"

// Q_INIT_RESOURCE must be used at global scope.
static void initPictures() {
    Q_INIT_RESOURCE(pictures);
}

namespace {

constexpr int target4Slices = 585;

// The main window on a puzzle of its own, shown and exposed, made once for all benchmarks that
// need it: making a window per benchmark run would measure the window system, not the program.
struct ShownForm {
    queens::Puzzle puzzle;
    TForm1 form{puzzle};
    bool exposed = false;

    ShownForm() {
        form.show();
        exposed = QTest::qWaitForWindowExposed(&form);
    }

    template <class T> T* control(const char* name) {
        return form.findChild<T*>(QString::fromLatin1(name));
    }
};

std::unique_ptr<ShownForm> shownForm;

ShownForm& theForm() {
    if (!shownForm)
        shownForm = std::make_unique<ShownForm>();
    return *shownForm;
}

// A left press and release on the middle of the widget, sent to it as the window system would
// (the benchmark links no test library). The handlers run inside, so clicking "start" returns
// only when the run has ended.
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

QImage queenPicture() {
    QImage picture(QStringLiteral(":/pictures/queen.png"));
    queens::PrepareQueenPicture(picture);
    return picture;
}

void BM_PaintCell(benchmark::State& state, queens::Cell cell) {
    QImage board(queens::boardPixels, queens::boardPixels, QImage::Format_RGB32);
    const QImage queen = queenPicture();
    if (queen.isNull()) {
        state.SkipWithError("no queen picture in the resources");
        return;
    }
    for (auto _ : state) {
        queens::PaintCell(board, cell, 4, 5, queen);
        benchmark::DoNotOptimize(board.constBits());
        benchmark::ClobberMemory();
    }
}
BENCHMARK_CAPTURE(BM_PaintCell, plain, queens::Cell{0, 0})->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(BM_PaintCell, queen, queens::Cell{1, 0})->Unit(benchmark::kNanosecond);
BENCHMARK_CAPTURE(BM_PaintCell, fourStrokes, queens::Cell{0, 15})->Unit(benchmark::kNanosecond);

// One slice of the target-4 search with the form painting every square it changes; with
// withEventPass also the event pass that follows each slice in a run (the board's repaint).
void BM_SearchSlice(benchmark::State& state, bool withEventPass) {
    ShownForm& shown = theForm();
    queens::Puzzle& puzzle = shown.puzzle;
    puzzle.ClearBoard(4);
    for (auto _ : state) {
        if (puzzle.searchState() == queens::SearchState::Exhausted) {
            state.PauseTiming();
            puzzle.ClearBoard(4);
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(puzzle.SearchSlice());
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

// The run from a click on "start" to "geen oplossing". The run lets the window handle its
// events once after every slice; a zero-interval timer fires once in each of those passes, so
// its firings count the slices and the times between them are what the user waits for an
// answer from the window. The first gap starts at the click and so includes clearing the board.
void BM_Target4Run(benchmark::State& state) {
    ShownForm& shown = theForm();
    if (!shown.exposed) {
        state.SkipWithError("the window was not exposed");
        return;
    }
    auto* upDown = shown.control<UpDown>("UpDown1");
    auto* upArrow = upDown->findChild<QAbstractButton*>(QStringLiteral("up"));
    auto* goButton = shown.control<QAbstractButton>("GoBtn");
    auto* clearButton = shown.control<QAbstractButton>("clearBtn");
    auto* message = shown.control<QLabel>("msglabel");
    while (upDown->position() < 4)
        click(upArrow);
    click(shown.control<QAbstractButton>("solveBtn"));

    std::vector<double> gaps;
    int slices = 0;
    QElapsedTimer clock;
    qint64 previousPass = 0;
    QTimer passTimer;
    QObject::connect(&passTimer, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        gaps.push_back(milliseconds(now - previousPass));
        previousPass = now;
        ++slices;
    });

    for (auto _ : state) {
        state.PauseTiming();
        click(clearButton);
        slices = 0;
        clock.start();
        previousPass = 0;
        passTimer.start(0);
        state.ResumeTiming();

        click(goButton);

        state.PauseTiming();
        passTimer.stop();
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
BENCHMARK(BM_Target4Run)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    initPictures();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    shownForm.reset();
    benchmark::Shutdown();
    return 0;
}
