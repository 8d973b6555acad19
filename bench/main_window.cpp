// The main window against the floor of plain Qt widgets (floor_window.h):
// building it with its open handlers up to its first paint, switching to
// each page, and the peak memory of a process that opens it.
//
// Peak memory is measured in separate processes: run with --peak=program or
// --peak=floor, the binary opens that window once, paints it and prints its
// maximum resident set in KiB; BM_PeakMemory starts both in turn.
#include "floor_window.h"
#include "support.h"

#include <QFile>
#include <QProcess>
#include <QTabWidget>
#include <cstdio>
#include <cstring>
#include <sys/resource.h>

namespace {

// ---------------------------------------------------------------- building

double ProgramBuildRound(bench::StartedApp& started, bench::Painter& painter, bool paint)
{
    Dialog1& splash = bench::StartedApp::openSplash();
    const double us = bench::TimeUs([&] {
        bench::StartedApp::openMainWindow(splash);
        if (paint)
            painter.paintPending();
    });
    if (!paint) // nothing left over for the next round
        painter.paintPending();
    started.restart();
    return us;
}

double FloorBuildRound(bench::Painter& painter, bool paint, bench::FloorKinds kinds)
{
    std::unique_ptr<bench::FloorWindow> floor;
    const double us = bench::TimeUs([&] {
        floor = std::make_unique<bench::FloorWindow>(kinds);
        if (paint)
            painter.paintPending();
    });
    if (!paint)
        painter.paintPending();
    floor.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return us;
}

// The program's rounds against the floor's, with or without the paint.
void Build(benchmark::State& state, bool paint, bench::FloorKinds kinds)
{
    bench::StartedApp started;
    bench::Painter painter;
    bench::Rounds(state).run([&] { return ProgramBuildRound(started, painter, paint); },
                             [&] { return FloorBuildRound(painter, paint, kinds); });
}

// Build, open handlers, show, first paint.
void BM_BuildToFirstPaint(benchmark::State& state)
{
    Build(state, true, bench::FloorKinds::Plain);
}
BENCHMARK(BM_BuildToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Apply(bench::ForSeconds<3>);

// Against the floor of the Qt widgets the framework uses, and a menu bar:
// the framework's own work, the handlers and the program's drawing.
void BM_BuildToFirstPaintSameWidgets(benchmark::State& state)
{
    Build(state, true, bench::FloorKinds::SameAsProgram);
}
BENCHMARK(BM_BuildToFirstPaintSameWidgets)->UseManualTime()->Unit(benchmark::kMillisecond)->Apply(bench::ForSeconds<3>);

// The first without the paint.
void BM_BuildAndShow(benchmark::State& state)
{
    Build(state, false, bench::FloorKinds::Plain);
}
BENCHMARK(BM_BuildAndShow)->UseManualTime()->Unit(benchmark::kMillisecond)->Apply(bench::ForSeconds<3>);

// ---------------------------------------------------------------- page switch

// Every flag a page switch works from, raised: each page brings everything
// up to date, as on its first visit after changes on every page.
void RaiseEveryChangeFlag(App& app)
{
    app.PrimoClickSulTabellone = true;
    app.PrimoClickSulleStatistiche = true;
    app.TabelloneDaAggiornare = true;
    app.AlberoTabelloneDaAggiornare = true;
    app.StatisticheDaAggiornare = true;
    app.DatiGruppoModificati = true;
    app.DatiTabelloneModificati = true;
}

// Delivers events until the statistics requested have been applied.
void WaitForStatistics(const Window1& window)
{
    QElapsedTimer waited;
    waited.start();
    while (window.StatisticsPending() > 0 && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

// A switch to `page` from the page before it, timed up to its paint
// (program_us; chain_us up to the end of the switch's handlers). The
// framework's share: the tab panel's own work, with the window's change handler
// unbound. The full switch: the handler too, with every change flag raised,
// up to the paint of the statistics figures.
void PageSwitch(benchmark::State& state, bool fullWork, bench::FloorKinds kinds = bench::FloorKinds::Plain)
{
    const int page = int(state.range(0));
    const int from = (page + 3) % 4;
    bench::StartedApp started;
    bench::Painter painter;
    Window1& window = started.openMainWindow();
    painter.paintPending();
    fw::TabPanel* tabs = window.TabPanel1();
    std::function<void()> handler = tabs->onChange;
    if (!fullWork)
        tabs->onChange = nullptr;

    bench::FloorWindow floor(kinds);
    painter.paintPending();

    std::vector<double> chains;
    bench::Rounds(state).run(
        [&] {
            tabs->setValue(from);
            painter.paintPending();
            WaitForStatistics(window);
            if (fullWork)
                RaiseEveryChangeFlag(started.app());
            return bench::TimeUs([&] {
                chains.push_back(bench::TimeUs([&] { tabs->setValue(page); }));
                painter.paintPending();
                if (fullWork && window.StatisticsPending() > 0) {
                    WaitForStatistics(window);
                    painter.paintPending();
                }
            });
        },
        [&] {
            floor.tabs()->setCurrentIndex(from);
            painter.paintPending();
            return bench::TimeUs([&] {
                floor.tabs()->setCurrentIndex(page);
                painter.paintPending();
            });
        });
    tabs->onChange = handler;
    state.counters["chain_us"] = bench::Median(chains);
}

void BM_PageSwitchFramework(benchmark::State& state)
{
    PageSwitch(state, false);
}
BENCHMARK(BM_PageSwitchFramework)
    ->DenseRange(0, 3)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Apply(bench::ForSeconds<1>);

// The framework's share against the floor of the same Qt widgets.
void BM_PageSwitchFrameworkSameWidgets(benchmark::State& state)
{
    PageSwitch(state, false, bench::FloorKinds::SameAsProgram);
}
BENCHMARK(BM_PageSwitchFrameworkSameWidgets)
    ->DenseRange(0, 3)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Apply(bench::ForSeconds<1>);

void BM_PageSwitchFullWork(benchmark::State& state)
{
    PageSwitch(state, true);
}
BENCHMARK(BM_PageSwitchFullWork)
    ->DenseRange(0, 3)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Apply(bench::ForSeconds<1>);

// The first switch to a page after the window opened and settled, with its
// handler. Floor: the floor window's first switch to the page, whose widgets
// show for the first time.
void BM_FirstPageVisit(benchmark::State& state)
{
    const int page = int(state.range(0));
    bench::StartedApp started;
    bench::Painter painter;
    std::vector<double> chains;
    bench::Rounds(state).run(
        [&] {
            Window1& window = bench::StartedApp::openMainWindow();
            painter.paintPending();
            bench::MakePutOffWidgets(window);
            const double us = bench::TimeUs([&] {
                chains.push_back(bench::TimeUs([&] { window.TabPanel1()->setValue(page); }));
                painter.paintPending();
            });
            WaitForStatistics(window);
            started.restart();
            return us;
        },
        [&] {
            auto floor = std::make_unique<bench::FloorWindow>();
            painter.paintPending();
            const double us = bench::TimeUs([&] {
                floor->tabs()->setCurrentIndex(page);
                painter.paintPending();
            });
            floor.reset();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return us;
        });
    state.counters["chain_us"] = bench::Median(chains);
}
BENCHMARK(BM_FirstPageVisit)
    ->DenseRange(1, 3)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Apply(bench::ForSeconds<1>);

// ---------------------------------------------------------------- peak memory

// The process's own high-water mark. getrusage's maximum is no good in a
// child: Linux carries the parent's over the fork and the exec.
long MaxResidentKiB()
{
    QFile status("/proc/self/status");
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').front().toLong();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The --peak mode: opens one window, paints it, prints the peak.
int ReportPeak(const char* which)
{
    bench::Painter painter;
    if (std::strcmp(which, "program") == 0) {
        bench::StartedApp started;
        Window1& window = started.openMainWindow();
        painter.paintPending();
        // Every widget made, as a user who stays a moment finds them.
        bench::MakePutOffWidgets(window);
        std::printf("%ld\n", MaxResidentKiB());
        return 0;
    }
    if (std::strcmp(which, "floor") == 0) {
        bench::FloorWindow floor;
        painter.paintPending();
        std::printf("%ld\n", MaxResidentKiB());
        return 0;
    }
    std::fprintf(stderr, "--peak takes program or floor\n");
    return 2;
}

double PeakOf(const char* which)
{
    QProcess process;
    process.start(QCoreApplication::applicationFilePath(), {QString("--peak=%1").arg(which)});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        std::fprintf(stderr, "the --peak=%s process failed\n", which);
        return 0;
    }
    return process.readAllStandardOutput().trimmed().toDouble();
}

// Reports KiB; the benchmark's time means nothing here.
void BM_PeakMemory(benchmark::State& state)
{
    bench::Rounds(state, "kib").run([] { return PeakOf("program"); }, [] { return PeakOf("floor"); });
}
BENCHMARK(BM_PeakMemory)->Iterations(bench::CheckOnly() ? 2 : 7)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    bench::UseOffscreenPlatform();
    const char* peak = nullptr;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--peak=", 7) == 0)
            peak = argv[i] + 7;
    QApplication qt(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    bench::UseProgramFont();
    if (peak)
        return ReportPeak(peak);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
