// Per-team statistics: the team column, team numbers and the computation
// run in place.
#include "statistics/statistics.h"

#include "core/app.h"
#include "framework/window.h"
#include "main_window/window1.h"

namespace {

// The figure label of row r for each figure, in figure order.
fw::StaticText* FigureLabel(const Window1& window, int figure, int r)
{
    switch (figure) {
    case Points: return window.TestoPuntiStat(r);
    case Played: return window.TestoGiocateStat(r);
    case Won: return window.TestoVittorieStat(r);
    case Drawn: return window.TestoPareggiStat(r);
    case Lost: return window.TestoSconfitteStat(r);
    case GoalsFor: return window.TestoRetiFatteStat(r);
    case GoalsAgainst: return window.TestoRetiSubiteStat(r);
    }
    return nullptr;
}

// The rows of group g's first two matches' teams: its four teams.
std::array<int, 4> TeamRows(int g)
{
    return {31 * g - 25, 31 * g - 24, 31 * g - 20, 31 * g - 19};
}

StatisticsMatch KnockoutMatch(const fw::StaticText* home, const fw::StaticText* away, const fw::EditField* homeGoals,
                              const fw::EditField* awayGoals)
{
    return {home->text(), away->text(), homeGoals->text(), awayGoals->text()};
}

} // namespace

std::array<QString, 16> StatisticsTeamColumn(const Window1& window)
{
    std::array<QString, 16> teams;
    for (int r = 0; r < 16; ++r)
        teams[r] = window.TestoSquadraStat(r)->text();
    return teams;
}

StatisticsInput ReadStatisticsInput(const App& app, const Window1& window)
{
    StatisticsInput input;
    input.teams = StatisticsTeamColumn(window);
    for (int g = 1; g <= 4; ++g) {
        for (int k = 0; k <= 5; ++k) {
            const int first = 31 * g - 25 + 5 * k;
            input.groupMatches[6 * (g - 1) + k] = {app.Riga[first], app.Riga[first + 1], app.Riga[first + 2],
                                                   app.Riga[first + 3]};
        }
    }
    auto& knockout = input.knockoutMatches;
    for (int m = 0; m <= 3; ++m)
        knockout[m] = KnockoutMatch(window.QuartiSquadra(2 * m), window.QuartiSquadra(2 * m + 1),
                                    window.RisultatoQuarti(2 * m), window.RisultatoQuarti(2 * m + 1));
    for (int s = 0; s <= 1; ++s)
        knockout[4 + s] = KnockoutMatch(window.SemifinaleSquadra(2 * s), window.SemifinaleSquadra(2 * s + 1),
                                        window.RisultatoSemiFinali(2 * s), window.RisultatoSemiFinali(2 * s + 1));
    knockout[6] = KnockoutMatch(window.FinaleSquadra(0), window.FinaleSquadra(1), window.RisultatoFinale(0),
                                window.RisultatoFinale(1));
    return input;
}

void WriteStatisticsFigures(Window1& window, const StatisticsFigures& figures)
{
    for (int r = 0; r < 16; ++r)
        for (int f = 0; f < FigureCount; ++f)
            FigureLabel(window, f, r)->setText(figures[r][f]);
}

void App::CalcolaStatistiche(int tipo)
{
    if (Window1* window = fw::Windows::find<Window1>())
        WriteStatisticsFigures(*window, ComputeStatistics(ReadStatisticsInput(*this, *window), tipo));
}

int App::NumeroSquadra(const QString& squadra) const
{
    const Window1* window = fw::Windows::find<Window1>();
    return window ? TeamNumber(StatisticsTeamColumn(*window), squadra) : 16;
}

void App::DisegnaTabellaSquadreStat()
{
    Window1* window = fw::Windows::find<Window1>();
    if (!window)
        return;
    for (int g = 1; g <= 4; ++g) {
        const std::array<int, 4> rows = TeamRows(g);
        for (int i = 0; i < 4; ++i)
            window->TestoSquadraStat(4 * (g - 1) + i)->setText(Riga[rows[i]]);
    }
    // Exactly the sixteen flag canvases, which paint their rows' flags.
    window->refreshRect(29, 116, 25, 316);
}
