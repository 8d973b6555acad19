// Saving an export, and the two export buttons' methods.
#include "core/app.h"
#include "framework/seams.h"
#include "framework/text.h"
#include "framework/textfile.h"
#include "main_window/window1.h"
#include "statistics/exports.h"

#include <QFileInfo>

void SaveStatisticsExport(const QString& proposedName, const QStringList& lines, const QString& language)
{
    const QString path = fw::AskSavePath(proposedName);
    if (path.isEmpty())
        return;
    fw::TextOutput file(path);
    for (const QString& line : lines)
        file.writeLine(line);
    if (file.close())
        return;
    const QString name = QFileInfo(path).fileName();
    fw::ShowMessage(fw::TextEqual(language, "IT") ? "Impossibile scrivere il file \"" + name + "\"."
                                                  : "The file \"" + name + "\" could not be written.");
}

void Window1::EsportaStatTXT()
{
    const App& app = TheApp();
    const StatisticsTable table = ReadStatisticsTable(*this);
    SaveStatisticsExport(ProposedFileName(app.AppName, table.tipo, app.AppLanguage, ".txt"),
                         TabSeparatedLines(table), app.AppLanguage);
}

void Window1::EsportaStatHTML()
{
    const App& app = TheApp();
    const StatisticsTable table = ReadStatisticsTable(*this);
    SaveStatisticsExport(ProposedFileName(app.AppName, table.tipo, app.AppLanguage, ".html"),
                         HtmlExportLines(table, app.AppLanguage, app.AppName, app.AppVersion), app.AppLanguage);
}
