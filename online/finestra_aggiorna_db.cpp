/*
 * Runs the online results update as a modal dialog. Its controls come from a static layout table
 * with Italian texts, and Open handlers replace them when the app is in English. CreateControls
 * gives the OK button, the HTTP client, the progress message and the idle picture to shared fetch
 * roles, and the handlers only forward to the online fetch functions. OK starts the fetch, Timer1
 * issues the request, and the client's events report progress or failure. The page handler copies
 * the rows into App, reloads group and bracket data, refreshes the main window, offers a newer
 * version and closes the dialog.
 */
#include "online/finestra_aggiorna_db.h"

#include "core/app.h"
#include "framework/binder.h"
#include "framework/seams.h"
#include "logic/database_rows.h"
#include "logic/online_database.h"
#include "logic/text.h"
#include "main_window/window1.h"

#include <QPointer>
#include <QScopedValueRollback>

namespace {

// In each edition: what a reader is told of an update that has replaced
// the results.
struct Texts {
    // Shown in the main window once new rows are in place.
    const char* updated;
};
const Texts kItalian = {.updated = "Risultati aggiornati"};
const Texts kEnglish = {.updated = "Results updated"};

// English when the app reads English, Italian in every other case.
const Texts& TextsFor(const App& app)
{
    return app.InEnglish() ? kEnglish : kItalian;
}

// Built once on the first call. Each control's events string names the events its handlers in
// EventHandlers serve. TestoProgressione and BarraStato start hidden, in the space Messaggio
// covers.
const std::vector<fw::ControlSpec>& updateLayout()
{
    // clang-format off
    static const std::vector<fw::ControlSpec> layout = {
        {.name = "Canvas1", .kind = fw::Kind::Canvas, .left = 16, .top = 21, .width = 32, .height = 32,
         .events = "Paint"},
        {.name = "Messaggio", .kind = fw::Kind::StaticText, .left = 69, .top = 14, .width = 316, .height = 53,
         .text = "Vuoi aggiornare i risultati degli incontri via internet ?\r(è richiesta una connesione attiva)",
         .textSize = 12, .bold = 1, .textAlign = 0, .multiline = true, .textColor = "#000000", .events = "Open"},
        {.name = "TestoProgressione", .kind = fw::Kind::StaticText, .left = 69, .top = 19, .width = 316,
         .height = 16, .text = "Verifico la connessione ...", .textSize = 12, .bold = 1, .textAlign = 0,
         .textColor = "#000000", .visible = false, .events = "Open"},
        {.name = "BarraStato", .kind = fw::Kind::ProgressBar, .left = 70, .top = 40, .width = 318, .height = 12,
         .visible = false},
        {.name = "StaticText1", .kind = fw::Kind::StaticText, .left = 16, .top = 70, .width = 100, .height = 20,
         .text = "Utilizzo il proxy:", .textSize = 10, .bold = 0, .textAlign = 0, .textColor = "#000000",
         .visible = false, .events = "Open"},
        {.name = "StaticText2", .kind = fw::Kind::StaticText, .left = 16, .top = 85, .width = 200, .height = 20,
         .text = "-", .textSize = 10, .bold = 0, .textAlign = 0, .textColor = "#000000", .visible = false,
         .events = "Open"},
        {.name = "BottoneAnnulla", .kind = fw::Kind::PushButton, .left = 225, .top = 83, .width = 70, .height = 20,
         .text = "Annulla", .textSize = 12, .bold = 0, .events = "Open,Action"},
        {.name = "BottoneOK", .kind = fw::Kind::PushButton, .left = 317, .top = 83, .width = 70, .height = 20,
         .text = "OK", .textSize = 12, .bold = 0, .events = "Action"},
        {.name = "Timer1", .kind = fw::Kind::Timer, .period = online::kRequestDelayMs, .mode = 0, .events = "Action"},
    };
    // clang-format on
    return layout;
}

} // namespace

// The client is named with the same prefix its four handlers use in EventHandlers.
FinestraAggiornaDB::FinestraAggiornaDB() : HttpSocketUpdate(this, "HttpSocketUpdate")
{
}

// A fixed 400 by 115 modal frame whose only title-bar button is close.
void FinestraAggiornaDB::Layout(fw::WindowSettings& settings)
{
    settings.title = "Aggiornamento risultati ...";
    settings.width = 400;
    settings.height = 115;
    settings.frame = fw::Frame::MovableModal;
    settings.placement = 0;
    settings.closeButton = true;
    settings.minimizeButton = false;
    settings.maximizeButton = false;
}

// The control accessors look controls up by name, so the layout must be built before the fetch
// roles are handed those controls.
void FinestraAggiornaDB::CreateControls()
{
    buildControls(updateLayout());
    fetch_ = online::FetchRolesOf(*this, {.startButton = BottoneOK(),
                                          .client = &HttpSocketUpdate,
                                          .receivingText = &App::MsgAggiornamentoInCorso,
                                          .idlePicture = "SystemAlert"});
    online::PrepareFetch(fetch_, *BottoneOK());
}

// One entry for each event the layout names (nine), plus the client's four.
std::span<const fw::Handler> FinestraAggiornaDB::EventHandlers() const
{
    static const fw::Handler handlers[] = {
        FW_HANDLER(FinestraAggiornaDB, Canvas1_Paint),
        FW_HANDLER(FinestraAggiornaDB, Messaggio_Open),
        FW_HANDLER(FinestraAggiornaDB, TestoProgressione_Open),
        FW_HANDLER(FinestraAggiornaDB, StaticText1_Open),
        FW_HANDLER(FinestraAggiornaDB, StaticText2_Open),
        FW_HANDLER(FinestraAggiornaDB, BottoneAnnulla_Open),
        FW_HANDLER(FinestraAggiornaDB, BottoneAnnulla_Action),
        FW_HANDLER(FinestraAggiornaDB, BottoneOK_Action),
        FW_HANDLER(FinestraAggiornaDB, Timer1_Action),
        FW_HANDLER(FinestraAggiornaDB, HttpSocketUpdate_Connected),
        FW_HANDLER(FinestraAggiornaDB, HttpSocketUpdate_ReceiveProgress),
        FW_HANDLER(FinestraAggiornaDB, HttpSocketUpdate_Error),
        FW_HANDLER(FinestraAggiornaDB, HttpSocketUpdate_PageReceived),
    };
    return handlers;
}

// ---- Opening and closing.

void FinestraAggiornaDB::Messaggio_Open()
{
    // In Italian the layout's own text stays.
    if (TheApp().InEnglish())
        Messaggio()->setText("Do you want to update the matches results on-line?\r"
                             "(an active internet connnection is required)");
}

void FinestraAggiornaDB::TestoProgressione_Open()
{
    online::OpenStatusLine(fetch_);
}

void FinestraAggiornaDB::StaticText1_Open()
{
    online::FillProxyCaption(*StaticText1());
}

void FinestraAggiornaDB::StaticText2_Open()
{
    online::FillProxyServer(*StaticText2());
}

void FinestraAggiornaDB::BottoneAnnulla_Open()
{
    if (TheApp().InEnglish())
        BottoneAnnulla()->setCaption("Cancel");
}

// Starts the fetch roles, then gives the title in English when needed.
void FinestraAggiornaDB::Event_Open()
{
    online::OpenFetch(fetch_);
    if (TheApp().InEnglish())
        setTitle("Online Results Update ...");
}

void FinestraAggiornaDB::Event_Close()
{
    online::CloseFetch(fetch_);
}

void FinestraAggiornaDB::Canvas1_Paint(fw::Graphics& g)
{
    online::PaintFetchPicture(fetch_, g);
}

// ---- The fetch.

void FinestraAggiornaDB::BottoneAnnulla_Action()
{
    close();
}

void FinestraAggiornaDB::BottoneOK_Action()
{
    online::BeginFetch(fetch_);
}

void FinestraAggiornaDB::Timer1_Action()
{
    // Timer1's period is online::kRequestDelayMs, so the request goes out that long after the
    // fetch begins. It asks for the database named in App.
    online::IssueRequest(fetch_, TheApp().NomeDBOnLine);
}

void FinestraAggiornaDB::HttpSocketUpdate_Connected()
{
    online::ShowConnected(fetch_);
}

// Only the counts drive the bar.
void FinestraAggiornaDB::HttpSocketUpdate_ReceiveProgress(qint64 received, qint64 total, const QByteArray& data)
{
    (void)data; // the page handler gets the whole content
    online::ShowProgress(fetch_, received, total);
}

void FinestraAggiornaDB::HttpSocketUpdate_Error(int code)
{
    online::ShowFailure(fetch_, code);
}

// ---- The page.

void FinestraAggiornaDB::HttpSocketUpdate_PageReceived(const QString& url, int status, const fw::HttpHeaders& headers,
                                                       const QByteArray& content)
{
    (void)url, (void)headers;
    // Nothing in App changes until TakePage accepts the page.
    App& app = TheApp();
    const online::OnlineDatabasePage page =
        online::ReadOnlineDatabase(status, content, app.DocType, core::FixedCaptions(app.AppLanguage));
    // A refused page returns here and leaves every row as it was.
    if (!online::TakePage(fetch_, page.accepted, status))
        return;
    // Cancel is disabled once the rows start being replaced.
    BottoneAnnulla()->setEnabled(false);

    // The page's rows are 0-based and App's rows start at 1: page.rows[0] goes to Riga[1], up to
    // Riga[kOnlineRows]. Riga[0] is left alone.
    for (int i = 1; i <= online::kOnlineRows; ++i)
        app.Riga[i] = page.rows[i - 1];
    // The online database's own settings line is never taken.
    app.ScriviRigaImpostazioni();

    app.SegnaRigheSostituite();

    // Reloaded from the new rows, for the group shown now.
    app.LeggiDatiGruppo(app.GruppoAttivo);
    {
        // The flag is true only for this block. The rollback puts back its earlier value when the
        // block ends.
        const QScopedValueRollback<bool> suspended(app.SospendiSensibilitaTabellone, true);
        app.LeggiRisultatiTabellone();
    }

    // The main window may be absent; the refresh is then skipped.
    if (Window1* main = fw::Windows::find<Window1>()) {
        // The filter's team rows name the teams of the new rows on every page.
        main->RefreshScheduleFilterTeams();
        main->RefreshShownPage();
    }

    // The notice waits for the user's answer in a nested event loop.
    QPointer<FinestraAggiornaDB> self(this);
    // Reads the address row just copied from the page.
    OfferNewVersion();
    // Looked up again, since the nested loop inside OfferNewVersion may have closed the main
    // window.
    if (Window1* main = fw::Windows::find<Window1>()) {
        main->RefreshKickOffTimes();
        // The dialog closes without a word, and the focus goes back to the
        // main window: it tells that every result is new.
        main->TellOutcome(QString::fromUtf8(TextsFor(app).updated));
    }
    // The QPointer becomes null if the dialog was destroyed during the nested loop, and closing it
    // is then skipped.
    if (self)
        close();
}

// Reads the site address and the version from separate fields of the address row. Nothing is asked
// unless IsNewerVersion finds that version newer than the app's.
void FinestraAggiornaDB::OfferNewVersion()
{
    const App& app = TheApp();
    const QString address = fw::NthField(app.Riga[db::kAddressRow], db::kFieldSeparator, db::kSiteAddressField);
    const QString version = fw::NthField(app.Riga[db::kAddressRow], db::kFieldSeparator, db::kVersionField);
    if (!online::IsNewerVersion(app.AppVersion, version))
        return;
    // Only a web address is opened; any other answer counts as No.
    if (fw::AskYesNo(online::NewVersionNotice(app.MsgNewAppVersion, version, address)) && fw::IsWebAddress(address))
        fw::ShowURL(address);
}
