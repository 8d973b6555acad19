/*
 * Turns the statistics page's labels into an export table and then into text lines.
 * ReadStatisticsTable copies sixteen rows of eight labels, MakeStatisticsTable keeps the columns
 * and rows the statistics type allows and adds an Italian or English header, and TabSeparatedLines
 * joins header and rows with tabs. StageLabel and ProposedFileName build the suggested file name.
 */
#include "statistics/table.h"

#include "core/app.h"
#include "framework/text.h"
#include "main_window/window1.h"

namespace {

struct Column {
    const char* italian;
    const char* english;
    bool firstStageOnly;
};
constexpr Column kColumns[8] = {
    {"Squadra", "Team", false},
    {"Punti gruppo", "Group Points", true},
    {"Numero Incontri", "Matches", false},
    {"Vittorie", "Wins", false},
    {"Pareggi", "Draws", false},
    {"Sconfitte", "Losses", false},
    {"Reti Segnate", "Goals For", false},
    {"Reti Subite", "Goals Against", false},
};
constexpr int kPlayedColumn = 2;

bool Shown(const Column& column, int tipo)
{
    return !column.firstStageOnly || tipo == 0;
}

} // namespace

StatisticsTable MakeStatisticsTable(int tipo, const QString& language, const StatisticsCells& cells)
{
    StatisticsTable table;
    table.tipo = tipo;
    // A language other than IT or EN gets no header line, though its rows are still kept.
    const bool italian = fw::TextEqual(language, "IT");
    const bool english = fw::TextEqual(language, "EN");
    if (italian || english) {
        for (const Column& column : kColumns)
            if (Shown(column, tipo))
                table.header << QString::fromUtf8(italian ? column.italian : column.english);
    }
    for (const auto& row : cells) {
        // For type 1 a team whose matches cell is empty is dropped, so the table may hold fewer
        // than sixteen rows.
        if (tipo == 1 && row[kPlayedColumn].isEmpty())
            continue; // no knockout match counted for this team
        QStringList kept;
        // Cells pass the same Shown test as the header, so each row stays aligned with it: type 1
        // drops column 1, leaving seven cells.
        for (int c = 0; c < 8; ++c)
            if (Shown(kColumns[c], tipo))
                kept << row[c];
        table.rows.push_back(kept);
    }
    return table;
}

StatisticsTable ReadStatisticsTable(const Window1& window)
{
    StatisticsCells cells;
    for (int r = 0; r < 16; ++r) {
        const fw::StaticText* labels[8] = {
            window.TestoSquadraStat(r),   window.TestoPuntiStat(r),     window.TestoGiocateStat(r),
            window.TestoVittorieStat(r),  window.TestoPareggiStat(r),   window.TestoSconfitteStat(r),
            window.TestoRetiFatteStat(r), window.TestoRetiSubiteStat(r),
        };
        for (int c = 0; c < 8; ++c)
            cells[r][c] = labels[c]->text();
    }
    return MakeStatisticsTable(window.MenuTipoStat()->listIndex(), TheApp().AppLanguage, cells);
}

QString OneField(const QString& text)
{
    QString field = text;
    // Each tab, CR or LF becomes one space, so a cell stays one field on one line: "a\tb" gives "a
    // b".
    for (QChar& c : field)
        if (c == '\t' || c == '\r' || c == '\n')
            c = ' ';
    return field;
}

QStringList TabSeparatedLines(const StatisticsTable& table)
{
    QStringList lines;
    if (!table.header.isEmpty())
        lines << table.header.join('\t');
    for (const QStringList& row : table.rows) {
        QStringList fields;
        for (const QString& cell : row)
            fields << OneField(cell);
        lines << fields.join('\t');
    }
    return lines;
}

QString StageLabel(int tipo, const QString& language)
{
    static const char* const italian[] = {"(1° Turno)", "(2° Turno)", "(Globali)"};
    static const char* const english[] = {"(1° Stage)", "(2° Stage)", "(Global)"};
    // Outside 0 to 2, or in a language other than IT or EN, the label is empty.
    if (tipo < 0 || tipo > 2)
        return {};
    if (fw::TextEqual(language, "IT"))
        return QString::fromUtf8(italian[tipo]);
    if (fw::TextEqual(language, "EN"))
        return QString::fromUtf8(english[tipo]);
    return {};
}

QString ProposedFileName(const QString& appName, int tipo, const QString& language, const QString& extension)
{
    // Type 2 in English with ".txt" gives the app name, a space, "(Global)" and ".txt"; an empty
    // label still leaves the space before the extension.
    return appName + " " + StageLabel(tipo, language) + extension;
}
