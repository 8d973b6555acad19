/*
 * Sets the app's time-zone difference in hours, either typed into a field or looked up online for
 * a chosen zone. The layout and the fetch roles are set up as in the update dialog, with Compute
 * starting the lookup and Timer1 sending the zone in the converter's address. An accepted page
 * puts the hours into the field. OK turns the field into seconds in App, writes the settings line,
 * marks the document modified, copies the hours into both of the main window's difference fields
 * and rebuilds its schedule. OK is enabled only for a field text that reads back as the same
 * number.
 */
#include "online/finestra_imposta_fuso.h"

#include "core/app.h"
#include "framework/binder.h"
#include "logic/text.h"
#include "logic/time_zone_page.h"
#include "main_window/window1.h"
#include "online/time_zone_rows.h"

#include <QByteArray>
#include <QScopedValueRollback>

namespace {

// The zone rows as the popup's layout record takes them: joined by CR.
const char* zoneRows()
{
    // Built once, so the pointer returned below stays valid for the program's life.
    static const QByteArray rows = [] {
        QByteArray joined;
        for (const char* row : online::TimeZoneRows())
            joined += (joined.isEmpty() ? "" : "\r") + QByteArray(row);
        return joined;
    }();
    return rows.constData();
}

// Compute starts disabled, and MenuTimeZones starts at row 0. The difference field stays empty
// until its Open handler fills it.
const std::vector<fw::ControlSpec>& timeZoneLayout()
{
    // clang-format off
    static const std::vector<fw::ControlSpec> layout = {
        {.name = "GroupBox1", .kind = fw::Kind::GroupBox, .left = 16, .top = 67, .width = 255, .height = 52,
         .text = "Fuso locale:", .textSize = 10, .bold = 0, .events = "Open"},
        {.name = "BarraStato", .kind = fw::Kind::ProgressBar, .left = 71, .top = 40, .width = 330, .height = 12,
         .visible = false},
        {.name = "TestoProgressione", .kind = fw::Kind::StaticText, .left = 70, .top = 19, .width = 316,
         .height = 16, .text = "Verifico la connessione ...", .textSize = 12, .bold = 1, .textAlign = 0,
         .textColor = "#000000", .visible = false, .events = "Open"},
        {.name = "Timer1", .kind = fw::Kind::Timer, .period = online::kRequestDelayMs, .mode = 0, .events = "Action"},
        {.name = "BottoneAnnulla", .kind = fw::Kind::PushButton, .left = 239, .top = 137, .width = 70,
         .height = 20, .text = "Annulla", .textSize = 12, .bold = 0, .events = "Open,Action"},
        {.name = "BottoneCalcola", .kind = fw::Kind::PushButton, .left = 197, .top = 88, .width = 66, .height = 20,
         .parent = "GroupBox1", .text = "Calcola", .textSize = 10, .bold = 0, .enabled = false,
         .events = "Open,Action"},
        {.name = "Canvas1", .kind = fw::Kind::Canvas, .left = 16, .top = 20, .width = 32, .height = 32,
         .events = "Paint"},
        {.name = "Messaggio", .kind = fw::Kind::StaticText, .left = 66, .top = 13, .width = 340, .height = 53,
         .text = "Inserisci la differenza di Fuso con la Germania.\r"
                 "Con una connessione attiva, puoi anche scegliere la tua Zona e cliccare su \"Calcola\".",
         .textSize = 12, .bold = 1, .textAlign = 0, .multiline = true, .textColor = "#000000", .events = "Open"},
        {.name = "MenuTimeZones", .kind = fw::Kind::PopupMenu, .left = 23, .top = 88, .width = 166, .height = 20,
         .parent = "GroupBox1", .rows = zoneRows(), .listIndex = 0, .textSize = 12, .bold = 0,
         .events = "Open,Change"},
        {.name = "StaticText1", .kind = fw::Kind::StaticText, .left = 279, .top = 68, .width = 120, .height = 18,
         .text = "Differenza (ore):", .textSize = 12, .bold = 1, .textAlign = 2, .textColor = "#000000",
         .events = "Open"},
        {.name = "EditFieldDiff", .kind = fw::Kind::EditField, .left = 289, .top = 87, .width = 112, .height = 22,
         .text = "", .textSize = 12, .bold = 0, .limitText = 0, .events = "TextChange,Open"},
        {.name = "BottoneOK", .kind = fw::Kind::PushButton, .left = 333, .top = 136, .width = 70, .height = 20,
         .text = "Ok", .textSize = 12, .bold = 0, .events = "Action"},
        {.name = "StaticText2", .kind = fw::Kind::StaticText, .left = 17, .top = 126, .width = 100, .height = 20,
         .text = "Utilizzo il proxy:", .textSize = 10, .bold = 0, .textAlign = 0, .textColor = "#000000",
         .visible = false, .events = "Open"},
        {.name = "StaticText3", .kind = fw::Kind::StaticText, .left = 17, .top = 141, .width = 200, .height = 20,
         .text = "-", .textSize = 10, .bold = 0, .textAlign = 0, .textColor = "#000000", .visible = false,
         .events = "Open"},
    };
    // clang-format on
    return layout;
}

} // namespace

// The client is named with the prefix its handlers use in EventHandlers.
FinestraImpostaFuso::FinestraImpostaFuso() : HttpSocketFuso(this, "HttpSocketFuso")
{
}

// A fixed 415 by 168 modal frame whose only title-bar button is close.
void FinestraImpostaFuso::Layout(fw::WindowSettings& settings)
{
    settings.title = "Impostazioni Fuso Orario...";
    settings.width = 415;
    settings.height = 168;
    settings.frame = fw::Frame::MovableModal;
    settings.placement = 0;
    settings.closeButton = true;
    settings.minimizeButton = false;
    settings.maximizeButton = false;
}

// Controls must exist before the fetch roles and the tab order can refer to them by name.
void FinestraImpostaFuso::CreateControls()
{
    buildControls(timeZoneLayout());
    fetch_ = online::FetchRolesOf(*this, {.startButton = BottoneCalcola(),
                                          .client = &HttpSocketFuso,
                                          .receivingText = &App::MsgCalcoloTimezoneInCorso,
                                          .idlePicture = "WorldTimer"});
    online::PrepareFetch(fetch_, *BottoneOK());
    // Reading order: the zone and its Compute button, the difference, then
    // the dialog's buttons.
    setTabOrder({MenuTimeZones(), BottoneCalcola(), EditFieldDiff(), BottoneAnnulla(), BottoneOK()});
}

// One entry for each of the layout's seventeen events, plus the client's four.
std::span<const fw::Handler> FinestraImpostaFuso::EventHandlers() const
{
    static const fw::Handler handlers[] = {
        FW_HANDLER(FinestraImpostaFuso, GroupBox1_Open),
        FW_HANDLER(FinestraImpostaFuso, TestoProgressione_Open),
        FW_HANDLER(FinestraImpostaFuso, Timer1_Action),
        FW_HANDLER(FinestraImpostaFuso, BottoneAnnulla_Open),
        FW_HANDLER(FinestraImpostaFuso, BottoneAnnulla_Action),
        FW_HANDLER(FinestraImpostaFuso, BottoneCalcola_Open),
        FW_HANDLER(FinestraImpostaFuso, BottoneCalcola_Action),
        FW_HANDLER(FinestraImpostaFuso, Canvas1_Paint),
        FW_HANDLER(FinestraImpostaFuso, Messaggio_Open),
        FW_HANDLER(FinestraImpostaFuso, MenuTimeZones_Open),
        FW_HANDLER(FinestraImpostaFuso, MenuTimeZones_Change),
        FW_HANDLER(FinestraImpostaFuso, StaticText1_Open),
        FW_HANDLER(FinestraImpostaFuso, EditFieldDiff_TextChange),
        FW_HANDLER(FinestraImpostaFuso, EditFieldDiff_Open),
        FW_HANDLER(FinestraImpostaFuso, BottoneOK_Action),
        FW_HANDLER(FinestraImpostaFuso, StaticText2_Open),
        FW_HANDLER(FinestraImpostaFuso, StaticText3_Open),
        FW_HANDLER(FinestraImpostaFuso, HttpSocketFuso_ReceiveProgress),
        FW_HANDLER(FinestraImpostaFuso, HttpSocketFuso_Error),
        FW_HANDLER(FinestraImpostaFuso, HttpSocketFuso_Connected),
        FW_HANDLER(FinestraImpostaFuso, HttpSocketFuso_PageReceived),
    };
    return handlers;
}

// ---- Opening and closing.

void FinestraImpostaFuso::GroupBox1_Open()
{
    if (TheApp().InEnglish())
        GroupBox1()->setCaption("Your Timezone:");
}

void FinestraImpostaFuso::TestoProgressione_Open()
{
    online::OpenStatusLine(fetch_);
}

void FinestraImpostaFuso::BottoneAnnulla_Open()
{
    if (TheApp().InEnglish())
        BottoneAnnulla()->setCaption("Cancel");
}

void FinestraImpostaFuso::BottoneCalcola_Open()
{
    if (TheApp().InEnglish())
        BottoneCalcola()->setCaption("Compute");
}

void FinestraImpostaFuso::Messaggio_Open()
{
    if (TheApp().InEnglish())
        Messaggio()->setText("Insert the Timezone difference with the Austria-Switzerland. With an active connection "
                             "you can also select your Timezone and click \"Compute\".");
}

void FinestraImpostaFuso::StaticText1_Open()
{
    if (TheApp().InEnglish())
        StaticText1()->setText("Difference(hours):");
}

void FinestraImpostaFuso::StaticText2_Open()
{
    online::FillProxyCaption(*StaticText2());
}

void FinestraImpostaFuso::StaticText3_Open()
{
    online::FillProxyServer(*StaticText3());
}

void FinestraImpostaFuso::EditFieldDiff_Open()
{
    // The stored value is in seconds and the field shows hours: 7200 shows as 2.
    EditFieldDiff()->setText(fw::Str(TheApp().TimeZoneSecondsDiff / 3600));
}

// With no difference stored, the venues' own zone is offered for Compute.
void FinestraImpostaFuso::MenuTimeZones_Open()
{
    const App& app = TheApp();
    // Any stored difference leaves the menu at row 0.
    if (app.TimeZoneSecondsDiff != 0)
        return;
    fw::PopupMenu& zones = *MenuTimeZones();
    // The first matching row is chosen. Without a match the index stays where it was.
    for (int row = 0; row < zones.listCount(); ++row) {
        if (fw::TextEqual(zones.list(row), app.DefaultTimeZoneArea)) {
            zones.setListIndex(row);
            return;
        }
    }
}

// Starts the fetch roles, sets the English title when needed, and selects the field's text.
void FinestraImpostaFuso::Event_Open()
{
    online::OpenFetch(fetch_);
    if (TheApp().InEnglish())
        setTitle("Timezone Setting...");
    // The difference the dialog sets, ready to be typed over; Return stores it.
    setFirstFocus(EditFieldDiff());
    EditFieldDiff()->selectAll();
}

void FinestraImpostaFuso::Event_Close()
{
    // A lookup under way is abandoned and writes nothing.
    online::CloseFetch(fetch_);
}

void FinestraImpostaFuso::Canvas1_Paint(fw::Graphics& g)
{
    online::PaintFetchPicture(fetch_, g);
}

// ---- The difference.

void FinestraImpostaFuso::MenuTimeZones_Change()
{
    // Row 0 "-" names no zone.
    BottoneCalcola()->setEnabled(MenuTimeZones()->listIndex() != 0);
}

// OK takes exactly the texts that Str writes for a number.
void FinestraImpostaFuso::EditFieldDiff_TextChange()
{
    const QString text = EditFieldDiff()->text();
    // The parsed value is written back with Str and compared with the text. A text that parses but
    // reads back differently leaves OK disabled, as an empty field does.
    BottoneOK()->setEnabled(!text.isEmpty() && fw::TextEqual(fw::Str(fw::Val(text)), text));
}

void FinestraImpostaFuso::BottoneOK_Action()
{
    App& app = TheApp();
    // Hours become seconds: 2 is stored as 7200.
    app.TimeZoneSecondsDiff = fw::Val(EditFieldDiff()->text()) * 3600;
    app.ScriviRigaImpostazioni();
    app.SegnaModificato();
    // The main window may be absent; App is updated either way.
    if (Window1* main = fw::Windows::find<Window1>()) {
        const QString hours = fw::Str(app.TimeZoneSecondsDiff / 3600);
        {
            // The flag is true only while both fields are set, and its earlier value comes back
            // after.
            const QScopedValueRollback<bool> suspended(app.SospendiSensibilitaCampoFuso, true);
            // Both elements of the CampoDiffFuso array get the same hours.
            main->CampoDiffFuso(0)->setText(hours);
            main->CampoDiffFuso(1)->setText(hours);
        }
        main->RefreshKickOffTimes();
        // Re-selecting the filter's own row rebuilds the schedule list.
        main->PopupMenuFiltroCalendario()->setListIndex(main->PopupMenuFiltroCalendario()->listIndex());
    }
    close();
}

void FinestraImpostaFuso::BottoneAnnulla_Action()
{
    close();
}

// ---- The lookup.

void FinestraImpostaFuso::BottoneCalcola_Action()
{
    // The venues' own zone needs no lookup.
    if (fw::TextEqual(MenuTimeZones()->text(), TheApp().DefaultTimeZoneArea)) {
        // The default zone's difference is 0 by definition, so the field is set without going
        // online.
        EditFieldDiff()->setText("0");
        AnnounceDifference();
        return;
    }
    // OK stays disabled while the lookup runs, so a half-done value cannot be stored.
    BottoneOK()->setEnabled(false);
    online::BeginFetch(fetch_);
}

void FinestraImpostaFuso::Timer1_Action()
{
    // The zone goes into the address as it is, unencoded.
    online::IssueRequest(fetch_,
                         fw::Replace(TheApp().UrlTimeZoneConverter, "*TIMEZONEAREANAME*", MenuTimeZones()->text()));
}

void FinestraImpostaFuso::HttpSocketFuso_Connected()
{
    online::ShowConnected(fetch_);
}

void FinestraImpostaFuso::HttpSocketFuso_ReceiveProgress(qint64 received, qint64 total, const QByteArray& data)
{
    (void)data; // the page handler gets the whole content
    online::ShowProgress(fetch_, received, total);
}

void FinestraImpostaFuso::HttpSocketFuso_Error(int code)
{
    online::ShowFailure(fetch_, code);
}

void FinestraImpostaFuso::HttpSocketFuso_PageReceived(const QString& url, int status, const fw::HttpHeaders& headers,
                                                      const QByteArray& content)
{
    (void)url, (void)headers;
    // A page that cannot be read is refused like one without the title
    // marker: the field and OK stay as they are.
    const std::optional<double> seconds = online::ReadTimeZoneDifference(status, content, TheApp().DefaultTimeZoneArea);
    // A refused page returns here.
    if (!online::TakePage(fetch_, seconds.has_value(), status))
        return;
    // The page's value is in seconds and the field shows hours: 7200 gives 2.
    EditFieldDiff()->setText(fw::Str(*seconds / 3600));
    EditFieldDiff()->selectAll();
    // The fetch is ended only after the field holds the new value.
    online::EndFetch(fetch_);
    AnnounceDifference();
}

// The difference computed shows in its field, which the focus does not
// reach: a listening reader is told it with the field's caption.
void FinestraImpostaFuso::AnnounceDifference()
{
    // The caption and the value joined by a space, for example "Difference(hours): 2".
    announce(StaticText1()->text() + " " + EditFieldDiff()->text());
}
