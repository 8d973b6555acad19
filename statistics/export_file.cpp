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

namespace {

// What a failed export says, in each edition: %1 the file's name, %2 its
// folder, %3 the reason.
struct Texts {
    const char* notRegular;
    const char* notWritten;
};

const Texts kItalian = {
    .notRegular = "non è un file regolare",
    .notWritten = "Impossibile scrivere il file \"%1\" nella cartella %2: %3.",
};

const Texts kEnglish = {
    .notRegular = "it is not a regular file",
    .notWritten = "The file \"%1\" could not be written in the folder %2: %3.",
};

const Texts& TextsFor(const QString& language)
{
    return fw::IsItalianEdition(language) ? kItalian : kEnglish;
}

} // namespace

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
    const Texts& texts = TextsFor(language);
    const QFileInfo info(path);
    const QString name = info.fileName();
    const QString folder = QDir::toNativeSeparators(info.absolutePath());
    const QString reason = file.problem().kind == fw::FileProblem::Kind::NotRegular
                               ? QString::fromUtf8(texts.notRegular)
                               : file.problem().systemReason;
    // All fields at once: a name holding "%1" stays as it is.
    fw::ShowMessage(QString::fromUtf8(texts.notWritten).arg(name, folder, reason));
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
