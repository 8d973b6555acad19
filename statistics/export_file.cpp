// Saving an export, and the two export buttons' methods.
#include "core/app.h"
#include "framework/seams.h"
#include "framework/textfile.h"
#include "logic/text.h"
#include "main_window/window1.h"
#include "statistics/exports.h"
#include "statistics/statistics.h"

#include <QDir>
#include <QFileInfo>

namespace stats {

void SaveExport(const QString& proposedName, const QStringList& lines, const QString& language)
{
    const QString path = fw::AskSavePath(proposedName);
    if (path.isEmpty())
        return;
    fw::TextOutput file(path);
    for (const QString& line : lines)
        file.writeLine(line);
    if (file.close())
        return;
    // Where and why, in the system's words when the system refused.
    const bool italian = fw::TextEqual(language, "IT");
    const QFileInfo info(path);
    const QString name = info.fileName();
    const QString folder = QDir::toNativeSeparators(info.absolutePath());
    const QString reason = file.problem().kind == fw::FileProblem::Kind::NotRegular
                               ? (italian ? "non è un file regolare" : "it is not a regular file")
                               : file.problem().systemReason;
    fw::ShowMessage(
        italian ? "Impossibile scrivere il file \"" + name + "\" nella cartella " + folder + ": " + reason + "."
                : "The file \"" + name + "\" could not be written in the folder " + folder + ": " + reason + ".");
}

} // namespace stats

void Window1::EsportaStatTXT()
{
    const App& app = TheApp();
    const stats::Table table = stats::ReadTable(*this);
    stats::SaveExport(stats::ProposedFileName(app.AppName, table.type, app.AppLanguage, ".txt"),
                      stats::TabSeparatedLines(table), app.AppLanguage);
}

void Window1::EsportaStatHTML()
{
    const App& app = TheApp();
    const stats::Table table = stats::ReadTable(*this);
    stats::SaveExport(stats::ProposedFileName(app.AppName, table.type, app.AppLanguage, ".html"),
                      stats::HtmlExportLines(table, app.AppLanguage, app.AppName, app.AppVersion), app.AppLanguage);
}
