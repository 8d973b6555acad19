// The online results update through the real application and main window,
// offscreen, against a real HTTP server on 127.0.0.1 (and a real tinyproxy):
// the dialog's states, the pages it accepts or refuses, what goes on the wire
// for each proxy setting, transport failures, cancelling, the new-version
// notice and the refresh of the page shown.
#include "core/app.h"
#include "framework/seams.h"
#include "logic/builtin_data.h"
#include "logic/text.h"
#include "main_window/window1.h"
#include "online/finestra_aggiorna_db.h"
#include "online/online_fetch.h"
#include "online_dialog.h"
#include "support/http_test_server.h"
#include "support/tinyproxy.h"
#include "support/wait.h"

#include <QAccessible>
#include <QFile>
#include <QLocale>
#include <QMainWindow>
#include <QPushButton>
#include <QScopeGuard>

#include <map>
#include <optional>

namespace {

using testsupport::HttpTestServer;
using testsupport::ScriptedAnswer;
using Delivery = ScriptedAnswer::Delivery;

const QString kPathEN = "/brisko2008/onlineupdate/db_brisko2008_en.txt";
const QString kUpdatePage = "http://www.zuva.example/brisko2008/update.html";

using testsupport::ReadBytes;

class OnlineUpdate : public onlinetest::OnlineDialogTest<FinestraAggiornaDB> {
protected:
    OnlineUpdate() : OnlineDialogTest("OpzioniAggiornaOnline") {}

    // Start-up with the update address on the test's server.
    Window1& start(const QString& language = "EN")
    {
        fw::SetServerBase("update", server().base());
        return OnlineDialogTest::start(language);
    }

    // The online database: the rows the program holds, with other results,
    // other settings in line 3, more lines than the file has, and line 1
    // naming a version.
    QStringList onlineLines(const QString& version = "1.0", const QString& address = kUpdatePage) const
    {
        QStringList lines;
        for (int i = 1; i <= 165; ++i)
            lines << app->Riga[i];
        lines[0] = address + "<->" + version + "<->brisko2008onlinedb";
        lines[2] = "4<->9<->evil.example:1<->mallory<->c2VjcmV0";
        lines[7] = "3"; // group A, match 0, home goals
        lines[8] = "1";
        lines[129] = app->Riga[6];  // group A winner: its first match's home team
        lines[135] = app->Riga[37]; // group B runner-up: its first match's home team
        lines[149] = "2";           // quarter-final 0, A1 against B2
        lines[150] = "0";
        for (int i = 166; i <= 200; ++i)
            lines << QString("extra line %1").arg(i);
        return lines;
    }
    QByteArray onlineDatabase(const QString& version = "1.0", const QString& address = kUpdatePage,
                              const QByteArray& lineEnd = "\r\n") const
    {
        return testsupport::JoinLines(onlineLines(version, address), lineEnd);
    }

    // Presses OK and waits until the dialog has closed or is idle again.
    bool runUpdate()
    {
        FinestraAggiornaDB& d = dialog ? *dialog : openDialog();
        d.BottoneOK()->push();
        return testsupport::waitUntil([&] { return !dialog || !dialog->DownloadIniziato; });
    }

    void expectIdleAfterFailure(const QString& text)
    {
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->TestoProgressione()->text(), text);
        EXPECT_TRUE(dialog->TestoProgressione()->visible());
        EXPECT_FALSE(dialog->Messaggio()->visible());
        EXPECT_TRUE(dialog->BarraStato()->visible());
        EXPECT_EQ(dialog->BarraStato()->maximum(), 100);
        EXPECT_EQ(dialog->BarraStato()->value(), 0);
        EXPECT_TRUE(dialog->BottoneOK()->enabled());
        EXPECT_TRUE(dialog->BottoneAnnulla()->enabled());
        EXPECT_FALSE(dialog->DownloadIniziato);
    }

    void expectNothingChanged()
    {
        expectRowsAndFileAsAtStart();
        EXPECT_FALSE(app->DatiGruppoModificati);
    }

    // A new application, main window and server for the next case of a table.
    void nextCase()
    {
        TearDown();
        fw::ResetSeamsForTest();
        serverInstance = std::make_unique<HttpTestServer>();
        openedUrls.clear();
        SetUp();
    }
    HttpTestServer& server() { return *serverInstance; }

    std::unique_ptr<HttpTestServer> serverInstance = std::make_unique<HttpTestServer>();
};

// ---------------------------------------------------------------------------
// Opening.

class OnlineUpdateOpening : public OnlineUpdate, public ::testing::WithParamInterface<const char*> {};

TEST_P(OnlineUpdateOpening, IsIdleWithTheLanguagesTexts)
{
    const bool english = QString(GetParam()) == "EN";
    start(GetParam());
    FinestraAggiornaDB& d = openDialog();
    const QString cr = fw::Chr(13);

    EXPECT_EQ(d.title(), english ? "Online Results Update ..." : "Aggiornamento risultati ...");
    EXPECT_EQ(d.content()->size(), QSize(400, 115));
    EXPECT_EQ(d.Messaggio()->text(),
              english ? "Do you want to update the matches results on-line?" + cr
                            + "(an active internet connnection is required)"
                      : QString::fromUtf8("Vuoi aggiornare i risultati degli incontri via internet ?") + cr
                            + QString::fromUtf8("(è richiesta una connesione attiva)"));
    EXPECT_TRUE(d.Messaggio()->visible());
    EXPECT_EQ(d.TestoProgressione()->text(), english ? "Checking network ..." : "Verifico la connessione ...");
    EXPECT_FALSE(d.TestoProgressione()->visible());
    EXPECT_FALSE(d.BarraStato()->visible());
    EXPECT_FALSE(d.StaticText1()->visible());
    EXPECT_FALSE(d.StaticText2()->visible());
    EXPECT_EQ(d.StaticText2()->text(), "-");
    EXPECT_EQ(d.BottoneAnnulla()->caption(), english ? "Cancel" : "Annulla");
    EXPECT_EQ(d.BottoneOK()->caption(), "OK");
    EXPECT_TRUE(d.BottoneOK()->isDefault());
    EXPECT_FALSE(d.BottoneAnnulla()->button()->autoDefault());
    EXPECT_TRUE(d.BottoneOK()->enabled());
    EXPECT_TRUE(d.BottoneAnnulla()->enabled());
    EXPECT_FALSE(d.DownloadIniziato);
    EXPECT_EQ(d.Timer1()->mode(), 0);

    // The menu brings the same dialog back rather than a second one.
    app->chooseMenuItem("OpzioniAggiornaOnline");
    EXPECT_EQ(fw::Windows::find<FinestraAggiornaDB>(), &d);
}

INSTANTIATE_TEST_SUITE_P(Languages, OnlineUpdateOpening, ::testing::Values("EN", "IT"));

TEST_F(OnlineUpdate, ProxyLabelsShowTheSettingAndWhetherItAuthenticates)
{
    struct Case {
        const char* server;
        const char* user;
        const char* password;
        bool shown;
        const char* serverText;
    };
    const Case cases[] = {
        {"", "user", "pw", false, "-"},
        {"proxy.example:3128", "user", "pw", true, "proxy.example:3128 (AUTH)"},
        {"proxy.example", "", "pw", true, "proxy.example"}, // a password alone: no (AUTH)
        {"proxy.example", "", "", true, "proxy.example"},
    };
    start("EN");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.server);
        app->ProxyServer = c.server;
        app->ProxyUserName = c.user;
        app->ProxyPassword = c.password;
        FinestraAggiornaDB& d = openDialog();
        EXPECT_EQ(d.StaticText1()->visible(), c.shown);
        EXPECT_EQ(d.StaticText1()->text(), "Using proxy:");
        EXPECT_EQ(d.StaticText2()->visible(), c.shown);
        EXPECT_EQ(d.StaticText2()->text(), c.serverText);
        d.BottoneAnnulla()->push();
        ASSERT_TRUE(waitClosed());
    }
}

// ---------------------------------------------------------------------------
// An accepted update.

TEST_F(OnlineUpdate, StartsFetchingAndSendsNothingBeforeTheTimer)
{
    fw::SetPeriod(online::kRequestDelayName, std::nullopt);
    server().setAnswer({.body = QByteArray(100, 'x'), .delivery = Delivery::HoldBody});
    start("EN");
    FinestraAggiornaDB& d = openDialog();
    d.BottoneOK()->push();

    EXPECT_FALSE(d.BottoneOK()->enabled());
    EXPECT_TRUE(d.BottoneAnnulla()->enabled());
    EXPECT_TRUE(d.DownloadIniziato);
    EXPECT_FALSE(d.Messaggio()->visible());
    EXPECT_TRUE(d.TestoProgressione()->visible());
    EXPECT_EQ(d.TestoProgressione()->text(), "Checking network ...");
    EXPECT_TRUE(d.BarraStato()->visible());
    EXPECT_EQ(d.BarraStato()->maximum(), 0); // indeterminate
    EXPECT_EQ(d.Timer1()->mode(), 1);
    EXPECT_EQ(d.Timer1()->period(), 200);
    EXPECT_EQ(server().connectionsAccepted(), 0);

    ASSERT_TRUE(server().waitForRequests(1));
    EXPECT_EQ(d.Timer1()->mode(), 0);
    ASSERT_TRUE(testsupport::waitUntil([&] { return d.TestoProgressione()->text() == app->MsgHostContattato; }))
        << d.TestoProgressione()->text().toStdString();
    EXPECT_EQ(d.BarraStato()->maximum(), 0);
    EXPECT_EQ(server().requests()[0].requestLine, ("GET " + kPathEN + " HTTP/1.1").toUtf8());
    EXPECT_FALSE(server().requests()[0].hasHeader("Proxy-Authorization"));
}

TEST_F(OnlineUpdate, ReplacesTheRowsInMemoryAndTheFileOnlyOnSave)
{
    start("EN");
    const QStringList lines = onlineLines();
    server().setAnswer({.body = onlineDatabase()});
    ASSERT_TRUE(runUpdate());
    ASSERT_TRUE(waitClosed());

    for (int i = 1; i <= 329; ++i) {
        if (i == 3)
            continue;
        EXPECT_EQ(app->Riga[i], i <= lines.size() ? lines[i - 1] : QString()) << "row " << i;
    }
    EXPECT_EQ(app->Riga[0], rowsAtStart[0]);
    // The current settings, not the online database's line 3.
    EXPECT_EQ(app->Riga[3], "1<->0<-><-><->");
    EXPECT_EQ(app->GruppoAttivo, 1);
    EXPECT_EQ(app->ProxyServer, "");

    EXPECT_TRUE(app->DatiModificati);
    EXPECT_TRUE(app->DatiGruppoModificati);
    EXPECT_TRUE(app->DatiTabelloneModificati);
    EXPECT_TRUE(app->AlberoTabelloneDaAggiornare); // groups page shown: left for the page switch
    EXPECT_TRUE(app->TabelloneDaAggiornare);
    EXPECT_TRUE(app->PrimoClickSulTabellone);
    EXPECT_TRUE(app->PrimoClickSulleStatistiche);
    EXPECT_TRUE(app->StatisticheDaAggiornare);
    EXPECT_FALSE(app->SospendiSensibilitaTabellone);
    EXPECT_TRUE(fw::ShownMessages().isEmpty()); // same version: no notice, no success message

    // Nothing reaches the file until the user saves; then lines 1-165 are rows 1-165.
    EXPECT_EQ(ReadBytes(databasePath()), fileAtStart);
    app->chooseMenuItem("SaveDatabase");
    const QStringList saved = QString::fromUtf8(ReadBytes(databasePath())).split('\n');
    ASSERT_GE(saved.size(), 165);
    for (int i = 1; i <= 165; ++i)
        EXPECT_EQ(saved[i - 1], app->Riga[i]) << "line " << i;
    EXPECT_EQ(saved.size(), 166); // and nothing after line 165
    EXPECT_FALSE(app->DatiModificati);

    // The next run shows what the update showed.
    Window1* main = fw::Windows::find<Window1>();
    const QString shownDate = main->Testo(0)->text();
    Window1& next = restart();
    EXPECT_EQ(next.Risultato(0)->text(), "3");
    EXPECT_EQ(next.Risultato(1)->text(), "1");
    EXPECT_EQ(next.Testo(0)->text(), shownDate);
    EXPECT_EQ(next.RisultatoQuarti(0)->text(), "2");
}

// The other edition's file read at start, then replaced by this edition's
// page: the save writes the page's rows, nothing of what the file held (its
// placeholder included).
TEST_F(OnlineUpdate, ThePageReplacesAnotherEditionsFileWhole)
{
    writeDatabase({}, "IT");
    ASSERT_TRUE(QFile::rename(folder.filePath("Brisko 2008 DB (ITA).tdb"), folder.filePath("Brisko 2008 DB (EN).tdb")));
    start("EN");
    ASSERT_EQ(app->DatabaseLanguage(), "IT");
    ASSERT_EQ(app->Riga[131], "(not fixed)");
    QStringList page = core::BuiltInDatabaseRows({.appLanguage = "EN",
                                                  .daStabilireTxt = app->DaStabilireTxt,
                                                  .webSiteURL = app->WebSiteURL,
                                                  .appVersion = app->AppVersion,
                                                  .docType = app->DocType});
    page[0] = kUpdatePage + "<->1.0<->brisko2008onlinedb";
    page[7] = "3";
    server().setAnswer({.body = testsupport::JoinLines(page, "\n")});
    ASSERT_TRUE(runUpdate());
    ASSERT_TRUE(waitClosed());
    EXPECT_EQ(app->DatabaseLanguage(), "EN");

    app->chooseMenuItem("SaveDatabase");
    EXPECT_FALSE(app->DatiModificati);
    const QStringList saved = QString::fromUtf8(ReadBytes(databasePath())).split('\n');
    ASSERT_EQ(saved.size(), 166);
    for (int i = 1; i <= 165; ++i)
        EXPECT_EQ(saved[i - 1], i == 3 ? app->Riga[3] : page[i - 1]) << "line " << i;
}

TEST_F(OnlineUpdate, QuittingWithoutSavingKeepsTheFileAsItWas)
{
    start("EN");
    server().setAnswer({.body = onlineDatabase()});
    ASSERT_TRUE(runUpdate());
    ASSERT_TRUE(waitClosed());
    ASSERT_EQ(app->Riga[8], "3");

    Window1& next = restart();
    EXPECT_EQ(ReadBytes(databasePath()), fileAtStart);
    for (int i = 1; i <= 165; ++i)
        EXPECT_EQ(app->Riga[i], rowsAtStart[i]) << "row " << i;
    EXPECT_EQ(next.Risultato(0)->text(), rowsAtStart[8]);
}

TEST_F(OnlineUpdate, TheSettingsRowIsWrittenInTheCLocaleUnderAnItalianOne)
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    start("IT");
    app->TimeZoneSecondsDiff = 5.5 * 3600;
    app->GruppoAttivo = 3;
    app->ProxyUserName = "user";
    app->ProxyPassword = QString::fromUtf8("pé");
    server().setResponder(
        [this](const testsupport::RecordedRequest&) { return ScriptedAnswer{.body = onlineDatabase()}; });
    // Through the server as its own proxy.
    app->ProxyServer = QString("127.0.0.1:%1").arg(server().port());
    ASSERT_TRUE(runUpdate());
    QLocale::setDefault(saved);
    ASSERT_TRUE(waitClosed());
    EXPECT_EQ(app->Riga[3], QString("3<->5.5<->127.0.0.1:%1<->user<->cOk=").arg(server().port()));
    EXPECT_EQ(server().requests()[0].target(), server().url("/brisko2008/onlineupdate/db_brisko2008_it.txt").toUtf8());
}

// ---------------------------------------------------------------------------
// Pages the dialog refuses: the failure text with the HTTP status, nothing changed.

struct RefusedPage {
    const char* name;
    ScriptedAnswer answer;
    int code;
};

class OnlineUpdateRefuses : public OnlineUpdate, public ::testing::WithParamInterface<RefusedPage> {};

TEST_P(OnlineUpdateRefuses, ShowsTheStatusAndChangesNothing)
{
    start("EN");
    ScriptedAnswer answer = GetParam().answer;
    if (answer.body == "<database>")
        answer.body = onlineDatabase();
    server().setAnswer(answer);
    ASSERT_TRUE(runUpdate());
    expectIdleAfterFailure(QString("A connection error occurred. Retry ? (cod. %1)").arg(GetParam().code));
    expectNothingChanged();
    EXPECT_FALSE(dialog->DownloadValido);
    EXPECT_TRUE(openedUrls.isEmpty());
    EXPECT_EQ(server().requests().size(), 1); // a redirect is not followed
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Pages, OnlineUpdateRefuses,
    ::testing::Values(
        RefusedPage{"NotFound", {.status = 404, .reason = "Not Found", .body = "<database>"}, 404},
        RefusedPage{"ServerError", {.status = 500, .reason = "Internal Server Error", .body = "<database>"}, 500},
        RefusedPage{"Redirect", {.status = 302, .reason = "Found", .headers = {{"Location", "/brisko2008/x.txt"}},
                                 .body = "<database>"}, 302},
        RefusedPage{"EmptyBody", {.body = ""}, 200},
        RefusedPage{"ErrorPageOfTheServer", {.body = "<html><title>Oops</title></html>\r\n"}, 200},
        RefusedPage{"OtherDocument", {.body = "a<->1.0<->otherdocument\r\nrow 2\r\n"}, 200}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// A failure shows in the status line, which the focus does not reach (it
// goes back to the buttons): a listening reader is told it, in the
// edition's words, as the notification it reads as it shows.
class OnlineUpdateFailureTold : public OnlineUpdate, public ::testing::WithParamInterface<const char*> {};

TEST_P(OnlineUpdateFailureTold, ToAListeningReader)
{
    const bool english = QString(GetParam()) == "EN";
    start(GetParam());
    QAccessible::setActive(true); // a screen reader listens
    const auto quiet = qScopeGuard([] { QAccessible::setActive(false); });
    server().setAnswer({.status = 404, .reason = "Not Found", .body = "gone"});
    openDialog();
    EXPECT_EQ(dialog->announcement(), nullptr);
    ASSERT_TRUE(runUpdate());
    const QString failure = english ? "A connection error occurred. Retry ? (cod. 404)"
                                    : "Errore di connessione. Vuoi riprovare? (cod. 404)";
    expectIdleAfterFailure(failure);
    QAccessibleInterface* told = dialog->announcement();
    ASSERT_NE(told, nullptr);
    EXPECT_EQ(told->role(), QAccessible::Notification);
    EXPECT_EQ(told->text(QAccessible::Name), failure);
}

INSTANTIATE_TEST_SUITE_P(Languages, OnlineUpdateFailureTold, ::testing::Values("EN", "IT"));

// A success closes the dialog and shows nothing: the main window, which
// outlives it, tells a listening reader that the results are new, in the
// edition's words, once the dialog has gone.
class OnlineUpdateSuccessTold : public OnlineUpdate, public ::testing::WithParamInterface<const char*> {};

TEST_P(OnlineUpdateSuccessTold, ByTheMainWindow)
{
    Window1& main = start(GetParam());
    QAccessible::setActive(true);
    const auto quiet = qScopeGuard([] { QAccessible::setActive(false); });
    server().setAnswer({.body = onlineDatabase()});
    ASSERT_TRUE(runUpdate());
    ASSERT_TRUE(waitClosed());
    ASSERT_TRUE(testsupport::waitUntil([&] { return main.announcement() != nullptr; }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QAccessibleInterface* told = main.announcement();
    ASSERT_NE(told, nullptr);
    EXPECT_EQ(told->role(), QAccessible::Notification);
    EXPECT_EQ(told->text(QAccessible::Name), QString(GetParam()) == "EN" ? "Results updated" : "Risultati aggiornati");
}

INSTANTIATE_TEST_SUITE_P(Languages, OnlineUpdateSuccessTold, ::testing::Values("EN", "IT"));

// A connection that drops mid-page with no length announced looks like a
// whole page to the transfer: the page itself must hold every row of the
// results file, with the captions in their rows.
TEST_F(OnlineUpdate, APageThatDoesNotHoldEveryRowIsRefused)
{
    struct Case {
        const char* name;
        std::function<QByteArray(const QByteArray&)> cut;
        Delivery delivery;
    };
    const auto linesUpTo = [](const QByteArray& page, int count) {
        qsizetype end = -1;
        for (int i = 0; i < count; ++i)
            end = page.indexOf("\r\n", end + 1);
        return page.left(end + 2);
    };
    const Case cases[] = {
        {"DroppedHalfway", [](const QByteArray& page) { return page.left(page.size() / 2); }, Delivery::Whole},
        {"DroppedWhileDripping", [](const QByteArray& page) { return page.left(page.size() / 3); }, Delivery::Drip},
        {"DroppedAfterLine164", [&](const QByteArray& page) { return linesUpTo(page, 164); }, Delivery::Whole},
        {"CaptionMissing",
         [](const QByteArray& page) { return QByteArray(page).replace("\r\nCLASSIFICATION\r\n", "\r\n\r\n"); },
         Delivery::Whole},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nextCase();
        start("EN");
        server().setAnswer({.body = c.cut(onlineDatabase()),
                            .announceLength = false,
                            .delivery = c.delivery,
                            .dripBytes = 2048,
                            .dripIntervalMs = 1});
        ASSERT_TRUE(runUpdate());
        expectIdleAfterFailure("A connection error occurred. Retry ? (cod. 200)");
        expectNothingChanged();
        EXPECT_FALSE(dialog->DownloadValido);
        EXPECT_EQ(fw::Windows::find<FinestraAggiornaDB>(), dialog);
    }

    // Exactly the rows of the file, the last one unended, is a whole page.
    nextCase();
    start("EN");
    QStringList lines = onlineLines();
    lines[164] = "1";
    server().setAnswer(
        {.body = linesUpTo(testsupport::JoinLines(lines, "\r\n"), 165).chopped(2), .announceLength = false});
    ASSERT_TRUE(runUpdate());
    ASSERT_TRUE(waitClosed());
    EXPECT_EQ(app->Riga[165], "1");
    EXPECT_EQ(app->Riga[166], "");
}

// What the update takes, a save writes and the next start reads: a page
// with a row the results file's reader would refuse (a broken server, or
// anyone on the plain-HTTP path) is refused like a page with a caption out
// of place.
TEST_F(OnlineUpdate, APageWithARowTheResultsFileCannotHoldIsRefused)
{
    start("EN");
    QStringList lines = onlineLines();
    lines[6 - 1] = QString(100000, 'x');
    server().setAnswer({.body = testsupport::JoinLines(lines, "\r\n")});
    ASSERT_TRUE(runUpdate());
    expectIdleAfterFailure("A connection error occurred. Retry ? (cod. 200)");
    expectNothingChanged();
    EXPECT_FALSE(dialog->DownloadValido);

    // A row at the bound is taken, saved, and read back at the next start.
    nextCase();
    start("EN");
    lines[6 - 1] = QString(64 << 10, 'x');
    server().setAnswer({.body = testsupport::JoinLines(lines, "\r\n")});
    ASSERT_TRUE(runUpdate());
    ASSERT_TRUE(waitClosed());
    app->chooseMenuItem("SaveDatabase");
    EXPECT_FALSE(app->DatiModificati);
    fw::RecordShownMessages(true);
    Window1& next = restart();
    EXPECT_TRUE(fw::ShownMessages().isEmpty());
    EXPECT_EQ(next.Testo(1)->text(), lines[6 - 1]);
    EXPECT_EQ(next.Risultato(0)->text(), "3");
}

// A server that accepts and then goes silent fails the request after the
// idle period (shortened here from its 30 seconds), like any failure.
TEST_F(OnlineUpdate, ASilentServerFailsTheRequestWithTheTimeoutCode)
{
    for (Delivery delivery : {Delivery::Hang, Delivery::Stall}) {
        nextCase();
        fw::SetPeriod(fw::HttpClient::IdlePeriodName, 300);
        start("EN");
        server().setAnswer({.body = onlineDatabase(), .delivery = delivery, .dripBytes = 1000});
        ASSERT_TRUE(runUpdate());
        expectIdleAfterFailure(QString("A connection error occurred. Retry ? (cod. %1)").arg(fw::HttpTimeout));
        expectNothingChanged();
        ASSERT_TRUE(testsupport::waitUntil([&] { return server().openConnections() == 0; }));
    }
}

TEST_F(OnlineUpdate, AcceptsEveryLineEndAndBodiesWithoutALength)
{
    struct Case {
        const char* name;
        QByteArray lineEnd;
        bool announce;
        Delivery delivery;
    };
    const Case cases[] = {
        {"CrLf", "\r\n", true, Delivery::Whole},
        {"Lf", "\n", true, Delivery::Whole},
        {"Cr", "\r", false, Delivery::Whole},
        {"DrippedWithoutLength", "\n", false, Delivery::Drip},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nextCase();
        start("EN");
        const QStringList lines = onlineLines();
        server().setAnswer({.body = onlineDatabase("1.0", kUpdatePage, c.lineEnd),
                            .announceLength = c.announce,
                            .delivery = c.delivery,
                            .dripBytes = 1024});
        ASSERT_TRUE(runUpdate());
        ASSERT_TRUE(waitClosed());
        EXPECT_EQ(app->Riga[2], lines[1]);
        EXPECT_EQ(app->Riga[8], "3");
        EXPECT_EQ(app->Riga[200], "extra line 200");
        EXPECT_EQ(app->Riga[201], "");
        for (int i = 1; i <= 329; ++i)
            EXPECT_FALSE(app->Riga[i].contains('\r') || app->Riga[i].contains('\n')) << "row " << i;
    }
}

// ---------------------------------------------------------------------------
// Progress.

TEST_F(OnlineUpdate, ShowsTheShareReceived)
{
    start("EN");
    const QByteArray body = onlineDatabase();
    server().setAnswer({.body = body, .delivery = Delivery::Drip, .dripBytes = 512, .dripIntervalMs = 20});
    openDialog();
    dialog->BottoneOK()->push();
    bool partway = false;
    int last = 0;
    bool monotonic = true;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        if (!dialog)
            return true;
        const fw::ProgressBar* bar = dialog->BarraStato();
        if (bar->maximum() == 100 && dialog->DownloadIniziato) {
            EXPECT_EQ(dialog->TestoProgressione()->text(), "Updating results. Please wait ...");
            monotonic = monotonic && bar->value() >= last;
            last = bar->value();
            partway = partway || (bar->value() > 0 && bar->value() < 100);
        }
        return false;
    }));
    EXPECT_TRUE(partway);
    EXPECT_TRUE(monotonic);
    EXPECT_TRUE(app->DatiModificati);
}

// ---------------------------------------------------------------------------
// What goes on the wire for each proxy setting.

TEST_F(OnlineUpdate, ProxySettingsDecideWhatGoesOnTheWire)
{
    struct Case {
        const char* name;
        QString server; // "<P>" stands for the stand-in proxy's port
        const char* user;
        const char* password;
        bool viaProxy;
        const char* authorization;
    };
    const Case cases[] = {
        {"NoProxy", "", "user", "pw", false, nullptr},
        {"UserAndPassword", "127.0.0.1:<P>", "user", "pw", true, "Basic dXNlcjpwdw=="},
        {"EmptyCredentials", "127.0.0.1:<P>", "", "", true, "Basic Og=="},
        {"PasswordOnly", "127.0.0.1:<P>", "", "pw", true, "Basic OnB3"},
        {"SecondColon", "127.0.0.1:<P>:99", "user", "pw", true, "Basic dXNlcjpwdw=="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nextCase();
        HttpTestServer proxy;
        proxy.setResponder(
            [this](const testsupport::RecordedRequest&) { return ScriptedAnswer{.body = onlineDatabase()}; });
        server().setResponder(
            [this](const testsupport::RecordedRequest&) { return ScriptedAnswer{.body = onlineDatabase()}; });
        start("EN");
        app->ProxyServer = QString(c.server).replace("<P>", QString::number(proxy.port()));
        app->ProxyUserName = c.user;
        app->ProxyPassword = c.password;
        ASSERT_TRUE(runUpdate());
        ASSERT_TRUE(waitClosed());
        EXPECT_TRUE(app->DatiModificati);

        const HttpTestServer& reached = c.viaProxy ? proxy : server();
        const HttpTestServer& untouched = c.viaProxy ? server() : proxy;
        EXPECT_EQ(untouched.connectionsAccepted(), 0);
        ASSERT_EQ(reached.requests().size(), 1);
        const auto& request = reached.requests()[0];
        if (c.viaProxy) {
            EXPECT_EQ(request.target(), server().url(kPathEN).toUtf8());
            EXPECT_EQ(request.headerCount("Proxy-Authorization"), 1);
            EXPECT_EQ(request.header("Proxy-Authorization"), c.authorization);
        } else {
            EXPECT_EQ(request.target(), kPathEN.toUtf8());
            EXPECT_FALSE(request.hasHeader("Proxy-Authorization"));
        }
    }
}

TEST_F(OnlineUpdate, ARefusedProxySettingSendsNothing)
{
    for (const QString& setting : {QString(":%1"), QString("127.0.0.1:%1").replace("%1", "70000")}) {
        SCOPED_TRACE(setting.toStdString());
        nextCase();
        start("EN");
        // 70000 wrapped round would be 4464; a leading ":" has no host.
        app->ProxyServer = QString(setting).arg(server().port());
        app->ProxyUserName = "user";
        ASSERT_TRUE(runUpdate());
        expectIdleAfterFailure("A connection error occurred. Retry ? (cod. 10)");
        expectNothingChanged();
        EXPECT_EQ(server().connectionsAccepted(), 0);
    }
}

// ---------------------------------------------------------------------------
// A real proxy with Basic authorization.

TEST_F(OnlineUpdate, GoesThroughTinyproxyWithTheRightPasswordOnly)
{
    if (testsupport::TinyProxy::program().isEmpty())
        GTEST_SKIP() << "tinyproxy is not installed (tools/setup.sh installs it)";
    testsupport::TinyProxy tinyproxy;
    ASSERT_TRUE(tinyproxy.start("user", "pw")) << tinyproxy.log().toStdString();
    server().setResponder(
        [this](const testsupport::RecordedRequest&) { return ScriptedAnswer{.body = onlineDatabase()}; });

    // A wrong password: the proxy refuses, nothing changes.
    start("EN");
    app->ProxyServer = QString("127.0.0.1:%1").arg(tinyproxy.port());
    app->ProxyUserName = "user";
    app->ProxyPassword = "wrong";
    ASSERT_TRUE(runUpdate());
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->TestoProgressione()->text().startsWith("A connection error occurred. Retry ? (cod. "))
        << dialog->TestoProgressione()->text().toStdString();
    const QString refusal = dialog->TestoProgressione()->text();
    expectNothingChanged();
    EXPECT_TRUE(server().requests().isEmpty());

    // The right one, from the same dialog: the update is applied.
    app->ProxyPassword = "pw";
    ASSERT_TRUE(runUpdate());
    ASSERT_TRUE(waitClosed()) << tinyproxy.log().toStdString();
    EXPECT_TRUE(app->DatiModificati);
    EXPECT_EQ(app->Riga[8], "3");
    ASSERT_EQ(server().requests().size(), 1);
    EXPECT_EQ(server().requests()[0].target(), kPathEN.toUtf8());

    // The same refusal gives the same code every time.
    openDialog();
    app->ProxyPassword = "wrong";
    ASSERT_TRUE(runUpdate());
    EXPECT_EQ(dialog->TestoProgressione()->text(), refusal);

    tinyproxy.stop();
    EXPECT_EQ(tinyproxy.pid(), 0);
}

// A proxy user may have no password. Once the proxy asks for one, the user
// learns that none is set, once.
TEST_F(OnlineUpdate, AProxyUserWithoutAPasswordIsToldOnceTheProxyAsksForOne)
{
    if (testsupport::TinyProxy::program().isEmpty())
        GTEST_SKIP() << "tinyproxy is not installed (tools/setup.sh installs it)";
    testsupport::TinyProxy tinyproxy;
    ASSERT_TRUE(tinyproxy.start("user", "pw")) << tinyproxy.log().toStdString();
    server().setResponder(
        [this](const testsupport::RecordedRequest&) { return ScriptedAnswer{.body = onlineDatabase()}; });
    // Set as the proxy dialog sets it: no store was asked for a password.
    start("EN");
    app->ProxyServer = QString("127.0.0.1:%1").arg(tinyproxy.port());
    app->ProxyUserName = "user";
    for (int refusal = 1; refusal <= 2; ++refusal) {
        ASSERT_TRUE(runUpdate());
        ASSERT_TRUE(dialog);
        EXPECT_TRUE(dialog->TestoProgressione()->text().startsWith("A connection error occurred. Retry ? (cod. "));
        EXPECT_EQ(fw::ShownMessages(), QStringList{"The proxy asks for a password for the proxy user \"user\", and "
                                                   "none is set: enter it with Set Proxy... (File menu)."});
    }
    expectNothingChanged();

    app->ProxyPassword = "pw";
    ASSERT_TRUE(runUpdate());
    ASSERT_TRUE(waitClosed()) << tinyproxy.log().toStdString();
    EXPECT_EQ(app->Riga[8], "3");
    EXPECT_EQ(fw::ShownMessages().size(), 1);
}

// ---------------------------------------------------------------------------
// Transport failures.

TEST_F(OnlineUpdate, TransportFailuresShowTheClientsCodeAndTheUserCanRetry)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
        int code;
    };
    // clang-format off
    const Case cases[] = {
        {"NothingListening",
         [this] {
             app->NomeDBOnLine = QString("http://127.0.0.1:%1").arg(testsupport::FreePort()) + kPathEN;
         },
         fw::HttpConnectionRefused},
        {"ProxyPortClosed",
         [this] { app->ProxyServer = QString("127.0.0.1:%1").arg(testsupport::FreePort()); },
         fw::HttpProxyConnectionRefused},
        {"BodyCutShort",
         [this] {
             const QByteArray body = onlineDatabase();
             server().setAnswer({.body = body.left(body.size() / 2), .announcedLength = body.size()});
         },
         fw::HttpBodyCutShort},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nextCase();
        start("EN");
        c.arrange();
        ASSERT_TRUE(runUpdate());
        expectIdleAfterFailure(QString("A connection error occurred. Retry ? (cod. %1)").arg(c.code));
        expectNothingChanged();

        // OK again, with the fault gone, runs the whole fetch anew on the same client.
        app->ProxyServer.clear();
        app->NomeDBOnLine = server().url(kPathEN);
        server().setAnswer({.body = onlineDatabase()});
        const qsizetype before = server().requests().size();
        ASSERT_TRUE(runUpdate());
        ASSERT_TRUE(waitClosed());
        EXPECT_TRUE(app->DatiModificati);
        ASSERT_EQ(server().requests().size(), before + 1);
        EXPECT_FALSE(server().requests().last().hasHeader("Proxy-Authorization"));
    }
}

// ---------------------------------------------------------------------------
// Cancelling and closing.

TEST_F(OnlineUpdate, CancelOrCloseBoxAbandonAHangingTransfer)
{
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "cancel");
        nextCase();
        server().setAnswer({.delivery = Delivery::Hang});
        start("EN");
        openDialog();
        dialog->BottoneOK()->push();
        ASSERT_TRUE(server().waitForRequests(1));
        EXPECT_TRUE(dialog->BottoneAnnulla()->enabled());
        if (closeBox)
            dialog->frameWidget()->close();
        else
            dialog->BottoneAnnulla()->push();
        ASSERT_TRUE(waitClosed());
        EXPECT_EQ(fw::Windows::find<FinestraAggiornaDB>(), nullptr);
        ASSERT_TRUE(testsupport::waitUntil([&] { return server().openConnections() == 0; }));
        expectNothingChanged();
    }
}

TEST_F(OnlineUpdate, CancelBeforeTheTimerSendsNothingEver)
{
    start("EN");
    server().setAnswer({.body = onlineDatabase()});
    openDialog();
    dialog->BottoneOK()->push();
    dialog->BottoneAnnulla()->push();
    ASSERT_TRUE(waitClosed());
    expectNothingChanged();

    // A later update, whose own timer outlasts the first one's, sends one request.
    openDialog();
    ASSERT_TRUE(runUpdate());
    ASSERT_TRUE(waitClosed());
    EXPECT_EQ(server().connectionsAccepted(), 1);
}

TEST_F(OnlineUpdate, AnAcceptedPageIsAppliedWithCancelDisabled)
{
    start("EN");
    server().setAnswer({.body = onlineDatabase("1.1")});
    // The browser is asked for while the page is being applied.
    struct Seen {
        bool cancelEnabled, downloadIniziato;
        int maximum, value;
        bool rowsReplaced;
    };
    std::optional<Seen> seen;
    fw::SetUrlOpener([&](const QString&) {
        seen = Seen{dialog->BottoneAnnulla()->enabled(), dialog->DownloadIniziato, dialog->BarraStato()->maximum(),
                    dialog->BarraStato()->value(), app->Riga[8] == "3"};
    });
    fw::SetNextYesNoAnswer(true);
    ASSERT_TRUE(runUpdate());
    ASSERT_TRUE(waitClosed());
    ASSERT_TRUE(seen);
    EXPECT_FALSE(seen->cancelEnabled);
    EXPECT_TRUE(seen->downloadIniziato);
    EXPECT_EQ(seen->maximum, 100);
    EXPECT_EQ(seen->value, 100);
    EXPECT_TRUE(seen->rowsReplaced);
}

// ---------------------------------------------------------------------------
// The new-version notice.

TEST_F(OnlineUpdate, OffersANewerVersionAndOpensOnlyWebAddresses)
{
    struct Case {
        const char* name;
        const char* version;
        const char* address;
        std::optional<bool> answer; // none: no notice expected
        bool opened;
    };
    const Case cases[] = {
        {"NewerYes", "1.1", "http://www.zuva.example/brisko2008/update.html", true, true},
        {"NewerSecureYes", "1.0.1", "https://www.zuva.example/get", true, true},
        {"NewerNo", "1.10", "http://www.zuva.example/brisko2008/update.html", false, false},
        {"ScriptAddress", "1.1", "javascript:alert(1)", true, false},
        {"LocalFile", "2.0", "file:///etc/passwd", true, false},
        {"RelativeAddress", "1.1", "www.zuva.example/brisko2008/", true, false},
        {"SameVersion", "1.0", "http://www.zuva.example/", std::nullopt, false},
        {"Older", "0.9", "http://www.zuva.example/", std::nullopt, false},
        {"NoPoint", "2", "http://www.zuva.example/", std::nullopt, false},
        {"Empty", "", "http://www.zuva.example/", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        nextCase();
        start("EN");
        server().setAnswer({.body = onlineDatabase(c.version, c.address)});
        if (c.answer)
            fw::SetNextYesNoAnswer(*c.answer);
        ASSERT_TRUE(runUpdate());
        ASSERT_TRUE(waitClosed());
        EXPECT_TRUE(app->DatiModificati);
        if (c.answer) {
            ASSERT_EQ(fw::ShownMessages().size(), 1);
            const QString cr = fw::Chr(13);
            EXPECT_EQ(fw::ShownMessages()[0],
                      QString("A new version (v%1) of this application in available at: %2").arg(c.version, c.address)
                          + cr + cr + "Do you want to download it?");
        } else {
            EXPECT_TRUE(fw::ShownMessages().isEmpty());
        }
        EXPECT_EQ(openedUrls, c.opened ? QStringList{c.address} : QStringList{});
    }
}

// ---------------------------------------------------------------------------
// The page shown is refreshed.

class OnlineUpdatePage : public OnlineUpdate, public ::testing::WithParamInterface<int> {};

TEST_P(OnlineUpdatePage, RefreshesThePageShown)
{
    const int page = GetParam();
    Window1& main = start("EN");
    main.TabPanel1()->setValue(page);
    app->AlberoTabelloneDaAggiornare = false;
    app->TabelloneDaAggiornare = false;
    app->PrimoClickSulTabellone = false;
    app->PrimoClickSulleStatistiche = false;
    app->StatisticheDaAggiornare = false;
    const QString quarterFinalLabel = main.QuartiSquadra(0)->text();
    server().setAnswer({.body = onlineDatabase()});
    trace.clear();
    ASSERT_TRUE(runUpdate());
    ASSERT_TRUE(waitClosed());

    // Whatever the page: the groups page and the bracket's scores hold the new rows.
    EXPECT_EQ(main.Risultato(0)->text(), "3");
    EXPECT_EQ(main.Risultato(1)->text(), "1");
    EXPECT_EQ(main.RisultatoQuarti(0)->text(), "2");
    EXPECT_EQ(main.RisultatoQuarti(1)->text(), "0");
    EXPECT_FALSE(app->SospendiSensibilitaTabellone);

    const bool bracketRefilled = page != 0;
    if (bracketRefilled) {
        // Refilled from the new group orders, with the winner passed on.
        EXPECT_EQ(main.QuartiSquadra(0)->text(), app->Riga[6]);
        EXPECT_EQ(main.QuartiSquadra(1)->text(), app->Riga[37]);
        EXPECT_EQ(main.SemifinaleSquadra(0)->text(), app->Riga[6]);
    } else {
        EXPECT_EQ(main.QuartiSquadra(0)->text(), quarterFinalLabel); // left for the next visit
    }
    EXPECT_EQ(app->AlberoTabelloneDaAggiornare, !bracketRefilled);
    EXPECT_EQ(app->TabelloneDaAggiornare, !bracketRefilled);
    EXPECT_EQ(app->PrimoClickSulTabellone, page != 1);
    EXPECT_TRUE(app->PrimoClickSulleStatistiche);
    EXPECT_TRUE(app->StatisticheDaAggiornare);
    EXPECT_TRUE(app->DatiGruppoModificati);
    EXPECT_EQ(main.TabPanel1()->value(), page);
    // The schedule list is rebuilt by re-selecting its filter's own row.
    EXPECT_EQ(callsOf("PopupMenuFiltroCalendario_Change").size(), page == 3 ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Pages, OnlineUpdatePage, ::testing::Values(0, 1, 2, 3));

// An update that renames a team: the statistics page shown names it and
// counts its matches at once, and the schedule filter offers the new name
// in the row the old one stood in.
TEST_F(OnlineUpdate, ARenamedTeamReachesTheStatisticsAndTheScheduleFilterAtOnce)
{
    Window1& main = start("EN");
    fw::PopupMenu& filter = *main.PopupMenuFiltroCalendario();
    const int portugal = 13 + 2; // the filter's team rows follow rows 6, 7, 11, 12, ...
    filter.setListIndex(portugal);
    ASSERT_EQ(filter.text(), "Portugal");
    main.TabPanel1()->setValue(2);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !main.FrecceRotanti()->visible(); }));
    ASSERT_EQ(main.TestoSquadraStat(2)->text(), "Portugal");

    // Portugal, renamed, wins its three group matches 2-0, 3-1 and 2-0.
    QStringList lines = onlineLines();
    const std::pair<int, const char*> rows[] = {{11, "Portugal FC"}, {13, "2"}, {14, "0"},
                                                {17, "Portugal FC"}, {18, "1"}, {19, "3"},
                                                {27, "Portugal FC"}, {28, "0"}, {29, "2"}};
    for (const auto& [row, text] : rows)
        lines[row - 1] = text;
    server().setAnswer({.body = testsupport::JoinLines(lines, "\r\n")});
    ASSERT_TRUE(runUpdate());
    ASSERT_TRUE(testsupport::waitUntil([&] { return !dialog && !main.FrecceRotanti()->visible(); }));

    EXPECT_EQ(main.TestoSquadraStat(2)->text(), "Portugal FC");
    EXPECT_EQ(main.TestoPuntiStat(2)->text(), "9");
    EXPECT_EQ(main.TestoGiocateStat(2)->text(), "3");
    EXPECT_EQ(main.TestoRetiFatteStat(2)->text(), "7");
    EXPECT_EQ(main.TestoRetiSubiteStat(2)->text(), "1");

    EXPECT_EQ(filter.listIndex(), portugal);
    EXPECT_EQ(filter.text(), "Portugal FC");
    for (int row = 0; row < filter.listCount(); ++row)
        EXPECT_NE(filter.list(row), "Portugal") << row;
    main.TabPanel1()->setValue(3);
    const fw::ListBox& list = *main.ListBoxCalendario();
    ASSERT_EQ(list.listCount(), 3);
    for (int row = 0; row < 3; ++row)
        EXPECT_TRUE(list.cell(row, 2) == "Portugal FC" || list.cell(row, 5) == "Portugal FC") << row;
}

// The filter keeps its team where that team is still offered, in whatever
// row it now stands; the list shown follows at once.
TEST_F(OnlineUpdate, TheScheduleFilterKeepsItsTeamWhereItStillExists)
{
    Window1& main = start("EN");
    fw::PopupMenu& filter = *main.PopupMenuFiltroCalendario();
    main.TabPanel1()->setValue(3);
    filter.setListIndex(14);
    ASSERT_EQ(filter.text(), "Czech Republic");

    // The first match's teams change places: the filter's rows 13 and 14 swap.
    QStringList lines = onlineLines();
    std::swap(lines[5], lines[6]);
    server().setAnswer({.body = testsupport::JoinLines(lines, "\r\n")});
    ASSERT_TRUE(runUpdate());
    ASSERT_TRUE(waitClosed());
    EXPECT_EQ(filter.list(13), "Czech Republic");
    EXPECT_EQ(filter.list(14), "Switzerland");
    EXPECT_EQ(filter.listIndex(), 13);
    const fw::ListBox& list = *main.ListBoxCalendario();
    ASSERT_EQ(list.listCount(), 3);
    for (int row = 0; row < 3; ++row)
        EXPECT_TRUE(list.cell(row, 2) == "Czech Republic" || list.cell(row, 5) == "Czech Republic") << row;
}

} // namespace
