// Schedule page: its caption, the filter whose change rebuilds the list, and
// how the list sorts, paints and takes clicks.
#include "main_window/window1.h"

#include "core/app.h"
#include "framework/graphics.h"
#include "logic/database_rows.h"
#include "logic/text.h"

#include <QColor>

namespace {

// The filter's team rows: the first two matches of a group name its four
// teams.
QStringList FilterTeams()
{
    const std::vector<QString>& rows = TheApp().Riga;
    QStringList teams;
    for (int g = 1; g <= 4; ++g)
        for (int row : db::GroupTeamRows(g))
            teams << rows[row];
    return teams;
}

} // namespace

void Window1::StaticText4_Open()
{
    if (InEnglish())
        StaticText4()->setText("Show:");
}

void Window1::PopupMenuFiltroCalendario_Open()
{
    // Only "IT" gets Italian rows here; any other language reads English.
    const bool italian = TheApp().InItalian();
    fw::PopupMenu* filter = PopupMenuFiltroCalendario();
    auto add = [filter, italian](const QString& it, const QString& en, const QString& tag) {
        filter->addRow(italian ? it : en);
        filter->setRowTag(filter->listCount() - 1, tag);
    };

    add("Tutti gli Incontri", "All Matches", "ALL");
    filter->addSeparator();
    add("Incontri 1° Turno", "1° Stage Matches", "STAGE-1");
    for (int g = 1; g <= 4; ++g) {
        const QString letter = fw::Chr(64 + g);
        add("- Gruppo " + letter, "- Group " + letter, "GROUP-" + fw::Str(g));
    }
    filter->addSeparator();
    add("Incontri 2° Turno", "2° Stage Matches", "STAGE-2");
    add("- Quarti di finale", "- Quater-finals", "QUATER");
    add("- Semi Finale", "- Semi-Finals", "SEMI");
    add("- Finale", "- Final", "FINAL");
    filter->addSeparator();
    for (const QString& team : FilterTeams())
        add(team, team, "TEAM");
}

void Window1::RefreshScheduleFilterTeams()
{
    fw::PopupMenu* filter = PopupMenuFiltroCalendario();
    const QStringList teams = FilterTeams();
    const int first = filter->listCount() - teams.size();
    if (first < 0)
        return;
    const int selected = filter->listIndex();
    const QString selectedTeam = selected >= first ? filter->list(selected) : QString();
    for (int i = 0; i < teams.size(); ++i)
        filter->setList(first + i, teams[i]);
    if (selected < first || fw::TextEqual(filter->list(selected), selectedTeam))
        return;
    for (int i = 0; i < teams.size(); ++i) {
        if (fw::TextEqual(teams[i], selectedTeam)) {
            filter->setListIndex(first + i);
            return;
        }
    }
}

void Window1::ListBoxCalendario_Open()
{
    fw::ListBox* list = ListBoxCalendario();
    // 1 left, 2 centred, 3 right.
    const int alignments[] = {2, 2, 3, 2, 2, 1, 1};
    for (int column = 0; column < 7; ++column)
        list->setColumnAlignment(column, alignments[column]);
    // Room for the flags beside the team names.
    list->setColumnAlignmentOffset(2, -28);
    list->setColumnAlignmentOffset(5, 30);
    list->setTextSize(11);
    list->setDefaultRowHeight(23);
    if (InEnglish()) {
        list->setHeading(1, "Date - Time");
        list->setHeading(2, "Team");
        list->setHeading(5, "Team");
        list->setHeading(6, "Location");
    }
    list->setColumnSortDirection(1, 1);
    list->setSortedColumn(1);
    list->sort();
}

void Window1::PopupMenuFiltroCalendario_Change()
{
    fw::PopupMenu* filter = PopupMenuFiltroCalendario();
    const int row = filter->listIndex();
    // No row selected lists nothing, like a separator's empty tag.
    const QString tag = row >= 0 ? filter->rowTag(row).toString() : QString();
    GeneraCalendario(filter->text(), tag);
    // By column 1 through the hidden key, unless a heading click chose otherwise.
    ListBoxCalendario()->sort();
}

bool Window1::ListBoxCalendario_CompareRows(int row1, int row2, int column, int& result)
{
    if (column != 1)
        return false;
    // The keys are year-first date and time texts: their text order is time
    // order. Equal keys answer -1 too; the list's sort keeps them in order.
    const fw::ListBox* list = ListBoxCalendario();
    result = QString::compare(list->cell(row1, 0), list->cell(row2, 0)) > 0 ? 1 : -1;
    return true;
}

bool Window1::ListBoxCalendario_CellTextPaint(fw::Graphics& g, int row, int column, int x, int y)
{
    (void)row, (void)x, (void)y;
    if (column >= 2 && column <= 5)
        g.SetBold(true);
    if (column == 3 || column == 4)
        g.SetTextSize(g.TextSize() + 2);
    return false;
}

bool Window1::ListBoxCalendario_CellBackgroundPaint(fw::Graphics& g, int row, int column)
{
    const int w = g.Width(), h = g.Height();
    g.SetForeColor(row % 2 == 0 ? QColor(255, 255, 255) : QColor(232, 235, 255));
    g.FillRect(0, 0, w, h);
    g.SetForeColor(QColor(220, 220, 220));
    g.DrawLine(w - 1, 0, w - 1, h - 1);
    g.SetForeColor(QColor(200, 200, 200));
    g.DrawLine(0, h - 1, w - 1, h - 1);

    const fw::ListBox* list = ListBoxCalendario();
    if (row < list->listCount()) {
        // Flags sit outside the team names, which the column offsets keep clear.
        if (column == 2)
            g.DrawPicture(TheApp().AssegnaBandiera(list->cell(row, 2)), w - 27, 3);
        else if (column == 5)
            g.DrawPicture(TheApp().AssegnaBandiera(list->cell(row, 5)), 1, 3);
    }
    return true;
}

bool Window1::ListBoxCalendario_CellClick(int row, int column, int x, int y)
{
    (void)row, (void)column, (void)x, (void)y;
    return true; // the list is read only: a click selects nothing
}
