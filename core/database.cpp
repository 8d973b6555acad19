// The results database file: 165 lines, line i holding row i.
#include "core/app.h"

#include "core/builtin_data.h"
#include "framework/base64.h"
#include "framework/seams.h"
#include "framework/text.h"
#include "framework/textfile.h"

#include <QFile>
#include <QFileInfo>

namespace {

constexpr int kFileRows = 165;
constexpr int kPasswordField = 5;

// Readable and writable by its owner only. Only a plain file's mode is
// touched: a device written in place keeps its own.
void restrictToOwner(const QString& path)
{
    if (QFileInfo(path).isFile())
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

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
    const QString path = fw::ApplicationFile(NomeDB);
    // A file that holds the proxy password (no credential store took it) is
    // kept from the machine's other users. Restricting the old file first
    // gives its replacement that mode from the start; a file created here
    // is restricted once written.
    const bool holdsPassword = !fw::NthField(Riga[3], "<->", kPasswordField).isEmpty();
    if (holdsPassword)
        restrictToOwner(path);
    fw::TextOutput file(path);
    for (int i = 1; i <= kFileRows; ++i) {
        // A row's own line break would shift every later row on the next start.
        QString row = Riga[i];
        file.writeLine(row.replace('\r', ' ').replace('\n', ' '));
    }
    const bool written = file.close();
    if (holdsPassword)
        restrictToOwner(path);
    return written;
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
    // The password stays out of the row while the credential store keeps it.
    const QString password = ProxyPasswordInStore() ? QString() : fw::Base64(ProxyPassword);
    Riga[3] = fw::Str(GruppoAttivo) + separator + fw::Str(TimeZoneSecondsDiff / 3600) + separator + ProxyServer
        + separator + ProxyUserName + separator + password;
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
    // A password in the row was written where no store answered, or before
    // the store took it: it holds, and the next save hands it to the store.
    const QString stored = fw::NthField(row, "<->", kPasswordField);
    ProxyPasswordKept.reset();
    ProxyPassword = fw::DecodeBase64(stored);
    // Without a proxy there is no password to ask for: a locked keyring
    // would otherwise prompt every user at every start. The answer comes
    // after start-up, which does not wait for it.
    if (stored.isEmpty() && !ProxyServer.isEmpty())
        AskStoreForProxyPassword();
}

bool App::SalvaDatabase()
{
    // The password goes to the credential store without waiting for it;
    // until the store has taken it, the settings row keeps it in an
    // owner-only file, so a store that fails or never answers loses nothing.
    KeepProxyPasswordInStore();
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
