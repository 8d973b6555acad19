// The schedule rebuild: all 31 matches listed with every team and score
// filled, then sorted by kick-off, as each visit of the schedule page does.
#include "core/app.h"
#include "core/dialog1.h"
#include "core/startup.h"
#include "framework/picture.h"
#include "framework/seams.h"
#include "main_window/window1.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Set by main once the splash's start has opened the main window, and read by the benchmark; main
// exits with 1 if none was found.
Window1* window = nullptr;

// Group orders seeding every quarter-final, and a score for every match.
void FillEveryMatch(App& app, Window1& main)
{
    for (int g = 1; g <= 4; ++g) {
        // For g = 1 the two writes fill rows 8 and 9, 13 and 14, up to 33 and 34, with k % 3 and
        // (k + 1) % 2, e.g. "0" and "1" for k = 0.
        for (int k = 0; k <= 5; ++k) {
            app.Riga[31 * g - 23 + 5 * k] = QString::number(k % 3);
            app.Riga[31 * g - 22 + 5 * k] = QString::number((k + 1) % 2);
        }
        // Copies four rows per group into the rows from 130 on: for g = 1, rows 6, 7, 11 and 12 go
        // into 130 to 133.
        for (int p = 0; p < 4; ++p)
            app.Riga[130 + 5 * (g - 1) + p] = app.Riga[31 * g - 25 + (p % 2) + 5 * (p / 2)];
    }
    // Seven row pairs, each given "2" in its first row and "1" in its second.
    for (int row : {150, 152, 154, 156, 159, 161, 164})
        app.Riga[row] = "2";
    for (int row : {151, 153, 155, 157, 160, 162, 165})
        app.Riga[row] = "1";
    // The flag is raised only for this read and lowered straight after it.
    app.SospendiSensibilitaTabellone = true;
    app.LeggiRisultatiTabellone();
    app.SospendiSensibilitaTabellone = false;
    app.AlberoTabelloneDaAggiornare = true;
    main.AggiornaTabellone();
}

void BM_ScheduleRebuildAllMatches(benchmark::State& state)
{
    fw::PopupMenu* filter = window->PopupMenuFiltroCalendario();
    for (auto _ : state) {
        filter->setListIndex(0); // "All Matches"
        benchmark::DoNotOptimize(window->ListBoxCalendario()->listCount());
    }
    // Checked after the timing loop: fewer than 31 rows or an empty final team marks the run as
    // failed.
    if (window->ListBoxCalendario()->listCount() != 31 || window->FinaleSquadra(1)->text().isEmpty())
        state.SkipWithError("the schedule is not the filled one");
}
BENCHMARK(BM_ScheduleRebuildAllMatches);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    qt.setQuitOnLastWindowClosed(false);
    // The temporary folder and the application are locals of main, so both outlive the benchmarks
    // and the closing of the windows.
    QTemporaryDir folder;
    fw::SetApplicationFolder(folder.path());
    fw::SetEditionLanguage("EN");
    fw::SetPictureResolver(NamedPicture);
    App app;
    app.open();
    BindMenuCommands(app);
    fw::Windows::get<Dialog1>()->Inizializzazione();
    window = fw::Windows::find<Window1>();
    if (!window)
        return 1;
    FillEveryMatch(app, *window);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fw::Windows::closeAll();
    return 0;
}
