// Schedule page: caption, the filter's rows and the list's set-up.
#include "main_window/window1.h"

#include "core/app.h"
#include "framework/text.h"

void Window1::StaticText4_Open()
{
    if (InEnglish())
        StaticText4()->setText("Show:");
}

void Window1::PopupMenuFiltroCalendario_Open()
{
    // Only "IT" gets Italian rows here; any other language reads English.
    const bool italian = fw::TextEqual(TheApp().AppLanguage, "IT");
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
    // The first two matches of a group name its four teams.
    const std::vector<QString>& rows = TheApp().Riga;
    for (int g = 1; g <= 4; ++g)
        for (int row : {31 * g - 25, 31 * g - 24, 31 * g - 20, 31 * g - 19})
            add(rows[row], rows[row], "TEAM");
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
