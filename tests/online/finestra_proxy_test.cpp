// The proxy settings dialog through the real application and main window,
// offscreen: its texts, the fields it loads, the check box, OK and Cancel,
// what OK refuses, the closes it ignores, and its settings carried through
// a real tinyproxy before and after a restart.
#include "core/app.h"
#include "framework/seams.h"
#include "logic/text.h"
#include "main_window/window1.h"
#include "online/finestra_aggiorna_db.h"
#include "online/finestra_proxy.h"
#include "online/online_fetch.h"
#include "online_dialog.h"
#include "support/http_test_server.h"
#include "support/tinyproxy.h"
#include "support/wait.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// One field as the user sees it.
struct FieldState {
    bool enabled;
    const char* text;
};

class ProxyDialog : public onlinetest::OnlineDialogTest<FinestraProxy> {
protected:
    ProxyDialog() : OnlineDialogTest("SetProxy") {}
    void setSettings(const QString& server, const QString& user, const QString& password)
    {
        app->ProxyServer = server;
        app->ProxyUserName = user;
        app->ProxyPassword = password;
    }
    // A click on the check box, as the user makes it.
    void clickCheckBox(FinestraProxy& d)
    {
        QTest::mouseClick(static_cast<QCheckBox*>(d.ProxyChk()->widget()), Qt::LeftButton);
    }
    void expectFields(FinestraProxy& d, bool checked, FieldState proxy, FieldState user, FieldState password)
    {
        EXPECT_EQ(d.ProxyChk()->value(), checked);
        EXPECT_EQ(d.ProxyField()->enabled(), proxy.enabled);
        EXPECT_EQ(d.ProxyField()->text(), proxy.text);
        EXPECT_EQ(d.UsernameField()->enabled(), user.enabled);
        EXPECT_EQ(d.UsernameField()->text(), user.text);
        EXPECT_EQ(d.PasswordField()->enabled(), password.enabled);
        EXPECT_EQ(d.PasswordField()->text(), QString::fromUtf8(password.text));
    }
    void expectSettings(const QString& server, const QString& user, const QString& password)
    {
        EXPECT_EQ(app->ProxyServer, server);
        EXPECT_EQ(app->ProxyUserName, user);
        EXPECT_EQ(app->ProxyPassword, password);
    }
};

class ProxyDialogOpening : public ProxyDialog, public ::testing::WithParamInterface<const char*> {};

} // namespace

TEST_P(ProxyDialogOpening, ShowsTheLanguagesTextsAndNoCloseBox)
{
    const bool english = QString(GetParam()) == "EN";
    start(GetParam());
    FinestraProxy& d = openDialog();

    EXPECT_EQ(d.title(), english ? "Proxy Settings...:" : "Impostazioni Proxy...");
    EXPECT_EQ(d.content()->size(), QSize(399, 246));
    EXPECT_EQ(d.settings().frame, fw::Frame::MovableModal);
    EXPECT_FALSE(d.settings().closeButton);
    EXPECT_FALSE(d.frameWidget()->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(d.frameWidget()->isVisible());
    EXPECT_EQ(d.frameWidget()->windowModality(), Qt::ApplicationModal);

    EXPECT_EQ(d.Messaggio()->text(),
              english ? "If you connect to the internet using a proxy server, insert its address, port and if "
                        "required, your username ad password."
                      : "Se ti connetti ad Internet tramite un server proxy inserisci qui il suo indirizzo ed il "
                        "nome e la password per l'autenticazione.");
    EXPECT_EQ(d.ProxyChk()->caption(), english ? "Use Proxy:" : "Usa Proxy:");
    EXPECT_EQ(d.StaticText4()->text(), english ? "Address:" : "Indirizzo:");
    EXPECT_EQ(d.StaticText1()->text(), english ? "Example: proxy.example.com:8080" : "Esempio: proxy.example.com:8080");
    EXPECT_EQ(d.StaticText2()->text(), english ? "Username:" : "Utente:");
    EXPECT_EQ(d.StaticText3()->text(), "Password:");
    EXPECT_EQ(d.GroupBox1()->caption(), " ");
    EXPECT_EQ(d.BottoneAnnulla()->caption(), english ? "Cancel" : "Annulla");
    EXPECT_EQ(d.BottoneSi()->caption(), "OK");
    EXPECT_TRUE(d.BottoneSi()->isDefault());
    EXPECT_FALSE(d.BottoneAnnulla()->button()->autoDefault());
    EXPECT_EQ(d.Canvas1()->backdrop(), NamedPicture("InternetBig"));

    // Only the password is masked; no field limits what is typed.
    EXPECT_FALSE(d.ProxyField()->password());
    EXPECT_FALSE(d.UsernameField()->password());
    EXPECT_TRUE(d.PasswordField()->password());
    for (fw::EditField* field : {d.ProxyField(), d.UsernameField(), d.PasswordField()})
        EXPECT_EQ(field->limitText(), 0) << field->name().toStdString();

    // The menu brings the same dialog back rather than a second one.
    app->chooseMenuItem("SetProxy");
    EXPECT_EQ(fw::Windows::find<FinestraProxy>(), &d);
}

INSTANTIATE_TEST_SUITE_P(Languages, ProxyDialogOpening, ::testing::Values("EN", "IT"));

TEST_F(ProxyDialog, CtrlPInTheMainWindowOpensIt)
{
    Window1& main = start("EN");
    QTest::keyClick(main.frameWidget(), Qt::Key_P, Qt::ControlModifier);
    ASSERT_NE(fw::Windows::find<FinestraProxy>(), nullptr);
}

TEST_F(ProxyDialog, OpeningLoadsTheFieldsFromTheSettings)
{
    struct Case {
        const char* name;
        const char* server;
        const char* user;
        const char* password;
        bool checked;
        FieldState proxy, userField, passwordField;
    };
    const Case cases[] = {
        {"Nothing set", "", "", "", false, {false, ""}, {false, ""}, {false, ""}},
        {"Address only", "proxy.example:3128", "", "", true, {true, "proxy.example:3128"}, {true, ""}, {true, ""}},
        {"All three", "proxy.example", "me", "pw", true, {true, "proxy.example"}, {true, "me"}, {true, "pw"}},
        // Credentials kept without an address: shown, but the box stays off.
        {"User name only", "", "me", "", false, {false, ""}, {true, "me"}, {false, ""}},
        {"Password only", "", "", "pw", false, {false, ""}, {false, ""}, {true, "pw"}},
        {"Credentials only", "", "me", "pw", false, {false, ""}, {true, "me"}, {true, "pw"}},
    };
    start("EN");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setSettings(c.server, c.user, c.password);
        FinestraProxy& d = openDialog();
        expectFields(d, c.checked, c.proxy, c.userField, c.passwordField);
        d.BottoneAnnulla()->push();
        ASSERT_TRUE(waitClosed());
    }
}

TEST_F(ProxyDialog, TheCheckBoxEnablesOrEmptiesTheThreeFields)
{
    start("EN");
    setSettings("proxy.example:3128", "me", "pw");
    FinestraProxy& d = openDialog();

    clickCheckBox(d);
    expectFields(d, false, {false, ""}, {false, ""}, {false, ""});
    // What was cleared does not come back.
    clickCheckBox(d);
    expectFields(d, true, {true, ""}, {true, ""}, {true, ""});

    // Assigning the state by program runs the same action, also unchanged.
    d.ProxyField()->setText("typed");
    d.ProxyChk()->setValue(true);
    expectFields(d, true, {true, "typed"}, {true, ""}, {true, ""});
    d.ProxyChk()->setValue(false);
    expectFields(d, false, {false, ""}, {false, ""}, {false, ""});
    expectSettings("proxy.example:3128", "me", "pw");
}

TEST_F(ProxyDialog, OkStoresTheTextsAsTypedAndMarksTheDataChanged)
{
    start("EN");
    const QString row3 = app->Riga[3];
    FinestraProxy& d = openDialog();
    clickCheckBox(d);
    QTest::keyClicks(d.ProxyField()->lineEdit(), " proxy.example:3128 ");
    QTest::keyClicks(d.UsernameField()->lineEdit(), "me");
    QTest::keyClicks(d.PasswordField()->lineEdit(), QString("pa<->ss"));
    EXPECT_NE(d.PasswordField()->lineEdit()->displayText(), QString("pa<->ss")); // masked
    EXPECT_FALSE(app->DatiModificati);

    QTest::keyClick(d.frameWidget(), Qt::Key_Return);
    ASSERT_TRUE(waitClosed());
    // Nothing trimmed; a password may hold anything, since the row never holds it as typed.
    expectSettings(" proxy.example:3128 ", "me", QString("pa<->ss"));
    EXPECT_TRUE(app->DatiModificati);
    EXPECT_EQ(app->Riga[3], row3); // the next writer of the settings row takes them

    // OK without a change still marks the data changed.
    app->DatiModificati = false;
    openDialog().BottoneSi()->push();
    ASSERT_TRUE(waitClosed());
    expectSettings(" proxy.example:3128 ", "me", QString("pa<->ss"));
    EXPECT_TRUE(app->DatiModificati);

    // Switched off: three empty texts, and the next request goes direct.
    FinestraProxy& again = openDialog();
    clickCheckBox(again);
    again.BottoneSi()->push();
    ASSERT_TRUE(waitClosed());
    expectSettings("", "", "");
}

TEST_F(ProxyDialog, CancelChangesNothing)
{
    start("EN");
    setSettings("proxy.example:3128", "me", "pw");
    FinestraProxy& d = openDialog();
    QTest::keyClicks(d.UsernameField()->lineEdit(), "-other");
    clickCheckBox(d);
    d.BottoneAnnulla()->push();
    ASSERT_TRUE(waitClosed());
    expectSettings("proxy.example:3128", "me", "pw");
    EXPECT_FALSE(app->DatiModificati);

    // The next opening loads the settings afresh.
    expectFields(openDialog(), true, {true, "proxy.example:3128"}, {true, "me"}, {true, "pw"});
}

TEST_F(ProxyDialog, OkRefusesWhatWouldSplitTheSettingsRow)
{
    const QString cr = fw::Chr(13), lf = fw::Chr(10), tab = fw::Chr(9);
    struct Case {
        QString address;
        QString user;
    };
    const Case cases[] = {
        {"proxy<->example", ""}, {"proxy" + cr, ""},        {"proxy" + lf + "x", ""},   {tab + "proxy", ""},
        {"proxy", "me<->you"},   {"proxy", "me" + cr + lf}, {"proxy", "m" + tab + "e"}, {"", "me" + lf},
    };
    start("EN");
    setSettings("kept.example", "kept", "pw");
    for (const Case& c : cases) {
        SCOPED_TRACE(QString(c.address + "|" + c.user).toStdString());
        fw::RecordShownMessages(true);
        FinestraProxy& d = openDialog();
        d.ProxyField()->setText(c.address);
        d.UsernameField()->setText(c.user);
        d.BottoneSi()->push();
        ASSERT_EQ(fw::ShownMessages().size(), 1);
        EXPECT_EQ(fw::ShownMessages()[0],
                  "The proxy address and the user name cannot contain \"<->\", a line break or a tab.");
        // Still open, with what the user typed, and nothing stored.
        EXPECT_FALSE(d.isClosed());
        EXPECT_EQ(d.ProxyField()->text(), c.address);
        expectSettings("kept.example", "kept", "pw");
        EXPECT_FALSE(app->DatiModificati);
        d.BottoneAnnulla()->push();
        ASSERT_TRUE(waitClosed());
    }

    // The Italian edition says it in Italian.
    language_ = "IT";
    restart();
    fw::RecordShownMessages(true);
    FinestraProxy& d = openDialog();
    d.ProxyField()->setText("a<->b");
    d.BottoneSi()->push();
    ASSERT_EQ(fw::ShownMessages().size(), 1);
    EXPECT_TRUE(fw::ShownMessages()[0].startsWith("L'indirizzo del proxy e il nome utente non possono contenere"));
}

// The results file's reader refuses a row longer than 64 KB of UTF-8, and
// with it the whole file. OK refuses an address, user name and password
// that would take the settings row past that, the password counted as the
// file holds it (Base64 of a byte a letter) where no credential store
// takes it. A row at the bound is saved and reads back.
TEST_F(ProxyDialog, OkRefusesWhatWouldMakeTheSettingsRowTooLongToRead)
{
    constexpr int kBound = 64 * 1024;
    const QString euro = QString::fromUtf8("\u20ac");   // three bytes
    const QString eAcute = QString::fromUtf8("\u00e9"); // two bytes, one in the password's field
    const QString longest(32767, 'a');                  // the most a field takes
    struct Case {
        const char* what;
        QString address;
        QString user;
        QString password;
        int rowBytes; // "1<->0<->", the fields, two separators, the password's Base64
    };
    const Case cases[] = {
        {"ASCII, at the bound", longest, QString(32755, 'b'), "", kBound},
        {"ASCII, a byte past it", longest, QString(32756, 'b'), "", kBound + 1},
        {"three-byte letters, at the bound", "p", euro.repeated(21840) + "a", "", kBound},
        {"three-byte letters, a byte past it", "p", euro.repeated(21840) + eAcute, "", kBound + 1},
        {"with a password, at the bound", longest, QString(32751, 'b'), "xyz", kBound},
        {"with a password, past it", longest, QString(32751, 'b'), "xyzw", kBound + 4},
        {"with a password of two-byte letters, at the bound", longest, QString(32751, 'b'), eAcute.repeated(3), kBound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(startNextCase());
        start("EN");
        setSettings("kept.example", "kept", "pw");
        FinestraProxy& d = openDialog();
        d.ProxyField()->setText(c.address);
        d.UsernameField()->setText(c.user);
        d.PasswordField()->setText(c.password);
        ASSERT_EQ(d.ProxyField()->text(), c.address);
        ASSERT_EQ(d.UsernameField()->text(), c.user);
        d.BottoneSi()->push();
        if (c.rowBytes > kBound) {
            ASSERT_EQ(fw::ShownMessages().size(), 1);
            EXPECT_EQ(fw::ShownMessages()[0],
                      QString("The proxy address, user name and password are too long together: the results "
                              "database keeps them in one row, which would take %1 bytes with them, and it cannot "
                              "read a row of more than 65536.")
                          .arg(c.rowBytes));
            EXPECT_FALSE(d.isClosed());
            expectSettings("kept.example", "kept", "pw");
            EXPECT_FALSE(app->DatiModificati);
            d.BottoneAnnulla()->push();
            ASSERT_TRUE(waitClosed());
            continue;
        }
        ASSERT_TRUE(waitClosed());
        EXPECT_TRUE(fw::ShownMessages().isEmpty());
        expectSettings(c.address, c.user, c.password);
        app->ComandoSalva();
        EXPECT_FALSE(app->DatiModificati);
        EXPECT_EQ(testsupport::ReadBytes(databasePath()).split('\n').value(2).size(), c.rowBytes);
        restart();
        EXPECT_TRUE(fw::ShownMessages().isEmpty());
        expectSettings(c.address, c.user, c.password);
    }

    // The Italian edition says it in Italian.
    ASSERT_NO_FATAL_FAILURE(startNextCase());
    start("IT");
    FinestraProxy& d = openDialog();
    d.ProxyField()->setText(longest);
    d.UsernameField()->setText(longest);
    d.BottoneSi()->push();
    ASSERT_EQ(fw::ShownMessages().size(), 1);
    EXPECT_EQ(fw::ShownMessages()[0],
              "L'indirizzo del proxy, il nome utente e la password sono troppo lunghi insieme: il database dei "
              "risultati li conserva in una riga, che con essi sarebbe di 65548 byte, e non ne può leggere una di "
              "oltre 65536.");
}

TEST_F(ProxyDialog, EscapeAndTheWindowManagersCloseDoNothing)
{
    start("EN");
    setSettings("proxy.example", "me", "pw");
    FinestraProxy& d = openDialog();
    QTest::keyClick(d.frameWidget(), Qt::Key_Escape);
    QTest::keyClick(d.UsernameField()->lineEdit(), Qt::Key_Escape);
    d.frameWidget()->close(); // what Alt+F4 asks
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(d.isClosed());
    EXPECT_TRUE(d.frameWidget()->isVisible());
    EXPECT_EQ(fw::Windows::find<FinestraProxy>(), &d);
    expectSettings("proxy.example", "me", "pw");
    EXPECT_FALSE(app->DatiModificati);

    // Return presses OK, which does end it.
    QTest::keyClick(d.UsernameField()->lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(waitClosed());
    EXPECT_TRUE(app->DatiModificati);
}

// The settings typed into the dialog carry a request through a real proxy
// with Basic authorization, and still do after saving and starting again.
TEST_F(ProxyDialog, TypedSettingsGoThroughTinyproxyBeforeAndAfterARestart)
{
    if (testsupport::TinyProxy::program().isEmpty())
        GTEST_SKIP() << "tinyproxy is not installed (tools/setup.sh installs it)";
    testsupport::TinyProxy tinyproxy;
    ASSERT_TRUE(tinyproxy.start("user", "pw")) << tinyproxy.log().toStdString();
    testsupport::HttpTestServer server;
    fw::SetServerBase("update", server.base());
    fw::SetPeriod(online::kRequestDelayName, 1);

    start("EN");
    // The online database: this file's rows, with the document marker.
    QStringList lines;
    for (int i = 1; i <= 165; ++i)
        lines << app->Riga[i];
    lines[0] = "http://www.zuva.example/<->1.0<->brisko2008onlinedb";
    server.setAnswer({.body = testsupport::JoinLines(lines, "\n")});

    const auto updateThroughTheProxy = [&] {
        app->chooseMenuItem("OpzioniAggiornaOnline");
        QPointer<FinestraAggiornaDB> update = fw::Windows::find<FinestraAggiornaDB>();
        if (!update)
            return false;
        EXPECT_EQ(update->StaticText2()->text(), QString("127.0.0.1:%1 (AUTH)").arg(tinyproxy.port()));
        update->BottoneOK()->push();
        return testsupport::waitUntil([&] { return !update; });
    };

    FinestraProxy& d = openDialog();
    clickCheckBox(d);
    QTest::keyClicks(d.ProxyField()->lineEdit(), QString("127.0.0.1:%1").arg(tinyproxy.port()));
    QTest::keyClicks(d.UsernameField()->lineEdit(), "user");
    QTest::keyClicks(d.PasswordField()->lineEdit(), "pw");
    d.BottoneSi()->push();
    ASSERT_TRUE(waitClosed());
    ASSERT_TRUE(updateThroughTheProxy()) << tinyproxy.log().toStdString();
    EXPECT_EQ(server.requests().size(), 1);

    app->ComandoSalva();
    ASSERT_FALSE(app->DatiModificati);
    restart();
    expectFields(openDialog(), true, {true, qPrintable(QString("127.0.0.1:%1").arg(tinyproxy.port()))}, {true, "user"},
                 {true, "pw"});
    dialog->BottoneAnnulla()->push();
    ASSERT_TRUE(waitClosed());
    ASSERT_TRUE(updateThroughTheProxy()) << tinyproxy.log().toStdString();
    EXPECT_EQ(server.requests().size(), 2);
}
