#pragma once
// The statistics table: what the text export, the HTML export and the
// clipboard copy take from the statistics page, with the same columns,
// header texts and rows; each only marks lines and cells its own way.
#include "statistics_computation.h"

#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace stats {

// The texts of the statistics page: row r, then column c (0 team name,
// 1 group points, 2 played, 3 won, 4 drawn, 5 lost, 6 goals for,
// 7 goals against).
using Cells = std::array<std::array<QString, 8>, 16>;

struct Table {
    Type type = Type::FirstStage;
    QStringList header;            // the columns' header texts; empty when the language has none
    std::vector<QStringList> rows; // the cells of each row kept, in page order
};

// The table for a statistics type in a language ("IT" or "EN"; any other
// language has no header texts). The first stage has all eight columns, the
// others leave out the group points; the second stage keeps only the rows
// whose played cell is not empty.
Table MakeTable(Type type, const QString& language, const Cells& cells);

// A text as one field of a TAB-separated line: its own TAB, CR and LF
// (a name from a downloaded database may hold them) become blanks, so the
// columns and lines stay where they are.
QString OneField(const QString& text);

// The header line, when there is one, then one line per row: cells joined
// by TAB, each as one field.
QStringList TabSeparatedLines(const Table& table);

// "(1° Stage)", "(2° Turno)", "(Global)", ...; empty for another language
// or type.
QString StageLabel(Type type, const QString& language);

// The name the save dialog proposes: the program's name, a blank, the stage
// label and the extension (".txt", ".html").
QString ProposedFileName(const QString& appName, Type type, const QString& language, const QString& extension);

} // namespace stats
