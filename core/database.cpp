// The results database file: 165 lines, line i holding row i.
#include "core/app.h"

#include "core/builtin_data.h"
#include "framework/base64.h"
#include "framework/seams.h"
#include "framework/text.h"
#include "framework/textfile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <cmath>

namespace {

constexpr int kFileRows = 165;
constexpr int kPasswordField = 5;
// Far beyond any real results file (some 5 KB, rows of a few dozen bytes):
// what goes past them is not one, and is never read whole.
constexpr qint64 kLargestFile = 4 << 20;
constexpr qint64 kLongestRow = 64 << 10;

// Readable and writable by its owner only; only a regular file's mode is
// touched.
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

bool Italian(const App& app)
{
    return fw::TextEqual(app.AppLanguage, "IT");
}

QString FolderOf(const QString& path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absolutePath());
}

// Why a file could not be read or written, in the edition's language; the
// system's own reasons come in the system's words.
QString Reason(const App& app, const fw::FileProblem& problem)
{
    using Kind = fw::FileProblem::Kind;
    const bool it = Italian(app);
    switch (problem.kind) {
    case Kind::NotRegular:
        return it ? "non è un file regolare" : "it is not a regular file";
    case Kind::TooLarge:
        return it ? "è più grande di qualsiasi database dei risultati (oltre 4 MB)"
                  : "it is larger than any results database (over 4 MB)";
    case Kind::LineTooLong:
        return it ? "una riga è più lunga di qualsiasi database dei risultati (oltre 64 KB)"
                  : "a row is longer than any results database holds (over 64 KB)";
    case Kind::None:
    case Kind::Missing:
    case Kind::System:
        break;
    }
    return problem.systemReason;
}

// Where a file rewritten in place keeps its old content first.
QString InPlaceBackup(const QString& name)
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(name + ".backup");
}

// Writes the rows whole. A row still holding what was read from bytes that
// are not UTF-8 goes back as those bytes; a row's own line break would shift
// every later row on the next start, so it is written as a blank.
fw::FileProblem WriteRows(const QString& path, const QString& name, const std::vector<QString>& rows,
                          const std::map<int, QByteArray>& bytesAsRead)
{
    fw::TextOutput file(path, InPlaceBackup(name));
    for (int i = 1; i <= kFileRows; ++i) {
        const auto asRead = bytesAsRead.find(i);
        if (asRead != bytesAsRead.end() && rows[i] == QString::fromUtf8(asRead->second)) {
            file.writeLineBytes(asRead->second);
            continue;
        }
        QString row = rows[i];
        file.writeLine(row.replace('\r', ' ').replace('\n', ' '));
    }
    file.close();
    return file.problem();
}

fw::FileProblem CreateFromBuiltIn(const App& app)
{
    std::vector<QString> rows(kFileRows + 1);
    const QStringList builtIn = core::BuiltInDatabaseRows(builtInContext(app));
    for (int i = 1; i <= kFileRows && i - 1 < builtIn.size(); ++i)
        rows[i] = builtIn[i - 1];
    return WriteRows(fw::ApplicationFile(app.NomeDB), app.NomeDB, rows, {});
}

// No group's fixture in it: no tournament to show, whatever else it holds.
bool HoldsNoResults(const std::vector<QString>& rows)
{
    for (int g = 1; g <= 4; ++g)
        for (int k = 0; k <= 5; ++k)
            if (!rows[31 * g - 26 + 5 * k].isEmpty())
                return false;
    return true;
}

} // namespace

bool App::BloccaDatabase()
{
    const QString path = fw::ApplicationFile(NomeDB);
    auto tryLock = [](const QString& lockPath) {
        auto lock = std::make_unique<QLockFile>(lockPath);
        // A lock is stale only when its run has ended, however long it ran.
        lock->setStaleLockTime(0);
        lock->tryLock(0);
        return lock;
    };
    std::unique_ptr<QLockFile> lock = tryLock(path + ".lock");
    if (lock->error() == QLockFile::PermissionError || lock->error() == QLockFile::UnknownError) {
        // A folder that takes no new file: the user's runtime folder holds
        // the lock, named after the file it stands for.
        const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        const QFileInfo file(path);
        const QString key = QDir(file.absolutePath()).canonicalPath() + "/" + file.fileName();
        const QString name = "brisko2008-"
            + QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex() + ".lock";
        if (!runtime.isEmpty())
            lock = tryLock(QDir(runtime).filePath(name));
    }
    if (lock->error() == QLockFile::LockFailedError) {
        const QString folder = FolderOf(path);
        fw::ShowMessage(Italian(*this)
                            ? "Il database dei risultati (" + NomeDB + ") nella cartella " + folder
                                  + " è aperto in un'altra finestra di " + AppName
                                  + ". Questa finestra si chiude senza toccare il file."
                            : "The results database (" + NomeDB + ") in the folder " + folder
                                  + " is open in another window of " + AppName
                                  + ". This window closes and leaves the file untouched.");
        return false;
    }
    // Without a place for a lock the run goes on unguarded rather than not at all.
    if (lock->isLocked())
        databaseLock_ = std::move(lock);
    return true;
}

void App::LeggiDatabase()
{
    const QString path = fw::ApplicationFile(NomeDB);
    DatabaseUnread = false;
    rowBytes_.clear();
    // Only an empty place gets a new file: whatever stands there is the user's.
    fw::FileProblem created;
    if (!fw::PathTaken(path))
        created = CreateFromBuiltIn(*this);

    fw::TextInput file(path, {.fileBytes = kLargestFile, .lineBytes = kLongestRow});
    std::vector<QString> rows(kFileRows + 1);
    std::map<int, QByteArray> bytesAsRead;
    // A short file leaves the rows past its end empty.
    for (int i = 1; i <= kFileRows && !file.problem(); ++i) {
        const QByteArray bytes = file.readLineBytes();
        rows[i] = QString::fromUtf8(bytes);
        if (rows[i].toUtf8() != bytes)
            bytesAsRead[i] = bytes;
    }
    const fw::FileProblem problem = file.problem();
    if (!problem && !HoldsNoResults(rows)) {
        for (int i = 1; i <= kFileRows; ++i)
            Riga[i] = rows[i];
        rowBytes_ = std::move(bytesAsRead);
        databaseFingerprint_ = fw::FileFingerprint(path, kLargestFile);
        return;
    }

    // Start on the built-in data in memory, and say why: the user's file
    // stays as it is until they confirm replacing it.
    const QStringList builtIn = core::BuiltInDatabaseRows(builtInContext(*this));
    for (int i = 1; i <= kFileRows; ++i)
        Riga[i] = i - 1 < builtIn.size() ? builtIn[i - 1] : QString();
    DatabaseUnread = fw::PathTaken(path);
    databaseFingerprint_ = fw::FileFingerprint(path, kLargestFile);
    // No file could be made in a folder start-up has already told about.
    if (problem && !DatabaseUnread && FolderRefused)
        return;
    const QString folder = FolderOf(path);
    const bool it = Italian(*this);
    const QString shown = it ? " Sono mostrati i dati del torneo incorporati nel programma"
                             : " The built-in tournament data is shown instead";
    const QString kept = it ? "; il file resta com'è finché non confermi di sostituirlo."
                            : "; the file stays as it is unless you confirm replacing it.";
    QString message;
    if (!problem)
        message = it ? "Il database dei risultati (" + NomeDB + ") nella cartella " + folder
                           + " non contiene risultati." + shown + kept
                     : "The results database (" + NomeDB + ") in the folder " + folder + " holds no results."
                           + shown + kept;
    else if (!DatabaseUnread)
        message = it ? "Impossibile creare il database dei risultati (" + NomeDB + ") nella cartella " + folder
                           + ": " + Reason(*this, created ? created : problem) + "." + shown + "."
                     : "The results database (" + NomeDB + ") could not be created in the folder " + folder
                           + ": " + Reason(*this, created ? created : problem) + "." + shown + ".";
    else
        message = it ? "Impossibile leggere il database dei risultati (" + NomeDB + ") nella cartella " + folder
                           + ": " + Reason(*this, problem) + "." + shown + kept
                     : "The results database (" + NomeDB + ") in the folder " + folder + " could not be read: "
                           + Reason(*this, problem) + "." + shown + kept;
    fw::ShowMessage(message);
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
    const fw::FileProblem problem = WriteRows(path, NomeDB, Riga, rowBytes_);
    if (holdsPassword)
        restrictToOwner(path);
    if (problem) {
        fw::ShowMessage(Italian(*this) ? "Impossibile registrare il database dei risultati (" + NomeDB
                                             + ") nella cartella " + FolderOf(path) + ": " + Reason(*this, problem)
                                             + "."
                                       : "The results database (" + NomeDB + ") could not be saved in the folder "
                                             + FolderOf(path) + ": " + Reason(*this, problem) + ".");
        return false;
    }
    // The file is now what this window wrote.
    DatabaseUnread = false;
    databaseFingerprint_ = fw::FileFingerprint(path, kLargestFile);
    return true;
}

void App::CreaNuovoDatabase()
{
    // A failed creation leaves no file: the read that follows reports it.
    CreateFromBuiltIn(*this);
}

bool App::fileUnchangedSinceSeen() const
{
    return !DatabaseUnread
        && fw::FileFingerprint(fw::ApplicationFile(NomeDB), kLargestFile) == databaseFingerprint_;
}

bool App::SostituzioneConsentita()
{
    const QString path = fw::ApplicationFile(NomeDB);
    // Anything but a regular file is never written: the write says so.
    if (!fw::FileExists(path))
        return true;
    const bool it = Italian(*this);
    const QString folder = FolderOf(path);
    if (DatabaseUnread)
        return fw::AskYesNoDefaultNo(
            it ? "Il database dei risultati (" + NomeDB + ") nella cartella " + folder
                     + " non è stato letto all'avvio del programma. Registrando, verrà sostituito dai dati mostrati "
                       "e il suo contenuto andrà perso. Sostituire il file non letto?"
               : "The results database (" + NomeDB + ") in the folder " + folder
                     + " could not be read when the program started. Saving replaces it with the data shown, and "
                       "what it holds is lost. Replace the unread file?");
    if (fileUnchangedSinceSeen())
        return true;
    return fw::AskYesNoDefaultNo(
        it ? "Il database dei risultati (" + NomeDB + ") nella cartella " + folder
                 + " è stato modificato fuori da questa finestra dopo l'ultima lettura o registrazione. Registrando, "
                   "quelle modifiche verranno sostituite dai dati mostrati. Sostituire il file?"
           : "The results database (" + NomeDB + ") in the folder " + folder
                 + " was changed outside this window since it was read or last saved. Saving replaces those "
                   "changes with the data shown. Replace the file?");
}

void App::ScriviRigaImpostazioni()
{
    // A difference no number holds counts as none, here as everywhere else.
    if (!std::isfinite(TimeZoneSecondsDiff))
        TimeZoneSecondsDiff = 0;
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
    if (!std::isfinite(TimeZoneSecondsDiff))
        TimeZoneSecondsDiff = 0;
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
    // The file on disk is the user's until they agree to replace it.
    if (!SostituzioneConsentita())
        return false;
    // The password goes to the credential store without waiting for it;
    // until the store has taken it, the settings row keeps it in an
    // owner-only file, so a store that fails or never answers loses nothing.
    KeepProxyPasswordInStore();
    ScriviRigaImpostazioni();
    AggiornaDatiGruppo(GruppoAttivo);
    AggiornaRisultatiTabellone();
    // A failed write has told the user why.
    return ScriviDatabase();
}

void App::ComandoSalva()
{
    // Unsaved changes stay marked until a write has completed.
    if (SalvaDatabase())
        DatiModificati = false;
}
