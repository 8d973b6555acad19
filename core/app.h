#pragma once
// The application object: the rows, the settings and the change flags; it
// sends no notifications. (The knockout teams live only in the bracket
// page's labels.) Windows and handlers read its properties directly, and
// write the settings (active group, time-zone difference, proxy) and the
// rows (Riga; RigaAt/SetRigaAt where the row is computed) in place. What
// that makes stale or unsaved is marked only through the named transitions
// (Segna...), which set the change flags; the page switch
// (main_window/page_switch.cpp) clears them once the page shown is up to
// date. Guard flags (SospendiSensibilita...) are held with
// QScopedValueRollback. The language is asked through InEnglish() and
// InItalian().
#include "framework/application.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QLockFile;

namespace fw {
class MenuBar;
class Picture;
} // namespace fw

namespace core {
class ProxyPasswordState;
} // namespace core

class App : public fw::Application {
public:
    App();
    ~App() override;

    // ---- Properties, in declaration order.
    bool DatiModificati = false;
    int GruppoAttivo = 0;
    std::vector<QString> Riga = std::vector<QString>(330); // rows 0 to 329; row i is line i of the file
    // Row access by a computed index: a read outside rows 0 to 329 gives the
    // empty text, a write there is dropped.
    QString RigaAt(int index) const { return index >= 0 && index < int(Riga.size()) ? Riga[index] : QString(); }
    void SetRigaAt(int index, const QString& text)
    {
        if (index >= 0 && index < int(Riga.size()))
            Riga[index] = text;
    }
    bool DisabilitaSensibilitaMenuQualifiche = false;
    bool TabelloneDaAggiornare = false;
    bool PrimoClickSulTabellone = false;
    bool AlberoTabelloneDaAggiornare = false;
    bool PrimoClickSulleStatistiche = false;
    int NumeroBottone = 0;
    bool Uscita = false;
    bool SospendiSensibilitaTabellone = false;
    QString NomeDB;
    QString NomeDBOnLine;
    QString AppVersion;
    QString DocType;
    bool StatisticheDaAggiornare = false;
    bool DatiGruppoModificati = false;
    bool DatiTabelloneModificati = false;
    double TimeZoneSecondsDiff = 0;
    bool SospendiSensibilitaCampoFuso = false;
    QString AppLanguage;
    QString DaStabilireTxt;
    QString MsgConnessioneinCorso;
    QString MsgHostContattato;
    QString MsgAggiornamentoInCorso;
    QString MsgErroreDiConnessione;
    QString MsgNewAppVersion;
    QString MsgPareggioImpossibile;
    QString UrlTimeZoneConverter;
    QString DefaultTimeZoneArea;
    QString ProxyServer;
    QString ProxyUserName;
    QString ProxyPassword;
    QString AppName;
    QString DonationURL;
    QString WebSiteURL;
    QString MsgCalcoloTimezoneInCorso;

    // ---- Change flags (core/). What an event makes stale, named once; the
    // page switch consumes the flags (main_window/page_switch.cpp).
    // The file just read at start-up: nothing unsaved, every page to fill.
    void SegnaDatabaseLetto();
    // The rows read at start-up differ from the file: rows it lacked were
    // taken from the built-in data, or lines past its last row left out.
    // Unsaved, so that a save writes the file as it is shown.
    void SegnaRigheDiverseDalFile();
    // The rows replaced by an online update: unsaved, and every page stale.
    void SegnaRigheSostituite();
    // A group score edited: unsaved, group data changed, statistics stale.
    void SegnaRisultatoGruppoModificato();
    // A group order picked: unsaved, quarter-finals, tree and statistics stale.
    void SegnaClassificaScelta();
    // A knockout score field assigned, by the user or the program: bracket
    // data changed, statistics stale. Unsaved only as SegnaModificato says.
    void SegnaRisultatoTabelloneAssegnato();
    // A change to save that no page shows stale: a setting (active group,
    // time-zone difference, proxy), a corrected group order, a knockout
    // score the user typed or a winner passed on.
    void SegnaModificato();
    // The file written: nothing unsaved.
    void SegnaSalvato();
    // Quitting without saving: the changes are given up.
    void SegnaModificheScartate();

    // ---- Events and menu commands (core/).
    void Event_Open() override;
    void Event_EnableMenuItems() override;
    bool _OpzioniAggiornaOnline_Action();
    bool _SaveDatabase_Action();
    bool _SetTimezone_Action();
    // The set-time-zone command, of the menu and of the time-zone fields'
    // buttons on the groups and bracket pages (schedule/): the schedule
    // reaches the online dialog through the hub, as the dialog reaches the
    // schedule (Window1::RefreshKickOffTimes).
    void SetTimeZoneCommand();
    bool _SetProxy_Action();
    bool _GotoSite_Action();
    bool _MakeDonation_Action();

    // ---- Group rows and the groups page (groups_bracket/).
    void AggiornaDatiGruppo(int gruppo);
    void LeggiDatiGruppo(int gruppo);
    void DisegnaBandiereGruppo();
    void LeggiRisultatiTabellone();
    void AggiornaRisultatiTabellone();
    // Brings every stored group order to the value its popup shows: the
    // group's own team as the group rows spell it, or the placeholder. True
    // when a stored name was none of the group's teams; that change is then
    // marked unsaved. A name in other capitals is respelled unmarked.
    bool CorreggiClassifiche();

    // ---- Results database (core/).
    // Takes the results file for this run, before it is read: false when
    // another window of the program has it, or the user would not open a
    // file another computer holds; nothing was touched then. A lock left by
    // a run that crashed, or one naming no owner seconds after it was made,
    // is taken over. The lock stands beside the file a symbolic link points
    // to. Where it cannot (something other than a lock in its place, what
    // cannot be removed, a folder that takes no new file), the lock goes to
    // the runtime folder and the user is told that other users and
    // computers are not kept off, unless this run never writes the file.
    bool BloccaDatabase();
    void LeggiDatabase();
    // Writes rows 1 to 165 whole; false when the file could not be written.
    bool ScriviDatabase();
    void CreaNuovoDatabase();
    void ComandoSalva();
    // The save steps shared by the save command and the save prompt:
    // settings row, shown group, knockout scores, file. False when the
    // write failed (the user has been told).
    bool SalvaDatabase();
    // Settings row (row 3): rebuilt whole from the properties by every writer,
    // read once at start-up.
    void ScriviRigaImpostazioni();
    void LeggiRigaImpostazioni();
    // How many bytes the settings row would take in the file with these
    // proxy settings, the password written into it: the file's reader
    // refuses a row past core::kLongestRowBytes.
    qint64 SettingsRowBytes(const QString& server, const QString& userName, const QString& password) const;

    // ---- The proxy password in the desktop's credential store (core/):
    // its state and its rules are core::ProxyPasswordState's
    // (core/proxy_password_state.h), which these forward to. That object
    // also writes ProxyPassword, through the Owner this object hands it
    // (core/app.cpp), when a lookup answers.
    // The key of the current proxy and user, empty without a proxy.
    QString ProxyPasswordKeyNow() const;
    // What the store is known to keep for the current proxy and user
    // (empty: nothing); none until a store has answered for them.
    std::optional<QString> ProxyPasswordKept() const;
    // True while the store keeps ProxyPassword for the current proxy and
    // user: field 5 of the settings row is then written empty.
    bool ProxyPasswordInStore() const;
    // True while the store is being asked for the password (after start-up,
    // or for a request); until it answers, the password is empty.
    bool ProxyPasswordAwaited() const;
    // Runs then once that lookup has ended, at once when none is under way.
    void WhenProxyPasswordKnown(std::function<void()> then);
    // True when a request made now first waits for the store, a few seconds
    // at most: the password is empty and the store is being asked for it,
    // or did not answer the last time (it is then asked again).
    bool ProxyPasswordHoldsRequests() const;
    // Runs then once the request may go: at once when nothing holds it. A
    // request that waited the whole while and goes without a password is
    // told why.
    void WhenRequestMayGo(std::function<void()> then);
    // The proxy refused a request sent with the user name and no password:
    // says why, once a run (the store did not answer, or none is set).
    void ProxyAskedForPassword();
    // Ends the run, once a password on its way to the store has reached it
    // or a short while has passed (see ProxyPasswordState::quit).
    void QuitOncePasswordKept();
    // The state itself, for tests.
    const core::ProxyPasswordState& ProxyPasswordStatus() const { return *proxyPassword_; }
    // True while something stands at the results file's path that start-up
    // could not read (the rows then hold the built-in data): no save
    // replaces it unless the user answers a question that says so.
    bool DatabaseUnread = false;
    // A row written back as the bytes that stood in the file while it still
    // holds the text it was read as: bytes that are not UTF-8, and the
    // other edition's placeholder, which the rows hold as this edition's.
    struct RowAsRead {
        QString text;
        QByteArray bytes;
    };
    // True when the rows start-up read differ from the file (see
    // SegnaRigheDiverseDalFile).
    bool DatabaseDiffersFromFile() const { return databaseDiffersFromFile_; }
    // The edition whose texts the rows hold: AppLanguage, unless the file
    // read at start-up holds the other edition's. A save writes them back
    // in it.
    const QString& DatabaseLanguage() const { return databaseLanguage_; }
    // True once start-up has told the user that the results folder cannot
    // be written: a results file that cannot be created there, for that same
    // reason, is not told again.
    bool FolderRefused = false;
    // What start-up tells of a results file saved in place (its folder takes
    // no new file): told by BloccaDatabase, in one box with what it says of
    // the lock, which cannot stand in that folder either.
    QString InPlaceNotice;

    // The edition's language, asked only through these two. AppLanguage is
    // "IT" or "EN" in every run, so each is the other's negation; a language
    // that is neither (only a test names one) keeps the layouts' Italian
    // texts, yet gets English wherever a text asks InItalian alone.
    // "EN": the English texts replace the layouts' Italian ones.
    bool InEnglish() const;
    // "IT": the texts in two forms come in Italian.
    bool InItalian() const;

    // ---- Lookups (core/).
    const fw::Picture* AssegnaBandiera(const QString& squadra) const;
    int NumeroMese(const QString& mese) const;

    // ---- Statistics (statistics/).
    int NumeroSquadra(const QString& squadra) const;
    void DisegnaTabellaSquadreStat();

    // Open (or bring to the front) the three online dialogs (online/).
    void ShowOnlineUpdateDialog();
    void ShowTimeZoneDialog();
    void ShowProxyDialog();

    // The one menu bar of the application.
    fw::MenuBar* Menu() const;

private:
    // Every page stale: each fills again on its next visit, as on its first.
    void SegnaOgniPaginaDaAggiornare();

    // The store keeps password for key: the file's settings row sheds it.
    void dropPasswordFromFile(const QString& key, const QString& password);

    // Whether a save may write over what is now at the file's path; asks the
    // user when that is a file not read, or changed since read or saved.
    bool SostituzioneConsentita();
    // True when the file is the one this window read or last wrote.
    bool fileUnchangedSinceSeen() const;

    fw::MenuBar* menu_ = nullptr;
    std::unique_ptr<QLockFile> databaseLock_;
    // The file's content when last read or written, to tell another's edit.
    QByteArray databaseFingerprint_;
    std::map<int, RowAsRead> rowsAsRead_;
    bool databaseDiffersFromFile_ = false;
    QString databaseLanguage_;
    // Last: it refers to the settings above, and goes before them.
    std::unique_ptr<core::ProxyPasswordState> proxyPassword_;
};

// The application object, reached from anywhere.
App& TheApp();

// A named picture: loaded once from the resources and kept; nullptr when it
// cannot be loaded (drawing it then draws nothing).
const fw::Picture* NamedPicture(const QString& name);
