// The results database file: 165 lines, line i holding row i.
#include "core/app.h"

#include "core/builtin_data.h"
#include "framework/seams.h"
#include "framework/text.h"
#include "framework/textfile.h"
#include "online/base64.h"

namespace {

constexpr int kFileRows = 165;

core::BuiltInContext builtInContext(const App& app)
{
    return {.appLanguage = app.AppLanguage,
            .daStabilireTxt = app.DaStabilireTxt,
            .webSiteURL = app.WebSiteURL,
            .appVersion = app.AppVersion,
            .docType = app.DocType,
            .timeZoneSecondsDiff = app.TimeZoneSecondsDiff};
}

} // namespace

void App::LeggiDatabase()
{
    const QString path = fw::ApplicationFile(NomeDB);
    if (!fw::FileExists(path))
        CreaNuovoDatabase();
    fw::TextInput file(path);
    if (!file.isOpen()) {
        // Not readable (no permission) or not creatable (a read-only
        // folder): start on the built-in data in memory, and say so, since
        // a save would put it in place of the user's file.
        const QStringList rows = core::BuiltInDatabaseRows(builtInContext(*this));
        for (int i = 1; i <= kFileRows; ++i)
            Riga[i] = i - 1 < rows.size() ? rows[i - 1] : QString();
        fw::ShowMessage(fw::TextEqual(AppLanguage, "IT")
                            ? "Impossibile leggere il database dei risultati (" + NomeDB
                                  + "): sono mostrati i dati del torneo incorporati nel programma."
                            : "The results database (" + NomeDB
                                  + ") could not be read: the built-in tournament data is shown instead.");
        return;
    }
    // A short file leaves the rows past its end empty.
    for (int i = 1; i <= kFileRows; ++i)
        Riga[i] = file.readLine();
}

bool App::ScriviDatabase()
{
    fw::TextOutput file(fw::ApplicationFile(NomeDB));
    for (int i = 1; i <= kFileRows; ++i) {
        // A row's own line break would shift every later row on the next start.
        QString row = Riga[i];
        file.writeLine(row.replace('\r', ' ').replace('\n', ' '));
    }
    return file.close();
}

void App::CreaNuovoDatabase()
{
    fw::TextOutput file(fw::ApplicationFile(NomeDB));
    for (const QString& line : core::BuiltInDatabaseRows(builtInContext(*this)))
        file.writeLine(line);
    // A failed creation leaves no file: the read that follows reports it.
    file.close();
}

void App::ScriviRigaImpostazioni()
{
    const QString separator = "<->";
    Riga[3] = fw::Str(GruppoAttivo) + separator + fw::Str(TimeZoneSecondsDiff / 3600) + separator + ProxyServer
        + separator + ProxyUserName + separator + FunctionModule::Base64(ProxyPassword);
}

void App::LeggiRigaImpostazioni()
{
    const QString& row = Riga[3];
    GruppoAttivo = fw::ToInt(fw::Val(row));
    // Group rows exist for groups 1 to 4 only.
    if (GruppoAttivo < 1 || GruppoAttivo > 4)
        GruppoAttivo = 1;
    TimeZoneSecondsDiff = fw::Val(fw::NthField(row, "<->", 2)) * 3600;
    ProxyServer = fw::NthField(row, "<->", 3);
    ProxyUserName = fw::NthField(row, "<->", 4);
    ProxyPassword = fw::DecodeBase64(fw::NthField(row, "<->", 5));
}

bool App::SalvaDatabase()
{
    ScriviRigaImpostazioni();
    AggiornaDatiGruppo(GruppoAttivo);
    AggiornaRisultatiTabellone();
    if (!ScriviDatabase()) {
        fw::ShowMessage(fw::TextEqual(AppLanguage, "IT")
                            ? "Impossibile registrare il database dei risultati (" + NomeDB + ")."
                            : "The results database (" + NomeDB + ") could not be saved.");
        return false;
    }
    return true;
}

void App::ComandoSalva()
{
    // Unsaved changes stay marked until a write has completed.
    if (SalvaDatabase())
        DatiModificati = false;
}
