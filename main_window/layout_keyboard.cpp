// Keyboard access to the main window: the order in which Tab visits the
// controls of each page, and the names assistive technology reads for them
// and for the schedule list's columns.
// Each page reads as the eye does: the groups page from its left column of
// group buttons to the match box, the group order below, then the time-zone
// strip and the donate button; the bracket round by round, left to right.
#include "main_window/layout.h"

#include <iterator>

// clang-format off
namespace mainwindow {
namespace {

using Stop = KeyboardStop;

constexpr Stop kGroupsPage[] = {
    {.name = "TastoGruppo", .index = 0, .english = "Group A", .italian = "Gruppo A"},
    {.name = "TastoGruppo", .index = 1, .english = "Group B", .italian = "Gruppo B"},
    {.name = "TastoGruppo", .index = 2, .english = "Group C", .italian = "Gruppo C"},
    {.name = "TastoGruppo", .index = 3, .english = "Group D", .italian = "Gruppo D"},
    // Match k: home goals beside label 3k + 1, away goals beside 3k + 2.
    {.name = "Risultato", .index = 0, .english = "{team} goals, match 1", .italian = "Gol {team}, incontro 1",
     .team = "Testo", .teamIndex = 1},
    {.name = "Risultato", .index = 1, .english = "{team} goals, match 1", .italian = "Gol {team}, incontro 1",
     .team = "Testo", .teamIndex = 2},
    {.name = "Risultato", .index = 2, .english = "{team} goals, match 2", .italian = "Gol {team}, incontro 2",
     .team = "Testo", .teamIndex = 4},
    {.name = "Risultato", .index = 3, .english = "{team} goals, match 2", .italian = "Gol {team}, incontro 2",
     .team = "Testo", .teamIndex = 5},
    {.name = "Risultato", .index = 4, .english = "{team} goals, match 3", .italian = "Gol {team}, incontro 3",
     .team = "Testo", .teamIndex = 7},
    {.name = "Risultato", .index = 5, .english = "{team} goals, match 3", .italian = "Gol {team}, incontro 3",
     .team = "Testo", .teamIndex = 8},
    {.name = "Risultato", .index = 6, .english = "{team} goals, match 4", .italian = "Gol {team}, incontro 4",
     .team = "Testo", .teamIndex = 10},
    {.name = "Risultato", .index = 7, .english = "{team} goals, match 4", .italian = "Gol {team}, incontro 4",
     .team = "Testo", .teamIndex = 11},
    {.name = "Risultato", .index = 8, .english = "{team} goals, match 5", .italian = "Gol {team}, incontro 5",
     .team = "Testo", .teamIndex = 13},
    {.name = "Risultato", .index = 9, .english = "{team} goals, match 5", .italian = "Gol {team}, incontro 5",
     .team = "Testo", .teamIndex = 14},
    {.name = "Risultato", .index = 10, .english = "{team} goals, match 6", .italian = "Gol {team}, incontro 6",
     .team = "Testo", .teamIndex = 16},
    {.name = "Risultato", .index = 11, .english = "{team} goals, match 6", .italian = "Gol {team}, incontro 6",
     .team = "Testo", .teamIndex = 17},
    // The group order, place by place: the left pair, then the right one,
    // each place in words a reader says as a place.
    {.name = "MenuClassifica", .index = 0, .english = "1st place, group {group}",
     .italian = "primo classificato, gruppo {group}"},
    {.name = "MenuClassifica", .index = 1, .english = "2nd place, group {group}",
     .italian = "secondo classificato, gruppo {group}"},
    {.name = "MenuClassifica", .index = 2, .english = "3rd place, group {group}",
     .italian = "terzo classificato, gruppo {group}"},
    {.name = "MenuClassifica", .index = 3, .english = "4th place, group {group}",
     .italian = "quarto classificato, gruppo {group}"},
    // The field is named by its caption; the button's "..." names nothing.
    {.name = "CampoDiffFuso", .index = 0},
    {.name = "tastoImpostaFuso", .index = 0, .english = "Set Timezone...", .italian = "Imposta Fuso Orario..."},
    {.name = "BevelButton1"},
};

// Quarter-final q holds rows 2q and 2q + 1; so do the semi-finals.
constexpr Stop kBracketPage[] = {
    {.name = "RisultatoQuarti", .index = 0, .english = "Quarter-final 1, {team} goals",
     .italian = "Quarto di finale 1, gol {team}", .team = "QuartiSquadra", .teamIndex = 0},
    {.name = "RisultatoQuarti", .index = 1, .english = "Quarter-final 1, {team} goals",
     .italian = "Quarto di finale 1, gol {team}", .team = "QuartiSquadra", .teamIndex = 1},
    {.name = "RisultatoQuarti", .index = 2, .english = "Quarter-final 2, {team} goals",
     .italian = "Quarto di finale 2, gol {team}", .team = "QuartiSquadra", .teamIndex = 2},
    {.name = "RisultatoQuarti", .index = 3, .english = "Quarter-final 2, {team} goals",
     .italian = "Quarto di finale 2, gol {team}", .team = "QuartiSquadra", .teamIndex = 3},
    {.name = "RisultatoQuarti", .index = 4, .english = "Quarter-final 3, {team} goals",
     .italian = "Quarto di finale 3, gol {team}", .team = "QuartiSquadra", .teamIndex = 4},
    {.name = "RisultatoQuarti", .index = 5, .english = "Quarter-final 3, {team} goals",
     .italian = "Quarto di finale 3, gol {team}", .team = "QuartiSquadra", .teamIndex = 5},
    {.name = "RisultatoQuarti", .index = 6, .english = "Quarter-final 4, {team} goals",
     .italian = "Quarto di finale 4, gol {team}", .team = "QuartiSquadra", .teamIndex = 6},
    {.name = "RisultatoQuarti", .index = 7, .english = "Quarter-final 4, {team} goals",
     .italian = "Quarto di finale 4, gol {team}", .team = "QuartiSquadra", .teamIndex = 7},
    {.name = "RisultatoSemiFinali", .index = 0, .english = "Semi-final 1, {team} goals",
     .italian = "Semifinale 1, gol {team}", .team = "SemifinaleSquadra", .teamIndex = 0},
    {.name = "RisultatoSemiFinali", .index = 1, .english = "Semi-final 1, {team} goals",
     .italian = "Semifinale 1, gol {team}", .team = "SemifinaleSquadra", .teamIndex = 1},
    {.name = "RisultatoSemiFinali", .index = 2, .english = "Semi-final 2, {team} goals",
     .italian = "Semifinale 2, gol {team}", .team = "SemifinaleSquadra", .teamIndex = 2},
    {.name = "RisultatoSemiFinali", .index = 3, .english = "Semi-final 2, {team} goals",
     .italian = "Semifinale 2, gol {team}", .team = "SemifinaleSquadra", .teamIndex = 3},
    {.name = "RisultatoFinale", .index = 0, .english = "Final, {team} goals", .italian = "Finale, gol {team}",
     .team = "FinaleSquadra", .teamIndex = 0},
    {.name = "RisultatoFinale", .index = 1, .english = "Final, {team} goals", .italian = "Finale, gol {team}",
     .team = "FinaleSquadra", .teamIndex = 1},
    {.name = "CampoDiffFuso", .index = 1},
    {.name = "tastoImpostaFuso", .index = 1, .english = "Set Timezone...", .italian = "Imposta Fuso Orario..."},
};

constexpr Stop kStatisticsPage[] = {
    {.name = "MenuTipoStat", .english = "Statistics type", .italian = "Tipo di statistiche"},
    // The table read by the keyboard, cell by cell.
    {.name = "TabellaStatistiche", .english = "Statistics table", .italian = "Tabella delle statistiche"},
    {.name = "TastoEsportaTXT"},
    {.name = "TastoEsportaHTML"},
};

constexpr Stop kSchedulePage[] = {
    {.name = "PopupMenuFiltroCalendario", .english = "Schedule filter", .italian = "Filtro del calendario"},
    {.name = "ListBoxCalendario", .english = "Schedule", .italian = "Calendario"},
};

// What the schedule list's headings say too little of: the teams and the
// goals of either side.
constexpr ColumnName kScheduleColumns[] = {
    {2, "Home team", "Squadra di casa"},
    {3, "Home goals", "Gol squadra di casa"},
    {4, "Away goals", "Gol squadra ospite"},
    {5, "Away team", "Squadra ospite"},
};

} // namespace

std::span<const ColumnName> ScheduleColumnNames()
{
    return kScheduleColumns;
}

const std::vector<KeyboardStop>& Window1KeyboardStops()
{
    static const std::vector<KeyboardStop> stops = [] {
        std::vector<KeyboardStop> all;
        all.insert(all.end(), std::begin(kGroupsPage), std::end(kGroupsPage));
        all.insert(all.end(), std::begin(kBracketPage), std::end(kBracketPage));
        all.insert(all.end(), std::begin(kStatisticsPage), std::end(kStatisticsPage));
        all.insert(all.end(), std::begin(kSchedulePage), std::end(kSchedulePage));
        return all;
    }();
    return stops;
}

} // namespace mainwindow
// clang-format on
