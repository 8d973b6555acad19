// The bracket's stored data: the quarter-final labels seeded from the group
// orders, and the fourteen knockout scores moved between rows and fields.
#include "core/app.h"
#include "logic/database_rows.h"

#include "logic/scores.h"
#include "main_window/window1.h"

#include <QScopedValueRollback>
#include <optional>

namespace {

// The fourteen score fields in index order, each with its first row.
struct ScoreRange {
    fw::EditField* (Window1::*field)(int) const;
    int count;
    int firstRow;
};
constexpr ScoreRange kScoreRanges[] = {
    {&Window1::RisultatoQuarti, 8, db::QuarterFinalGoalsRow(0, 0)},
    {&Window1::RisultatoSemiFinali, 4, db::SemiFinalGoalsRow(0, 0)},
    {&Window1::RisultatoFinale, 2, db::FinalGoalsRow(0)},
};

} // namespace

void Window1::AggiornaTabellone()
{
    App& app = TheApp();
    // QuartiSquadra 0 to 7 from the group orders: 1A, 2B, 1B, 2A, 1C, 2D, 1D, 2C.
    for (int i = 0; i < 8; ++i)
        QuartiSquadra(i)->setText(app.RigaAt(db::QuarterFinalSeedRow(i / 2, i % 2)));
    refreshRect(41, 74, 25, 400);

    // The first score of each quarter-final decides its match and re-fires
    // the later rounds; suspended, it only marks the bracket data changed.
    std::optional<QScopedValueRollback<bool>> suspended;
    if (!app.AlberoTabelloneDaAggiornare)
        suspended.emplace(app.SospendiSensibilitaTabellone, true);
    for (int i : {0, 2, 4, 6})
        RisultatoQuarti(i)->setText(RisultatoQuarti(i)->text());
}

void App::LeggiRisultatiTabellone()
{
    Window1* window = fw::Windows::find<Window1>();
    if (!window)
        return;
    for (const ScoreRange& range : kScoreRanges)
        for (int i = 0; i < range.count; ++i)
            (window->*range.field)(i)->setText(RigaAt(range.firstRow + i));
}

void App::AggiornaRisultatiTabellone()
{
    const Window1* window = fw::Windows::find<Window1>();
    if (!window)
        return;
    for (const ScoreRange& range : kScoreRanges)
        for (int i = 0; i < range.count; ++i)
            SetRigaAt(range.firstRow + i, scores::Normalised((window->*range.field)(i)->text()));
}
