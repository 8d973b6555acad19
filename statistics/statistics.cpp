// Per-team statistics on the main window: the team column, team numbers,
// the figure labels and the table read from the page.
#include "statistics/statistics.h"

#include "core/app.h"
#include "framework/window.h"
#include "logic/database_rows.h"
#include "main_window/window1.h"

namespace stats {

namespace {

// The figure label of row r for each figure.
fw::StaticText* FigureLabel(const Window1& window, Figure figure, int r)
{
    // Maps each figure to its label column; the caller picks the row, so row 3's points label is
    // TestoPuntiStat(3).
    switch (figure) {
    case Figure::Points: return window.TestoPuntiStat(r);
    case Figure::Played: return window.TestoGiocateStat(r);
    case Figure::Won: return window.TestoVittorieStat(r);
    case Figure::Drawn: return window.TestoPareggiStat(r);
    case Figure::Lost: return window.TestoSconfitteStat(r);
    case Figure::GoalsFor: return window.TestoRetiFatteStat(r);
    case Figure::GoalsAgainst: return window.TestoRetiSubiteStat(r);
    }
    return nullptr;
}

Match KnockoutMatch(const fw::StaticText* home, const fw::StaticText* away, const fw::EditField* homeGoals,
                    const fw::EditField* awayGoals)
{
    // The fields go home team, away team, home goals, away goals, the same order the group matches
    // are built in below.
    return {home->text(), away->text(), homeGoals->text(), awayGoals->text()};
}

} // namespace

// Row r of the array is row r of the page: groups A to D in blocks of four, as
// DisegnaTabellaSquadreStat writes them.
std::array<QString, 16> TeamColumn(const Window1& window)
{
    std::array<QString, 16> teams;
    for (int r = 0; r < 16; ++r)
        teams[r] = window.TestoSquadraStat(r)->text();
    return teams;
}

Input ReadInput(const App& app, const Window1& window)
{
    Input input;
    input.teams = TeamColumn(window);
    // Group g's six matches take slots 6(g−1) to 6(g−1)+5, so group B's fourth match (g 2, k 3)
    // lands in slot 9, and the 24 group matches fill slots 0 to 23.
    for (int g = 1; g <= 4; ++g) {
        for (int k = 0; k <= 5; ++k) {
            input.groupMatches[6 * (g - 1) + k] = {app.Riga[db::HomeTeamRow(g, k)], app.Riga[db::AwayTeamRow(g, k)],
                                                   app.Riga[db::HomeGoalsRow(g, k)], app.Riga[db::AwayGoalsRow(g, k)]};
        }
    }
    auto& knockout = input.knockoutMatches;
    // Quarter-final m pairs bracket labels 2m and 2m+1 with the score fields of the same two
    // indexes, so match 3 reads labels 6 and 7; semi-finals follow in slots 4 and 5, the final in
    // slot 6.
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

void WriteFigures(Window1& window, const Figures& figures)
{
    for (int r = 0; r < 16; ++r)
        for (Figure f : kFigures)
            FigureLabel(window, f, r)->setText(figures[r][f]);
}

Table ReadTable(const Window1& window)
{
    Cells cells;
    for (int r = 0; r < 16; ++r) {
        // Column 0 is the team, then the seven figures in the headings' order; MakeTable decides
        // which of them the table keeps.
        const fw::StaticText* labels[8] = {
            window.TestoSquadraStat(r),   window.TestoPuntiStat(r),      window.TestoGiocateStat(r),
            window.TestoVittorieStat(r),  window.TestoPareggiStat(r),    window.TestoSconfitteStat(r),
            window.TestoRetiFatteStat(r), window.TestoRetiSubiteStat(r),
        };
        for (int c = 0; c < 8; ++c)
            cells[r][c] = labels[c]->text();
    }
    // The popup's row index is cast to Type, so the enum's values must follow the popup's row
    // order.
    return MakeTable(static_cast<Type>(window.MenuTipoStat()->listIndex()), TheApp().AppLanguage, cells);
}

} // namespace stats

int App::NumeroSquadra(const QString& squadra) const
{
    const Window1* window = fw::Windows::find<Window1>();
    // Without a main window there is no team column, and 16, one past the last row index, is
    // returned.
    return window ? stats::TeamNumber(stats::TeamColumn(*window), squadra) : 16;
}

void App::DisegnaTabellaSquadreStat()
{
    Window1* window = fw::Windows::find<Window1>();
    if (!window)
        return;
    for (int g = 1; g <= 4; ++g) {
        // Group g's four database rows fill page rows 4(g−1) to 4(g−1)+3, so group C lands in rows
        // 8 to 11.
        const std::array<int, 4> rows = db::GroupTeamRows(g);
        for (int i = 0; i < 4; ++i)
            window->TestoSquadraStat(4 * (g - 1) + i)->setText(Riga[rows[i]]);
    }
    // Exactly the sixteen flag canvases, which paint their rows' flags.
    window->refreshRect(29, 116, 25, 316);
}
