/*
 * Turns the statistics page's cells into a table of header and rows for a type and language, then
 * into TAB-separated lines, and builds the stage label and proposed save name. Whether a column is
 * shown comes from a single column list, so the header and every row drop the same column.
 */
#include "statistics_table.h"

#include "text.h"

namespace stats {

namespace {

struct Column {
    const char* italian;
    const char* english;
    bool firstStageOnly;
};
// Entry c describes column c of every Cells row, so this order must follow the page's column
// order.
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
// The played cell, which stays empty for a team with no counted knockout match.
constexpr int kPlayedColumn = 2;

bool Shown(const Column& column, Type type)
{
    return !column.firstStageOnly || type == Type::FirstStage;
}

} // namespace

Table MakeTable(Type type, const QString& language, const Cells& cells)
{
    Table table;
    table.type = type;
    const bool italian = fw::IsItalianEdition(language);
    const bool english = fw::IsEnglishEdition(language);
    // With neither edition the header stays empty, and TabSeparatedLines then writes no header
    // line.
    if (italian || english) {
        for (const Column& column : kColumns)
            if (Shown(column, type))
                table.header << QString::fromUtf8(italian ? column.italian : column.english);
    }
    for (const auto& row : cells) {
        if (type == Type::SecondStage && row[kPlayedColumn].isEmpty())
            continue; // no knockout match counted for this team
        QStringList kept;
        for (int c = 0; c < 8; ++c)
            if (Shown(kColumns[c], type))
                kept << row[c];
        table.rows.push_back(kept);
    }
    return table;
}

QString OneField(const QString& text)
{
    QString field = text;
    for (QChar& c : field)
        if (c == '\t' || c == '\r' || c == '\n')
            c = ' ';
    return field;
}

QStringList TabSeparatedLines(const Table& table)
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

QString StageLabel(Type type, const QString& language)
{
    static const char* const italian[] = {"(1° Turno)", "(2° Turno)", "(Globali)"};
    static const char* const english[] = {"(1° Stage)", "(2° Stage)", "(Global)"};
    const int row = static_cast<int>(type);
    // A Type made from an out-of-range popup row gives an empty label rather than reading past the
    // arrays.
    if (row < 0 || row > 2)
        return {};
    if (fw::IsItalianEdition(language))
        return QString::fromUtf8(italian[row]);
    if (fw::IsEnglishEdition(language))
        return QString::fromUtf8(english[row]);
    return {};
}

QString ProposedFileName(const QString& appName, Type type, const QString& language, const QString& extension)
{
    // With an empty label, as for another language, the name is the program's name, a blank and
    // the extension, for example "Name .txt".
    return appName + " " + StageLabel(type, language) + extension;
}

} // namespace stats
