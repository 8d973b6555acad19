#pragma once
// The statistics exports: the text file is the table's TAB-separated lines;
// the HTML document is built here.
#include "logic/statistics_table.h"

namespace stats {

// Asks where to save, proposing proposedName, and writes the lines there.
// Cancelling does nothing; a file that cannot be written is left as it was
// and the user is told once.
void SaveExport(const QString& proposedName, const QStringList& lines, const QString& language);

// A text as an HTML cell shows it: markup characters and every character
// above 127 become character references, so a name from a downloaded
// database is neither markup nor read wrongly under ISO-8859-1.
QString HtmlCellText(const QString& text);

// The lines of the HTML document of a table.
QStringList HtmlExportLines(const Table& table, const QString& language, const QString& appName,
                            const QString& appVersion);

} // namespace stats
