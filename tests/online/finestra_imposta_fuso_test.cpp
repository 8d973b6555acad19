// The time-zone dialog through the real application and main window,
// offscreen, with its lookups sent to a real HTTP server on 127.0.0.1: how it
// opens, the field test, Compute with and without a request, pages accepted
// and refused, a second Compute, cancelling, and what OK stores and shows.
#include "core/app.h"
#include "framework/seams.h"
#include "logic/kickoff_time.h"
#include "logic/text.h"
#include "main_window/window1.h"
#include "online/finestra_imposta_fuso.h"
#include "online/online_fetch.h"
#include "online_dialog.h"
#include "support/http_test_server.h"
#include "support/wait.h"
#include "time_zone_site.h"

#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

namespace {

using testsupport::HttpTestServer;
using testsupport::ScriptedAnswer;
using Delivery = ScriptedAnswer::Delivery;

// Drives the time-zone dialog inside the running application and main window, with the conversion
// site pointed at a local HttpTestServer (or a second one acting as proxy), so each lookup is a
// real HTTP exchange. The fixture's start() points the "timezone" base at the server, writes a
// settings row holding the stored hours, starts the app and remembers the stored seconds. The
// helpers then pick a zone, press Compute and wait on DownloadIniziato, type into the difference
// field, and check the idle state after a failure and that nothing was stored. kQuery is the
// request target expected for a zone, with the zone name appended as it stands.
const QString kQuery = "/cgi-bin/tzc.tzc?now=1&tozone=Europe/Zurich&zone=";

// English wording only; the Italian edition words the failure differently (see the outcome test),
// so only tests started in "EN" compare against this.
QString failureText(int code)
{
    return QString("A connection error occurred. Retry ? (cod. %1)").arg(code);
}

class TimeZoneDialog : public onlinetest::OnlineDialogTest<FinestraImpostaFuso> {
protected:
    // The same name is chosen as a menu item in the opening test to bring the dialog back.
    TimeZoneDialog() : OnlineDialogTest("SetTimezone") {}

    // Start-up with the conversion site on the test's server, and a stored
    // difference in hours.
    Window1& start(const QString& language = "EN", const QString& hours = "0")
    {
        // Set ahead of OnlineDialogTest::start, so the application that starts next already has
        // the test server as its conversion site.
        fw::SetServerBase("timezone", server.base());
        // Row 3 is written as "<->"-separated fields with the hours second, the field that
        // NthField(..., 2) reads back after OK; the three empty fields are the ones OK fills with
        // the proxy server, user and password.
        writeDatabase({{3, "1<->" + hours + "<-><-><->"}}, language);
        Window1& main = OnlineDialogTest::start(language);
        // Kept so expectNothingStored can compare against it; a stored "1.5" hours gives 5400
        // seconds here.
        secondsAtStart = app->TimeZoneSecondsDiff;
        return main;
    }

    void selectZone(const QString& zone)
    {
        // Takes the first row whose label matches, so a label that repeats, such as "-", always
        // resolves to its first row; an unknown label records a non-fatal failure and leaves the
        // selection as it was.
        fw::PopupMenu& zones = *dialog->MenuTimeZones();
        for (int row = 0; row < zones.listCount(); ++row) {
            if (zones.list(row) == zone) {
                zones.setListIndex(row);
                return;
            }
        }
        ADD_FAILURE() << "no zone " << zone.toStdString();
    }

    // Picks the zone, presses Compute and waits until the lookup has ended.
    bool compute(const QString& zone)
    {
        // Opens the dialog only if none is open, so repeated calls reuse one dialog and one
        // client.
        if (!dialog)
            openDialog();
        selectZone(zone);
        dialog->BottoneCalcola()->push();
        // The wait also ends when the dialog has closed; callers assert the result, so a lookup
        // that never ends fails the test instead of hanging it.
        return testsupport::waitUntil([&] { return !dialog || !dialog->DownloadIniziato; });
    }

    // The user replaces the field's whole text by typing.
    void type(const QString& text)
    {
        QLineEdit* edit = dialog->EditFieldDiff()->lineEdit();
        // Select-all and one Backspace empty the field, then each character is typed as a key
        // press, so the field's change handler runs just as for a user's edits.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }

    // After a failed lookup the failure text stays up, the bar is back to a determinate 0..100 at
    // 0, Compute and Cancel are enabled, and OK stays disabled even though the field keeps its
    // earlier valid text.
    void expectIdleAfterFailure(int code, const QString& field)
    {
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->TestoProgressione()->text(), failureText(code));
        EXPECT_TRUE(dialog->TestoProgressione()->visible());
        EXPECT_FALSE(dialog->Messaggio()->visible());
        EXPECT_TRUE(dialog->BarraStato()->visible());
        EXPECT_EQ(dialog->BarraStato()->maximum(), 100);
        EXPECT_EQ(dialog->BarraStato()->value(), 0);
        EXPECT_TRUE(dialog->BottoneCalcola()->enabled());
        EXPECT_TRUE(dialog->BottoneAnnulla()->enabled());
        EXPECT_FALSE(dialog->BottoneOK()->enabled());
        EXPECT_FALSE(dialog->DownloadIniziato);
        EXPECT_FALSE(dialog->DownloadValido);
        EXPECT_EQ(dialog->EditFieldDiff()->text(), field);
    }

    // Nothing stored means the app's seconds, the settings rows and the database file are as at
    // start, and both main-window fields still show the stored hours, e.g. 5400 / 3600 gives
    // "1.5".
    void expectNothingStored()
    {
        EXPECT_EQ(app->TimeZoneSecondsDiff, secondsAtStart);
        expectRowsAndFileAsAtStart();
        Window1* main = fw::Windows::find<Window1>();
        ASSERT_NE(main, nullptr);
        EXPECT_EQ(main->CampoDiffFuso(0)->text(), fw::Str(secondsAtStart / 3600));
        EXPECT_EQ(main->CampoDiffFuso(1)->text(), fw::Str(secondsAtStart / 3600));
    }

    HttpTestServer server;
    double secondsAtStart = 0;
};

// ---------------------------------------------------------------------------
// Opening.

class TimeZoneDialogOpening : public TimeZoneDialog, public ::testing::WithParamInterface<const char*> {};

// Runs once per edition; every caption is checked against its English or Italian wording.
TEST_P(TimeZoneDialogOpening, IsIdleWithTheLanguagesTextsAndTheVenuesZone)
{
    const bool english = QString(GetParam()) == "EN";
    start(GetParam());
    FinestraImpostaFuso& d = openDialog();

    EXPECT_EQ(d.title(), english ? "Timezone Setting..." : "Impostazioni Fuso Orario...");
    EXPECT_EQ(d.content()->size(), QSize(415, 168));
    EXPECT_EQ(d.settings().frame, fw::Frame::MovableModal);
    EXPECT_TRUE(d.settings().closeButton);
    EXPECT_FALSE(d.settings().minimizeButton);
    EXPECT_FALSE(d.settings().maximizeButton);

    EXPECT_EQ(d.GroupBox1()->caption(), english ? "Your Timezone:" : "Fuso locale:");
    EXPECT_EQ(d.TestoProgressione()->text(), english ? "Checking network ..." : "Verifico la connessione ...");
    EXPECT_EQ(d.BottoneAnnulla()->caption(), english ? "Cancel" : "Annulla");
    EXPECT_EQ(d.BottoneCalcola()->caption(), english ? "Compute" : "Calcola");
    EXPECT_EQ(d.StaticText1()->text(), english ? "Difference(hours):" : "Differenza (ore):");
    EXPECT_EQ(d.BottoneOK()->caption(), "Ok");
    EXPECT_EQ(d.StaticText2()->text(), english ? "Using proxy:" : "Utilizzo il proxy:");
    EXPECT_EQ(d.StaticText3()->text(), "-");
    const QString quote = "\"";
    // The Italian message breaks its two sentences with Chr(13); the English one is a single line.
    EXPECT_EQ(d.Messaggio()->text(),
              english ? "Insert the Timezone difference with the Austria-Switzerland. With an active connection you "
                        "can also select your Timezone and click "
                            + quote + "Compute" + quote + "."
                      : "Inserisci la differenza di Fuso con la Germania." + fw::Chr(13)
                            + "Con una connessione attiva, puoi anche scegliere la tua Zona e cliccare su " + quote
                            + "Calcola" + quote + ".");

    // Idle, with the venues' zone chosen since no difference is stored.
    EXPECT_TRUE(d.Messaggio()->visible());
    EXPECT_FALSE(d.TestoProgressione()->visible());
    EXPECT_FALSE(d.BarraStato()->visible());
    EXPECT_FALSE(d.StaticText2()->visible());
    EXPECT_FALSE(d.StaticText3()->visible());
    // With the stored difference "0" the popup opens on the venues' zone; any non-zero stored
    // value opens it on row 0 instead, as the next test shows.
    EXPECT_EQ(d.MenuTimeZones()->listCount(), 541);
    EXPECT_EQ(d.MenuTimeZones()->listIndex(), 421);
    EXPECT_EQ(d.MenuTimeZones()->text(), "Europe/Zurich");
    EXPECT_EQ(d.EditFieldDiff()->text(), "0");
    EXPECT_TRUE(d.BottoneCalcola()->enabled());
    EXPECT_TRUE(d.BottoneOK()->enabled());
    EXPECT_TRUE(d.BottoneAnnulla()->enabled());
    // Return presses OK; with autoDefault off, focus resting on Cancel or Compute does not take
    // Return away from OK.
    EXPECT_TRUE(d.BottoneOK()->isDefault());
    EXPECT_FALSE(d.BottoneAnnulla()->button()->autoDefault());
    EXPECT_FALSE(d.BottoneCalcola()->button()->autoDefault());
    EXPECT_FALSE(d.DownloadIniziato);
    // The timer is idle with a 200 ms period; Compute arms it (mode 1) and the request goes out
    // only when it fires.
    EXPECT_EQ(d.Timer1()->mode(), 0);
    EXPECT_EQ(d.Timer1()->period(), 200);

    // The menu brings the same dialog back rather than a second one.
    app->chooseMenuItem("SetTimezone");
    // Choosing the menu item again finds the open dialog instead of creating another.
    EXPECT_EQ(fw::Windows::find<FinestraImpostaFuso>(), &d);
}

INSTANTIATE_TEST_SUITE_P(Languages, TimeZoneDialogOpening, ::testing::Values("EN", "IT"));

// Controls are listed in creation order, and the place table must follow that order since entries
// are matched by index.
TEST_F(TimeZoneDialog, ControlsStandWhereTheLayoutPutsThemInCreationOrder)
{
    struct Place {
        const char* name;
        int left, top, width, height;
    };
    // clang-format off
    const Place places[] = {
        {"GroupBox1", 16, 67, 255, 52},      {"BarraStato", 71, 40, 330, 12},
        {"TestoProgressione", 70, 19, 316, 16}, {"Timer1", 0, 0, 0, 0},
        {"BottoneAnnulla", 239, 137, 70, 20}, {"BottoneCalcola", 197, 88, 66, 20},
        {"Canvas1", 16, 20, 32, 32},          {"Messaggio", 66, 13, 340, 53},
        {"MenuTimeZones", 23, 88, 166, 20},   {"StaticText1", 279, 68, 120, 18},
        {"EditFieldDiff", 289, 87, 112, 22},  {"BottoneOK", 333, 136, 70, 20},
        {"StaticText2", 17, 126, 100, 20},    {"StaticText3", 17, 141, 200, 20},
    };
    // clang-format on
    start();
    FinestraImpostaFuso& d = openDialog();
    // Asserted first so the loop below never indexes past either list.
    ASSERT_EQ(d.controls().size(), std::size(places));
    for (size_t i = 0; i < std::size(places); ++i) {
        const Place& p = places[i];
        const fw::Control& c = *d.controls()[i];
        EXPECT_EQ(c.name(), p.name);
        // A timer has no place on screen, so only its name is checked.
        if (c.kind() == fw::Kind::Timer)
            continue;
        EXPECT_EQ(QRect(c.left(), c.top(), c.width(), c.height()), QRect(p.left, p.top, p.width, p.height)) << p.name;
    }
    EXPECT_TRUE(d.TestoProgressione()->bold());
    EXPECT_TRUE(d.Messaggio()->bold());
    EXPECT_TRUE(d.StaticText1()->bold());
    EXPECT_EQ(d.StaticText1()->textAlign(), 2);
    EXPECT_EQ(d.BottoneCalcola()->textSize(), 10);
    EXPECT_EQ(d.EditFieldDiff()->limitText(), 0);
}

// Each stored value is shown exactly as stored, no zone is chosen (row 0, "-"), and Compute is
// disabled because row 0 is selected.
TEST_F(TimeZoneDialog, AStoredDifferenceIsShownWithNoZoneChosen)
{
    struct Case {
        const char* stored;
        const char* field;
    };
    for (const Case& c : {Case{"1", "1"}, Case{"-2.5", "-2.5"}, Case{"5.75", "5.75"}}) {
        SCOPED_TRACE(c.stored);
        // A fresh fixture per case, since start() writes the database and starts the app once per
        // fixture.
        TearDown();
        SetUp();
        start("EN", c.stored);
        FinestraImpostaFuso& d = openDialog();
        EXPECT_EQ(d.EditFieldDiff()->text(), c.field);
        EXPECT_EQ(d.MenuTimeZones()->listIndex(), 0);
        EXPECT_EQ(d.MenuTimeZones()->text(), "-");
        EXPECT_FALSE(d.BottoneCalcola()->enabled());
        EXPECT_TRUE(d.BottoneOK()->enabled());
    }
}

TEST_F(TimeZoneDialog, OpensFromTheMenuItsShortcutAndBothTimeZoneButtons)
{
    Window1& main = start();
    // Each way must open the same dialog; it is cancelled and awaited closed before the next way
    // runs.
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"Ctrl+T", [&] { QTest::keyClick(main.frameWidget(), Qt::Key_T, Qt::ControlModifier); }},
        {"groups page button", [&] { main.tastoImpostaFuso(0)->push(); }},
        {"bracket page button", [&] { main.tastoImpostaFuso(1)->push(); }},
    };
    for (const auto& [name, open] : ways) {
        SCOPED_TRACE(name);
        open();
        dialog = fw::Windows::find<FinestraImpostaFuso>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->frameWidget()->isVisible());
        dialog->BottoneAnnulla()->push();
        ASSERT_TRUE(waitClosed());
    }
}

// ---------------------------------------------------------------------------
// The zone popup and the field test.

TEST_F(TimeZoneDialog, ComputeIsEnabledForEveryZoneButTheFirstRow)
{
    // Stored "2" makes the dialog open on row 0, so every pick below is a real change of row.
    start("EN", "2");
    openDialog();
    // Both "-" entries resolve to row 0 through selectZone, the one row that disables Compute.
    const std::pair<const char*, bool> rows[] = {
        {"GMT", true}, {"-", false}, {"Zulu", true}, {"Africa/Abidjan", true}, {"-", false}, {"Etc/GMT+1", true},
    };
    for (const auto& [zone, enabled] : rows) {
        selectZone(zone);
        EXPECT_EQ(dialog->BottoneCalcola()->enabled(), enabled) << zone;
    }
    // The user's pick raises the same handler.
    QComboBox* combo = dialog->MenuTimeZones()->comboBox();
    // setCurrentIndex alone does not emit activated, which Qt raises only for user picks, so the
    // test emits it to run the user's path.
    combo->setCurrentIndex(0);
    emit combo->activated(0);
    EXPECT_FALSE(dialog->BottoneCalcola()->enabled());
}

// OK is enabled only when the text equals what Str writes back for its numeric value: "01" reads
// as 1 and is written "1", "5.50" becomes "5.5" and "-0" becomes "0", so all three are refused.
TEST_F(TimeZoneDialog, OkIsEnabledOnlyForTextsStrWritesBack)
{
    struct Case {
        const char* text;
        bool ok;
    };
    const Case cases[] = {
        {"0", true},    {"2", true},   {"-3", true},   {"5.5", true},   {"-0.25", true}, {"", false},
        {"+1", false},  {"01", false}, {"1.0", false}, {"1,5", false},  {" 1", false},   {"1 ", false},
        {"abc", false}, {"-0", false}, {".5", false},  {"5.50", false},
    };
    start();
    openDialog();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        dialog->EditFieldDiff()->setText(c.text);
        EXPECT_EQ(dialog->BottoneOK()->enabled(), c.ok);
        // Typed by the user, the same.
        dialog->EditFieldDiff()->setText("x");
        type(c.text);
        EXPECT_EQ(dialog->EditFieldDiff()->text(), c.text);
        EXPECT_EQ(dialog->BottoneOK()->enabled(), c.ok);
    }
}

// ---------------------------------------------------------------------------
// Compute.

TEST_F(TimeZoneDialog, ComputeOnTheVenuesZoneWritesZeroAndSendsNothing)
{
    // Stored "3" with the venues' zone chosen: Compute writes "0" locally and never arms the timer
    // or opens a connection.
    start("EN", "3");
    openDialog();
    EXPECT_EQ(dialog->EditFieldDiff()->text(), "3");
    selectZone("Europe/Zurich");
    dialog->BottoneCalcola()->push();
    EXPECT_EQ(dialog->EditFieldDiff()->text(), "0");
    EXPECT_TRUE(dialog->BottoneOK()->enabled());
    EXPECT_TRUE(dialog->BottoneCalcola()->enabled());
    EXPECT_FALSE(dialog->DownloadIniziato);
    EXPECT_EQ(dialog->Timer1()->mode(), 0); // no request is ever armed
    EXPECT_TRUE(dialog->Messaggio()->visible());

    dialog->BottoneOK()->push();
    ASSERT_TRUE(waitClosed());
    // OK stores the computed zero, and the server confirms that no connection was ever made.
    EXPECT_EQ(app->TimeZoneSecondsDiff, 0);
    EXPECT_EQ(server.connectionsAccepted(), 0);
}

// What a lookup ends with shows where the focus does not go: the difference
// in its field, or the failure in the status line. A listening reader is
// told it, in the edition's words: the difference with the field's caption,
// also for the venues' own zone, which needs no lookup.
class TimeZoneOutcomeTold : public TimeZoneDialog, public ::testing::WithParamInterface<const char*> {};

TEST_P(TimeZoneOutcomeTold, ToAListeningReader)
{
    const bool english = QString(GetParam()) == "EN";
    // The Tokyo page yields a difference of 7 hours, as the lookup test reads from the field.
    server.setAnswer({.body = testsupport::TokyoPage()});
    start(GetParam(), "1");
    QAccessible::setActive(true); // a screen reader listens
    // Turns the reader off again even when an assertion ends the test early, so later tests do not
    // run with accessibility active.
    const auto quiet = qScopeGuard([] { QAccessible::setActive(false); });
    openDialog();
    // Nothing is announced merely by opening the dialog.
    EXPECT_EQ(dialog->announcement(), nullptr);
    const QString caption = english ? "Difference(hours):" : "Differenza (ore):";
    const struct {
        const char* zone;
        int status;
        QString told;
    } cases[] = {
        {"Asia/Tokyo", 200, caption + " 7"},
        {"Europe/Zurich", 200, caption + " 0"},
        {"Asia/Tokyo", 404,
         english ? "A connection error occurred. Retry ? (cod. 404)"
                 : "Errore di connessione. Vuoi riprovare? (cod. 404)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone + std::to_string(c.status));
        // The failing answer is set only for the last case, so the two earlier cases still get the
        // Tokyo page.
        if (c.status != 200)
            server.setAnswer({.status = c.status, .reason = "Not Found", .body = "gone"});
        ASSERT_TRUE(compute(c.zone));
        QAccessibleInterface* told = dialog->announcement();
        ASSERT_NE(told, nullptr);
        EXPECT_EQ(told->role(), QAccessible::Notification);
        EXPECT_EQ(told->text(QAccessible::Name), c.told);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, TimeZoneOutcomeTold, ::testing::Values("EN", "IT"));

TEST_F(TimeZoneDialog, ALookupFillsTheFieldAndStoresNothing)
{
    fw::SetPeriod(online::kRequestDelayName, std::nullopt);
    // Dripping the page 40 bytes at a time keeps the dialog receiving long enough for the wait
    // below to see its progress text.
    server.setAnswer({.body = testsupport::TokyoPage(), .delivery = Delivery::Drip, .dripBytes = 40});
    start("EN", "1");
    openDialog();
    selectZone("Asia/Tokyo");
    dialog->BottoneCalcola()->push();

    // Fetching; nothing is sent before the timer.
    EXPECT_FALSE(dialog->BottoneCalcola()->enabled());
    EXPECT_FALSE(dialog->BottoneOK()->enabled());
    EXPECT_TRUE(dialog->BottoneAnnulla()->enabled());
    EXPECT_TRUE(dialog->DownloadIniziato);
    EXPECT_FALSE(dialog->Messaggio()->visible());
    EXPECT_TRUE(dialog->TestoProgressione()->visible());
    EXPECT_EQ(dialog->TestoProgressione()->text(), "Checking network ...");
    EXPECT_TRUE(dialog->BarraStato()->visible());
    EXPECT_EQ(dialog->BarraStato()->maximum(), 0); // indeterminate
    EXPECT_EQ(dialog->Timer1()->mode(), 1);
    // No connection has been made yet: the request waits for the timer armed just above.
    EXPECT_EQ(server.connectionsAccepted(), 0);

    EXPECT_EQ(dialog->Timer1()->period(), 200);

    bool receivingShown = false;
    // The receiving text may show only briefly, so every poll ORs in whether it has been seen
    // while waiting for the lookup to end.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        receivingShown |= dialog->TestoProgressione()->text() == "Computing timezone difference. Please wait...";
        return !dialog->DownloadIniziato;
    }));
    EXPECT_TRUE(receivingShown);

    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests()[0].target(), (kQuery + "Asia/Tokyo").toUtf8());
    // No proxy is configured, so the request carries no proxy credentials.
    EXPECT_FALSE(server.requests()[0].hasHeader("Proxy-Authorization"));

    // Idle again, still open, the value selected whole for the user to keep or edit.
    EXPECT_TRUE(dialog->DownloadValido);
    EXPECT_EQ(dialog->EditFieldDiff()->text(), "7");
    EXPECT_EQ(dialog->EditFieldDiff()->lineEdit()->selectedText(), "7");
    EXPECT_TRUE(dialog->BottoneOK()->enabled());
    EXPECT_TRUE(dialog->BottoneCalcola()->enabled());
    EXPECT_TRUE(dialog->Messaggio()->visible());
    EXPECT_FALSE(dialog->TestoProgressione()->visible());
    EXPECT_FALSE(dialog->BarraStato()->visible());
    // The bar is hidden again but left full at 100.
    EXPECT_EQ(dialog->BarraStato()->value(), 100);
    expectNothingStored();

    // Cancel keeps the stored difference.
    dialog->BottoneAnnulla()->push();
    ASSERT_TRUE(waitClosed());
    expectNothingStored();
}

// Zone names holding '+' or '-' reach the server as they are; each compute on the one open dialog
// sends one request, four in all.
TEST_F(TimeZoneDialog, TheZoneGoesIntoTheAddressUnencoded)
{
    server.setAnswer({.body = testsupport::TokyoPage()});
    start();
    for (const char* zone : {"Etc/GMT+1", "Etc/GMT-14", "America/Port-au-Prince", "GMT"}) {
        SCOPED_TRACE(zone);
        ASSERT_TRUE(compute(zone));
        EXPECT_EQ(server.requests().last().target(), (kQuery + zone).toUtf8());
    }
    EXPECT_EQ(server.requests().size(), 4);
}

TEST_F(TimeZoneDialog, ALookupThroughTheProxyCarriesTheWholeAddressAndTheCredentials)
{
    HttpTestServer proxy;
    proxy.setAnswer({.body = testsupport::TokyoPage()});
    start();
    // Set after start but before the dialog opens, which then shows the proxy with " (AUTH)"
    // because a user name is set.
    app->ProxyServer = QString("127.0.0.1:%1").arg(proxy.port());
    app->ProxyUserName = "user";
    app->ProxyPassword = "pw";
    openDialog();
    EXPECT_TRUE(dialog->StaticText2()->visible());
    EXPECT_EQ(dialog->StaticText3()->text(), app->ProxyServer + " (AUTH)");
    ASSERT_TRUE(compute("Etc/GMT+1"));
    EXPECT_EQ(dialog->EditFieldDiff()->text(), "7");
    EXPECT_EQ(server.connectionsAccepted(), 0);
    ASSERT_EQ(proxy.requests().size(), 1);
    // Through a proxy the request target is the whole absolute address of the origin server, which
    // itself never receives a connection.
    EXPECT_EQ(proxy.requests()[0].target(), server.url(kQuery + "Etc/GMT+1").toUtf8());
    // The proxy receives a Basic credentials header built from the user and password set above.
    EXPECT_EQ(proxy.requests()[0].header("Proxy-Authorization"), "Basic dXNlcjpwdw==");
}

// ---------------------------------------------------------------------------
// Pages refused and transport failures: the failure text, the field kept.

TEST_F(TimeZoneDialog, RefusedAndUnreadablePagesLeaveTheFieldAndOkAsTheyWere)
{
    struct Case {
        const char* name;
        ScriptedAnswer answer;
        int code;
    };
    // Each case damages one part of the Tokyo page the parser needs; only NotFound fails on
    // status, the others arrive as 200 and fail with code 200 in the failure text.
    const QByteArray page = testsupport::TokyoPage();
    const Case cases[] = {
        {"NotFound", {.status = 404, .reason = "Not Found", .body = page}, 404},
        {"NoTitle", {.body = QByteArray(page).replace("Time Zone Converter", "Converter")}, 200},
        {"Empty", {.body = ""}, 200},
        {"NoBlockMarker", {.body = QByteArray(page).replace("converterTop", "top")}, 200},
        {"NoSplitMarker", {.body = QByteArray(page).replace("converts to", "is")}, 200},
        {"NoReferenceZone", {.body = QByteArray(page).replace("Europe/Zurich", "Zurich")}, 200},
        {"UnknownMonth", {.body = QByteArray(page).replace("Sun Jun 1", "Sun Jux 1")}, 200},
        {"InvalidDate", {.body = QByteArray(page).replace("Jun 1", "Feb 30")}, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        server.setAnswer(c.answer);
        start("EN", "1.5");
        ASSERT_TRUE(compute("Asia/Tokyo"));
        expectIdleAfterFailure(c.code, "1.5");
        expectNothingStored();

        // Compute again shows the error text until the timer replaces it.
        server.setAnswer({.delivery = Delivery::Hang});
        dialog->BottoneCalcola()->push();
        // Right after the push the old failure text is still shown, because only the timer's tick
        // replaces it.
        EXPECT_EQ(dialog->TestoProgressione()->text(), failureText(c.code));
        // Two requests in all: the failed lookup and this new one.
        ASSERT_TRUE(server.waitForRequests(2));
        dialog->BottoneAnnulla()->push();
        ASSERT_TRUE(waitClosed());
    }
}

// The lookup is plain HTTP: a page that claims a difference no real zone
// has is refused like a page of the wrong shape, and the field keeps its
// value. A difference the user types keeps its own rule.
TEST_F(TimeZoneDialog, ADifferenceNoRealZoneHasIsRefused)
{
    struct Case {
        const char* name;
        QByteArray page;
        const char* field; // nullptr: refused
    };
    // Differences are local minus reference: 04:30 against 18:30 the same day is -14 and accepted,
    // 02:30 against 18:30 is -16 and refused, the same hour a day later is +24 and refused, and
    // 01:00 on Jan 1 against 12:00 on Dec 31 is +13 and accepted.
    const Case cases[] = {
        {"YearsApart", testsupport::ZonePage("12:00:00 Fri Dec 31, 9999 X", "12:00:00 Mon Jan 1, 0001 Y"), nullptr},
        {"ADayApart", testsupport::ZonePage("18:30:00 Mon Jun 2, 2008 X", "18:30:00 Sun Jun 1, 2008 Y"), nullptr},
        {"SixteenHoursBehind", testsupport::ZonePage("02:30:00 Sun Jun 1, 2008 X", "18:30:00 Sun Jun 1, 2008 Y"),
         nullptr},
        // The widest real ones: UTC-12 against summer's UTC+2, UTC+14 against winter's UTC+1.
        {"FourteenHoursBehind", testsupport::ZonePage("04:30:00 Sun Jun 1, 2008 X", "18:30:00 Sun Jun 1, 2008 Y"),
         "-14"},
        {"ThirteenHoursAhead", testsupport::ZonePage("01:00:00 Tue Jan 1, 2008 X", "12:00:00 Mon Dec 31, 2007 Y"),
         "13"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        server.setAnswer({.body = c.page});
        start("EN", "1.5");
        // The zone only shapes the request; the scripted page decides the difference.
        ASSERT_TRUE(compute("Pacific/Kiritimati"));
        if (c.field) {
            EXPECT_EQ(dialog->EditFieldDiff()->text(), c.field);
            EXPECT_TRUE(dialog->BottoneOK()->enabled());
            continue;
        }
        expectIdleAfterFailure(200, "1.5");
        expectNothingStored();
    }

    // A typed value is judged only by the field rule, so this large whole number enables OK
    // although no page could supply it.
    type("87649416");
    EXPECT_TRUE(dialog->BottoneOK()->enabled());
}

// A site that accepts and then goes silent fails the lookup after the idle
// period (shortened here from its 30 seconds).
TEST_F(TimeZoneDialog, ASilentSiteFailsTheLookupWithTheTimeoutCode)
{
    // Shortens the client's idle period to 300 ms so the hanging answer times out quickly.
    fw::SetPeriod(fw::HttpClient::IdlePeriodName, 300);
    server.setAnswer({.delivery = Delivery::Hang});
    start("EN", "2");
    ASSERT_TRUE(compute("Asia/Tokyo"));
    expectIdleAfterFailure(fw::HttpTimeout, "2");
    expectNothingStored();
}

TEST_F(TimeZoneDialog, AfterAFailureTypingEnablesOkAgain)
{
    start("EN", "2");
    // Nothing listens on a free port, so the connection is refused; "*TIMEZONEAREANAME*" is
    // replaced by the zone, as the request targets in the other tests show.
    app->UrlTimeZoneConverter =
        QString("http://127.0.0.1:%1").arg(testsupport::FreePort()) + kQuery + "*TIMEZONEAREANAME*";
    ASSERT_TRUE(compute("Asia/Tokyo"));
    expectIdleAfterFailure(fw::HttpConnectionRefused, "2");
    // The failure disabled OK; a valid typed value enables it again without another lookup.
    type("3");
    EXPECT_TRUE(dialog->BottoneOK()->enabled());

    // Compute again, with the site back, runs the whole lookup on the same client.
    app->UrlTimeZoneConverter = server.url(kQuery + "*TIMEZONEAREANAME*");
    server.setAnswer({.body = testsupport::TokyoPage()});
    ASSERT_TRUE(compute("Asia/Tokyo"));
    EXPECT_EQ(dialog->EditFieldDiff()->text(), "7");
    EXPECT_TRUE(dialog->BottoneOK()->enabled());
}

// ---------------------------------------------------------------------------
// A second Compute, cancelling and closing.

TEST_F(TimeZoneDialog, ASecondComputeReplacesTheRunningLookup)
{
    // Tokyo's request hangs; every other zone gets 18:30 against 13:30, a difference of 5 hours.
    server.setResponder([](const testsupport::RecordedRequest& request) {
        if (request.target().endsWith("zone=Asia/Tokyo"))
            return ScriptedAnswer{.delivery = Delivery::Hang};
        return ScriptedAnswer{
            .body = testsupport::ZonePage("18:30:00 Sun Jun 1, 2008 ICT", "13:30:00 Sun Jun 1, 2008 CEST")};
    });
    start();
    openDialog();
    selectZone("Asia/Tokyo");
    dialog->BottoneCalcola()->push();
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_FALSE(dialog->BottoneCalcola()->enabled());

    // The popup stays usable and enables Compute again.
    selectZone("Asia/Bangkok");
    EXPECT_TRUE(dialog->BottoneCalcola()->enabled());
    dialog->BottoneCalcola()->push();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !dialog->DownloadIniziato; }));

    EXPECT_EQ(dialog->EditFieldDiff()->text(), "5");
    ASSERT_EQ(server.requests().size(), 2);
    EXPECT_EQ(server.requests()[1].target(), (kQuery + "Asia/Bangkok").toUtf8());
    // The first connection is closed, and nothing of it arrives later.
    ASSERT_TRUE(testsupport::waitUntil([&] { return server.openConnections() == 0; }));
    EXPECT_EQ(dialog->EditFieldDiff()->text(), "5");
}

TEST_F(TimeZoneDialog, CancelBeforeTheTimerSendsNothingEver)
{
    server.setAnswer({.body = testsupport::TokyoPage()});
    start();
    openDialog();
    selectZone("Asia/Tokyo");
    // Cancel comes before the 200 ms timer can fire, so this lookup never sends anything.
    dialog->BottoneCalcola()->push();
    dialog->BottoneAnnulla()->push();
    ASSERT_TRUE(waitClosed());
    expectNothingStored();

    // A later lookup, whose own timer outlasts the first one's, sends one request.
    ASSERT_TRUE(compute("Asia/Tokyo"));
    EXPECT_EQ(dialog->EditFieldDiff()->text(), "7");
    EXPECT_EQ(server.connectionsAccepted(), 1);
}

TEST_F(TimeZoneDialog, CancelOrCloseBoxAbandonAHangingLookup)
{
    // Both ways run on a fresh fixture; a valid "4" is typed first to show that closing without OK
    // stores nothing.
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "cancel");
        TearDown();
        SetUp();
        server.setAnswer({.delivery = Delivery::Hang});
        start();
        openDialog();
        type("4");
        selectZone("Asia/Tokyo");
        dialog->BottoneCalcola()->push();
        ASSERT_TRUE(server.waitForRequests(1));
        if (closeBox)
            dialog->frameWidget()->close();
        else
            dialog->BottoneAnnulla()->push();
        ASSERT_TRUE(waitClosed());
        EXPECT_EQ(fw::Windows::find<FinestraImpostaFuso>(), nullptr);
        ASSERT_TRUE(testsupport::waitUntil([&] { return server.openConnections() == 0; }));
        expectNothingStored();
    }
}

// ---------------------------------------------------------------------------
// OK on the running main window.

class TimeZoneDialogOk : public TimeZoneDialog, public ::testing::WithParamInterface<int> {};

// Parameterised on the main window's tab page: page 0 checks the group labels, pages 1 and 3 the
// bracket labels.
TEST_P(TimeZoneDialogOk, StoresTheDifferenceAndEveryShownTimeFollows)
{
    const int page = GetParam();
    Window1& main = start();
    // The third group button selects group C, which the app numbers 3.
    QTest::mouseClick(main.TastoGruppo(2)->widget(), Qt::LeftButton); // group C
    ASSERT_EQ(app->GruppoAttivo, 3);
    main.TabPanel1()->setValue(page);
    main.PopupMenuFiltroCalendario()->setListIndex(2);
    // Cleared so the check below shows that OK is what marks the data modified.
    app->DatiModificati = false;
    // Proxy settings are set so the rebuilt settings row can be checked to carry them.
    app->ProxyServer = "proxy.example:3128";
    app->ProxyUserName = "user";
    app->ProxyPassword = "pw";
    openDialog();
    type("5.5");
    // Cleared so only the handler calls made by OK are counted.
    trace.clear();
    dialog->BottoneOK()->push();
    ASSERT_TRUE(waitClosed());

    // 5.5 hours is 19800 seconds.
    EXPECT_EQ(app->TimeZoneSecondsDiff, 5.5 * 3600);
    // The settings row is rebuilt whole from the current settings.
    EXPECT_EQ(app->Riga[3], "3<->5.5<->proxy.example:3128<->user<->cHc=");
    EXPECT_TRUE(app->DatiModificati);
    EXPECT_FALSE(app->SospendiSensibilitaCampoFuso);
    EXPECT_EQ(main.CampoDiffFuso(0)->text(), "5.5");
    EXPECT_EQ(main.CampoDiffFuso(1)->text(), "5.5");
    // Both fields were written under the guard: their handler did no work
    // of its own (it would have copied the text and converted again).
    using Calls = std::vector<testsupport::HandlerCall>;
    EXPECT_EQ(callsOf("CampoDiffFuso_TextChange"),
              (Calls{{"CampoDiffFuso_TextChange", 0}, {"CampoDiffFuso_TextChange", 1}}));

    // The labels of the page shown follow the new difference.
    if (page == 0) {
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(main.Testo(3 * k)->text(), kickoff::GroupLabel(app->Riga[31 * 3 - 26 + 5 * k], 5.5 * 3600)) << k;
    } else {
        // Bracket labels are rebuilt from the dates kept in TestoDatatabelloneMemoria with the new
        // difference.
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(main.TestoDatatabellone(i)->text(),
                      kickoff::KnockoutLabel(main.TestoDatatabelloneMemoria[i], 5.5 * 3600))
                << i;
    }
    // The schedule is rebuilt by re-selecting the filter's own row.
    EXPECT_EQ(callsOf("PopupMenuFiltroCalendario_Change"), (Calls{{"PopupMenuFiltroCalendario_Change"}}));
    EXPECT_EQ(main.PopupMenuFiltroCalendario()->listIndex(), 2);

    // Memory only, until the next save; the next run then shows it.
    EXPECT_EQ(testsupport::ReadBytes(databasePath()), fileAtStart);
    app->chooseMenuItem("SaveDatabase");
    Window1& next = restart();
    EXPECT_EQ(app->TimeZoneSecondsDiff, 5.5 * 3600);
    EXPECT_EQ(next.CampoDiffFuso(0)->text(), "5.5");
}

INSTANTIATE_TEST_SUITE_P(Pages, TimeZoneDialogOk, ::testing::Values(0, 1, 3));

TEST_F(TimeZoneDialog, OkTakesALookedUpValueAndRunsAlsoForAnUnchangedOne)
{
    server.setAnswer({.body = testsupport::TokyoPage()});
    // The stored 7 equals the looked-up 7, yet OK still marks the data modified, rewrites the row
    // and rebuilds the schedule once.
    Window1& main = start("EN", "7");
    ASSERT_TRUE(compute("Asia/Tokyo"));
    trace.clear();
    QTest::keyClick(dialog->frameWidget(), Qt::Key_Return); // the default button
    ASSERT_TRUE(waitClosed());
    EXPECT_EQ(app->TimeZoneSecondsDiff, 7 * 3600);
    EXPECT_TRUE(app->DatiModificati);
    EXPECT_EQ(fw::NthField(app->Riga[3], "<->", 2), "7");
    EXPECT_EQ(main.CampoDiffFuso(1)->text(), "7");
    EXPECT_EQ(callsOf("PopupMenuFiltroCalendario_Change").size(), 1u);
}

TEST_F(TimeZoneDialog, OkDuringALookupStoresTheTypedValueAndDropsTheLookup)
{
    server.setAnswer({.delivery = Delivery::Hang});
    start();
    openDialog();
    selectZone("Asia/Tokyo");
    dialog->BottoneCalcola()->push();
    ASSERT_TRUE(server.waitForRequests(1));
    // OK is disabled while the lookup runs; typing a valid value enables it even though the lookup
    // is still pending.
    EXPECT_FALSE(dialog->BottoneOK()->enabled());
    type("-3");
    ASSERT_TRUE(dialog->BottoneOK()->enabled());
    dialog->BottoneOK()->push();
    ASSERT_TRUE(waitClosed());
    EXPECT_EQ(app->TimeZoneSecondsDiff, -3 * 3600);
    // After the abandoned connection is closed, the stored value is still the typed one, so the
    // dropped lookup writes nothing.
    ASSERT_TRUE(testsupport::waitUntil([&] { return server.openConnections() == 0; }));
    EXPECT_EQ(app->TimeZoneSecondsDiff, -3 * 3600);
}

} // namespace
