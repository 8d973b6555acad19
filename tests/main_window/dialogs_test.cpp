// The program's dialogs open over the main window, and the keyboard answers
// them as a new user would: each opens with the focus on its default button
// or its first field, Return presses the default button wherever the focus
// stands, Space the button the focus was moved to; the message boxes too. The
// about box closes from the keyboard.
#include "core/about_window.h"
#include "core/app.h"
#include "core/finestra_registra.h"
#include "framework/seams.h"
#include "framework/textfile.h"
#include "main_window/window1.h"
#include "online/finestra_aggiorna_db.h"
#include "online/finestra_imposta_fuso.h"
#include "online/finestra_proxy.h"
#include "online/online_fetch.h"
#include "started_window.h"
#include "support/http_test_server.h"
#include "support/message_boxes.h"
#include "support/wait.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <string>

namespace {

class Dialogs : public mainwindowtest::StartedWindow {
protected:
    static QWindow* ownerOf(fw::Window& dialog) { return dialog.frameWidget()->windowHandle()->transientParent(); }

    // Started, with the main window the active one, as the user finds it.
    Window1& startActive()
    {
        Window1& window = start();
        activate(window);
        return window;
    }
    // A window the window manager has made the active one: the focus is in it.
    static void activate(fw::Window& window)
    {
        window.frameWidget()->activateWindow();
        QApplication::setActiveWindow(window.frameWidget());
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.frameWidget()));
    }
    static void key(int key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    }
    // The control of the window whose widget has its focus, by name.
    static QString focusIn(const fw::Window& window)
    {
        const QWidget* focus = window.frameWidget()->focusWidget();
        for (const fw::Control* control : window.controls())
            if (focus && control->madeWidget() == focus)
                return control->name();
        return "nothing";
    }
    // Tab until the focus is on the control named, at most once round.
    static void tabTo(const fw::Window& window, const QString& name)
    {
        for (size_t tabs = 0; tabs <= window.controls().size() && focusIn(window) != name; ++tabs)
            key(Qt::Key_Tab);
        EXPECT_EQ(focusIn(window), name);
    }
    QStringList fileLines() const
    {
        QStringList lines;
        fw::TextInput in(databasePath());
        while (!in.atEnd())
            lines << in.readLine();
        return lines;
    }
};

// Each dialog belongs to the main window, so a window manager opens it over
// it: the about box, the online update, time-zone and proxy dialogs, and the
// save prompt.
TEST_F(Dialogs, EveryDialogOpensOverTheMainWindow)
{
    Window1& window = start();
    QWindow* main = window.frameWidget()->windowHandle();
    ASSERT_NE(main, nullptr);

    window._Appleinfosu_Action();
    AboutWindow* about = fw::Windows::find<AboutWindow>();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(ownerOf(*about), main);
    about->close();

    // The online dialogs, each ended by its Cancel button.
    const auto check = [&](const char* command, auto* dialog) {
        ASSERT_NE(dialog, nullptr) << command;
        EXPECT_EQ(ownerOf(*dialog), main) << command;
        dialog->BottoneAnnulla()->push();
        EXPECT_TRUE(dialog->isClosed()) << command;
    };
    app->chooseMenuItem("OpzioniAggiornaOnline");
    check("OpzioniAggiornaOnline", fw::Windows::find<FinestraAggiornaDB>());
    app->chooseMenuItem("SetTimezone");
    check("SetTimezone", fw::Windows::find<FinestraImpostaFuso>());
    app->chooseMenuItem("SetProxy");
    check("SetProxy", fw::Windows::find<FinestraProxy>());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    app->DatiModificati = true;
    QWindow* promptOwner = nullptr;
    QTimer::singleShot(0, [&] {
        if (FinestraRegistra* prompt = fw::Windows::find<FinestraRegistra>()) {
            promptOwner = ownerOf(*prompt);
            prompt->find<fw::PushButton>("BottoneAnnulla")->push();
        }
    });
    window._FileQuit_Action();
    EXPECT_EQ(promptOwner, main);
}

// Escape, Return and Enter close the about box, as a click does; other keys
// leave it open.
TEST_F(Dialogs, TheAboutBoxClosesWithEscapeAndReturn)
{
    Window1& window = start();
    for (Qt::Key closing : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
        window._Appleinfosu_Action();
        QPointer<AboutWindow> about = fw::Windows::find<AboutWindow>();
        ASSERT_TRUE(about);
        QTest::keyClick(about->frameWidget(), Qt::Key_A);
        QTest::keyClick(about->frameWidget(), Qt::Key_Space);
        EXPECT_EQ(fw::Windows::find<AboutWindow>(), about.data());
        QTest::keyClick(about->frameWidget(), closing);
        EXPECT_EQ(fw::Windows::find<AboutWindow>(), nullptr) << closing;
        ASSERT_TRUE(testsupport::waitUntil([&] { return about.isNull(); }));
    }
}

// A score typed, Ctrl+Q: the save prompt opens with the focus on Save.
// Return saves and quits, wherever the user has moved the focus; Space
// presses the button the focus is on.
TEST_F(Dialogs, TheSavePromptSavesOnReturn)
{
    struct Case {
        const char* focusOn;
        Qt::Key key;
        bool saved;
        bool quits;
    };
    const Case cases[] = {
        {"BottoneSi", Qt::Key_Return, true, true},     {"BottoneNo", Qt::Key_Return, true, true},
        {"BottoneAnnulla", Qt::Key_Enter, true, true}, {"BottoneSi", Qt::Key_Space, true, true},
        {"BottoneNo", Qt::Key_Space, false, true},     {"BottoneAnnulla", Qt::Key_Space, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.focusOn) + " " + std::to_string(c.key));
        Window1& window = startActive();
        ASSERT_TRUE(QFile::remove(databasePath())); // a save writes it anew
        window.Risultato(0)->setFocus();
        key(Qt::Key_3);
        ASSERT_TRUE(app->DatiModificati);
        QString focusAtOpening;
        bool closedByTest = false;
        QTimer::singleShot(0, [&] {
            QPointer<FinestraRegistra> prompt = fw::Windows::find<FinestraRegistra>();
            if (!prompt)
                return;
            activate(*prompt);
            focusAtOpening = focusIn(*prompt);
            tabTo(*prompt, c.focusOn);
            key(c.key);
            // A key that answers nothing would leave the quit waiting.
            if (prompt && !prompt->isClosed()) {
                closedByTest = true;
                prompt->find<fw::PushButton>("BottoneAnnulla")->push();
            }
        });
        key(Qt::Key_Q, Qt::ControlModifier);
        EXPECT_EQ(focusAtOpening, "BottoneSi");
        EXPECT_FALSE(closedByTest);
        EXPECT_EQ(fw::Windows::find<Window1>() == nullptr, c.quits);
        EXPECT_EQ(QFile::exists(databasePath()) && fileLines().value(7) == "3", c.saved);
        TearDown();
        SetUp();
    }
}

// Ctrl+U opens the online update with the focus on OK: Return fetches the
// page. A page refused leaves the focus on OK, and Return tries again; the
// page taken names a newer version, whose notice opens on Yes: Return opens
// the download page.
TEST_F(Dialogs, TheOnlineUpdateFetchesOnReturn)
{
    testsupport::HttpTestServer server;
    fw::SetServerBase("update", server.base());
    fw::SetPeriod(online::kRequestDelayName, 1);
    Window1& window = startActive();
    const QString downloadPage = "http://www.zuva.example/brisko2008/update.html";
    QStringList lines;
    for (int row = 1; row <= 165; ++row)
        lines << app->Riga[row];
    lines[0] = downloadPage + "<->1.1<->" + app->DocType;
    lines[7] = "3"; // group A, match 0, home goals
    const QByteArray page = testsupport::JoinLines(lines, "\r\n");
    server.setResponder([&](const testsupport::RecordedRequest&) {
        return server.requests().size() == 1 ? testsupport::ScriptedAnswer{.status = 404, .reason = "Not Found"}
                                             : testsupport::ScriptedAnswer{.body = page};
    });

    window.Risultato(0)->setFocus();
    key(Qt::Key_U, Qt::ControlModifier);
    QPointer<FinestraAggiornaDB> dialog = fw::Windows::find<FinestraAggiornaDB>();
    ASSERT_TRUE(dialog);
    activate(*dialog);
    EXPECT_EQ(focusIn(*dialog), "BottoneOK");
    key(Qt::Key_Return);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !dialog || !dialog->DownloadIniziato; }));
    ASSERT_TRUE(dialog && !dialog->isClosed());
    EXPECT_TRUE(dialog->TestoProgressione()->text().endsWith("(cod. 404)"));
    EXPECT_EQ(focusIn(*dialog), "BottoneOK");

    fw::ShowMessageBoxesOffscreen(true);
    testsupport::MessageBoxAnswerer notice;
    notice.answer(Qt::Key_Return);
    key(Qt::Key_Return);
    ASSERT_TRUE(testsupport::waitUntil([&] { return dialog.isNull() || dialog->isClosed(); }));
    EXPECT_EQ(server.requests().size(), 2);
    EXPECT_EQ(app->Riga[8], "3");
    EXPECT_TRUE(notice.answered);
    EXPECT_EQ(notice.focusedAtOpening, QMessageBox::Yes);
    EXPECT_EQ(openedUrls, QStringList{downloadPage});
}

// Ctrl+T opens the time-zone dialog on the difference, selected: a typed 2
// and Return store it, also with the focus moved on to Cancel. Tab goes
// round in reading order: the zone, Compute, the difference, Cancel, OK.
TEST_F(Dialogs, TheTimeZoneDialogStoresOnReturn)
{
    Window1& window = startActive();
    window.Risultato(0)->setFocus();
    key(Qt::Key_T, Qt::ControlModifier);
    QPointer<FinestraImpostaFuso> dialog = fw::Windows::find<FinestraImpostaFuso>();
    ASSERT_TRUE(dialog);
    activate(*dialog);
    EXPECT_EQ(focusIn(*dialog), "EditFieldDiff");
    EXPECT_EQ(dialog->EditFieldDiff()->lineEdit()->selectedText(), "0");

    QStringList visited;
    for (int i = 0; i < 5; ++i) {
        key(Qt::Key_Tab);
        visited << focusIn(*dialog);
    }
    EXPECT_EQ(visited,
              (QStringList{"BottoneAnnulla", "BottoneOK", "MenuTimeZones", "BottoneCalcola", "EditFieldDiff"}));
    for (int i = 0; i < 5; ++i)
        key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focusIn(*dialog), "EditFieldDiff");

    dialog->EditFieldDiff()->lineEdit()->selectAll();
    key(Qt::Key_2);
    key(Qt::Key_Tab);
    ASSERT_EQ(focusIn(*dialog), "BottoneAnnulla");
    key(Qt::Key_Return);
    EXPECT_TRUE(dialog.isNull() || dialog->isClosed());
    EXPECT_EQ(app->TimeZoneSecondsDiff, 7200);
    EXPECT_EQ(window.CampoDiffFuso(0)->text(), "2");
    EXPECT_TRUE(app->DatiModificati);
}

// Ctrl+P opens the proxy dialog on its first field in use: the check box
// while no proxy is set, the address while one is. Return stores.
TEST_F(Dialogs, TheProxyDialogStoresOnReturn)
{
    for (const char* server : {"", "proxy.example:3128"}) {
        SCOPED_TRACE(server);
        Window1& window = startActive();
        app->ProxyServer = server;
        window.Risultato(0)->setFocus();
        key(Qt::Key_P, Qt::ControlModifier);
        QPointer<FinestraProxy> dialog = fw::Windows::find<FinestraProxy>();
        ASSERT_TRUE(dialog);
        activate(*dialog);
        EXPECT_EQ(focusIn(*dialog), QString(server).isEmpty() ? "ProxyChk" : "ProxyField");
        key(Qt::Key_Return);
        EXPECT_TRUE(dialog.isNull() || dialog->isClosed());
        EXPECT_TRUE(app->DatiModificati);
        EXPECT_EQ(app->ProxyServer, server);
        TearDown();
        SetUp();
    }
}

// Ctrl+S on a file changed on disk asks before replacing it, No the default:
// Return keeps the file; Tab to Yes and Space replaces it.
TEST_F(Dialogs, TheReplaceQuestionKeepsTheFileOnReturn)
{
    Window1& window = startActive();
    window.Risultato(0)->setFocus();
    key(Qt::Key_3);
    QStringList changed = fileLines();
    changed[8] = "5"; // another window's score
    {
        fw::TextOutput out(databasePath());
        for (const QString& line : changed)
            out.writeLine(line);
        ASSERT_TRUE(out.close());
    }
    fw::ShowMessageBoxesOffscreen(true);
    testsupport::MessageBoxAnswerer question;
    question.answer(Qt::Key_Return);
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(question.answered);
    EXPECT_TRUE(question.text.contains("Replace the file?"));
    EXPECT_EQ(question.focusedAtOpening, QMessageBox::No);
    EXPECT_EQ(fileLines(), changed);
    EXPECT_TRUE(app->DatiModificati);

    question.answer(Qt::Key_Space, QMessageBox::Yes);
    activate(window);
    key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(question.answered);
    EXPECT_EQ(fileLines().value(7), "3");
    EXPECT_FALSE(app->DatiModificati);
}

} // namespace
