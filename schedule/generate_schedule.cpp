// Builds the schedule list from the rows and the bracket page. The list is
// only ever written here; the filter's change handler sorts it afterwards.
#include "core/app.h"
#include "logic/database_rows.h"
#include "logic/schedule_list.h"
#include "main_window/window1.h"

#include <vector>

namespace {

using schedule::Match;
using schedule::Round;

// The 31 matches in the list's fixed order: groups A to D with their six
// matches each, the quarter-finals, the semi-finals, the final.
std::vector<Match> AllMatches(const App& app, const Window1& window)
{
    std::vector<Match> matches;
    matches.reserve(31);
    for (int g = 1; g <= 4; ++g)
        for (int i = 0; i <= 5; ++i) {
            matches.push_back({Round::Group, g, app.RigaAt(db::MatchInfoRow(g, i)), app.RigaAt(db::HomeTeamRow(g, i)),
                               app.RigaAt(db::AwayTeamRow(g, i)), app.RigaAt(db::HomeGoalsRow(g, i)),
                               app.RigaAt(db::AwayGoalsRow(g, i))});
        }
    auto knockout = [&](Round round, int date, fw::StaticText* home, fw::StaticText* away, fw::EditField* homeGoals,
                        fw::EditField* awayGoals) {
        matches.push_back({round, 0, window.TestoDatatabelloneMemoria[date], home->text(), away->text(),
                           homeGoals->text(), awayGoals->text()});
    };
    for (int m = 0; m <= 3; ++m)
        knockout(Round::QuarterFinal, m, window.QuartiSquadra(2 * m), window.QuartiSquadra(2 * m + 1),
                 window.RisultatoQuarti(2 * m), window.RisultatoQuarti(2 * m + 1));
    for (int s = 0; s <= 1; ++s)
        knockout(Round::SemiFinal, 4 + s, window.SemifinaleSquadra(2 * s), window.SemifinaleSquadra(2 * s + 1),
                 window.RisultatoSemiFinali(2 * s), window.RisultatoSemiFinali(2 * s + 1));
    knockout(Round::Final, 6, window.FinaleSquadra(0), window.FinaleSquadra(1), window.RisultatoFinale(0),
             window.RisultatoFinale(1));
    return matches;
}

} // namespace

void Window1::GeneraCalendario(const QString& caption, const QString& tag)
{
    const App& app = TheApp();
    fw::ListBox* list = ListBoxCalendario();
    list->deleteAllRows();
    for (const Match& match : AllMatches(app, *this))
        if (schedule::Selects(match, caption, tag))
            list->addRow(schedule::Cells(match, app.TimeZoneSecondsDiff));
}
