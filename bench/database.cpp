// Reading and saving the results database, against a floor of the same
// lines read with QTextStream and written whole through QSaveFile.
#include "support.h"

#include "framework/textfile.h"

#include <QFile>
#include <QSaveFile>
#include <QTextStream>

namespace {

const QString kFloorFile = "floor.tdb";

QStringList FloorRead(const QString& path)
{
    QStringList lines;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream in(&file);
        while (!in.atEnd())
            lines << in.readLine();
    }
    return lines;
}

void FloorWrite(const QString& path, const QStringList& lines)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    QTextStream out(&file);
    for (const QString& line : lines)
        out << line << '\n';
    out.flush();
    file.commit();
}

void BM_ReadDatabase(benchmark::State& state)
{
    bench::StartedApp started;
    App& app = started.app();
    const QString path = fw::ApplicationFile(app.NomeDB);
    bench::Rounds(state).run([&] { return bench::TimeUs([&] { app.LeggiDatabase(); }); },
                             [&] { return bench::TimeUs([&] { benchmark::DoNotOptimize(FloorRead(path)); }); });
}
BENCHMARK(BM_ReadDatabase)->UseManualTime()->Unit(benchmark::kMicrosecond)->Apply(bench::ForSeconds<1>);

// The save command with the main window open: settings row, the shown
// group's scores and the bracket's gathered, the file written.
void BM_SaveDatabase(benchmark::State& state)
{
    bench::StartedApp started;
    App& app = started.app();
    started.openMainWindow();
    const QStringList lines = FloorRead(fw::ApplicationFile(app.NomeDB));
    const QString floorPath = fw::ApplicationFile(kFloorFile);
    bench::Rounds(state).run([&] { return bench::TimeUs([&] { app.ComandoSalva(); }); },
                             [&] { return bench::TimeUs([&] { FloorWrite(floorPath, lines); }); });
}
BENCHMARK(BM_SaveDatabase)->UseManualTime()->Unit(benchmark::kMicrosecond)->Apply(bench::ForSeconds<1>);

} // namespace

BRISKO_BENCHMARK_MAIN()
