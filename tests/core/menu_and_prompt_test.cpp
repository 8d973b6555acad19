/*
 * Tests drive the App's menu bar, main window, about box and save prompt. MenuTest starts the App
 * in a language, binds the menu commands and creates the splash Dialog1; only Dialog1's
 * initialization produces Window1. The tests check which leaf items the enable pass turns on at
 * each stage, the captions and shortcuts per language, the URL actions and the about window's
 * reuse. The quit path with its three-button save prompt is answered by a polling timer. That
 * timer is armed before the quit call, because the prompt appears while the call is still running.
 */
#include "core/about_window.h"
#include "core/dialog1.h"
#include "core/finestra_registra.h"
#include "core/menu.h"
#include "core/startup.h"
#include "framework/textfile.h"
#include "main_window/window1.h"
#include "support/app_fixture.h"
#include "support/wait.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPointer>
#include <QTest>
#include <QTimer>

using testsupport::AppFixture;

namespace {

// The enable pass runs first, so the list shows the state it leaves. Only leaf items with a name
// are collected, in the order forEach visits them, which the list comparisons rely on.
QStringList enabledItems(App& app)
{
    app.enableMenuItems();
    QStringList names;
    app.Menu()->forEach([&](fw::MenuItem& item) {
        if (item.children().empty() && !item.name().isEmpty() && item.enabled())
            names << item.name();
    });
    return names;
}

class MenuTest : public AppFixture {
protected:
    // The menu commands are bound to the App that openApp returns before any window exists. get
    // then creates the splash dialog.
    void start(const QString& language = "EN")
    {
        BindMenuCommands(openApp(language));
        fw::Windows::get<Dialog1>();
    }
    // Window1 exists only after Dialog1's initialization; before that, find returns null.
    Window1* openMainWindow()
    {
        fw::Windows::find<Dialog1>()->Inizializzazione();
        return fw::Windows::find<Window1>();
    }
};

} // namespace

TEST_F(MenuTest, EnablingPassDuringTheSplashAndWithTheMainWindow)
{
    start();
    // While only the splash is up, just these four items are enabled.
    EXPECT_EQ(enabledItems(*app), QStringList({"OpzioniAggiornaOnline", "SetProxy", "GotoSite", "MakeDonation"}));

    Window1* main = openMainWindow();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(enabledItems(*app), QStringList({"OpzioniAggiornaOnline", "SetTimezone", "SetProxy", "GotoSite",
                                               "MakeDonation", "FileQuit", "EditCopiaDati", "Appleinfosu"}));
    // The unsaved-changes flag alone makes the pass enable SaveDatabase. Choosing it returns false
    // but still clears the flag, after which the item is disabled and a second choice does
    // nothing.
    app->DatiModificati = true;
    EXPECT_TRUE(enabledItems(*app).contains("SaveDatabase"));
    EXPECT_FALSE(app->chooseMenuItem("SaveDatabase")); // the command reports false
    EXPECT_FALSE(app->DatiModificati);                 // but it saved
    EXPECT_FALSE(enabledItems(*app).contains("SaveDatabase"));
    EXPECT_FALSE(app->chooseMenuItem("SaveDatabase")); // disabled: does nothing
    EXPECT_FALSE(app->chooseMenuItem("EditCopy"));     // never enabled by the program
}

TEST_F(MenuTest, SaveShortcutWorksOnlyWithUnsavedChanges)
{
    start();
    Window1* main = openMainWindow();
    // The file is removed first so that its presence afterwards proves the second Ctrl+S saved.
    // The first press, made without changes, must leave no file.
    QFile::remove(databasePath());
    QWidget* target = main->frameWidget();
    QTest::keyClick(target, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(QFileInfo::exists(databasePath()));
    app->DatiModificati = true;
    QTest::keyClick(target, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(QFileInfo::exists(databasePath()));
    EXPECT_FALSE(app->DatiModificati);
}

TEST_F(MenuTest, CaptionsByLanguage)
{
    start("EN");
    openMainWindow();
    // The pass sets the copy item's caption, so it runs before the captions are read. The leading
    // space in " File" is part of the expected text.
    app->enableMenuItems();
    fw::MenuBar* bar = app->Menu();
    struct Case {
        const char* item;
        const char* caption;
    };
    // clang-format off
    const Case english[] = {
        {"MenuArchivio", " File"}, {"MenuEdit", "Edit"}, {"SaveDatabase", "Save Results Database"},
        {"OpzioniAggiornaOnline", "Online Update..."}, {"SetTimezone", "Set Timezone..."},
        {"SetProxy", "Set Proxy..."}, {"GotoSite", "Go to Brisko 2008 web site..."},
        {"MakeDonation", "Make a donation..."}, {"FileQuit", "Quit"}, {"EditUndo", "Undo"},
        {"EditCut", "Cut"}, {"EditCopy", "Copy"}, {"EditPaste", "Paste"}, {"EditClear", "Clear"},
        {"Appleinfosu", "About Brisko 2008 ..."}, {"EditCopiaDati", "Copy Group A Data"},
    };
    // clang-format on
    for (const Case& c : english)
        EXPECT_EQ(bar->item(c.item)->text(), c.caption) << c.item;
    EXPECT_EQ(bar->item("EditCopy")->keySequence(), QKeySequence("Ctrl+C"));
    EXPECT_EQ(bar->item("EditCopiaDati")->keySequence(), QKeySequence("Ctrl+Shift+C"));
}

TEST_F(MenuTest, ItalianPassLeavesTheCaptionsAsTheyAre)
{
    start("IT");
    openMainWindow();
    fw::MenuBar* bar = app->Menu();
    QStringList before;
    bar->forEach([&](fw::MenuItem& item) { before << item.text(); });
    // Texts are read in forEach order both before and after the pass, so equal indexes refer to
    // the same item.
    app->enableMenuItems();
    QStringList after;
    bar->forEach([&](fw::MenuItem& item) { after << item.text(); });
    for (int i = 0; i < before.size(); ++i) {
        if (before[i] != after[i]) { // only the copy item changes
            EXPECT_TRUE(after[i].startsWith("Copia Dati")) << qPrintable(after[i]);
        }
    }
    EXPECT_EQ(bar->item("EditCopiaDati")->text(), "Copia Dati Gruppo A");
}

TEST_F(MenuTest, WebSiteAndDonationOpenInTheBrowser)
{
    start();
    EXPECT_FALSE(app->_GotoSite_Action());
    EXPECT_FALSE(app->_MakeDonation_Action());
    // The fixture records the opened URLs in call order: site first, then donation.
    EXPECT_EQ(openedUrls, QStringList({app->WebSiteURL, app->DonationURL}));
}

TEST_F(MenuTest, AboutBoxOpensOnceAndClosesOnAClick)
{
    start("EN");
    Window1* main = openMainWindow();
    // The random source is fixed before the first call, which decides the third text. The second
    // call, with 0.9, shows that the existing window is reused rather than rebuilt with a new
    // draw.
    fw::SetRandomSource([] { return 0.1; });
    EXPECT_FALSE(main->_Appleinfosu_Action());
    AboutWindow* about = fw::Windows::find<AboutWindow>();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->title(), "About ...");
    EXPECT_EQ(about->find<fw::StaticText>("StaticText2")->text(), "v 1.0");
    EXPECT_EQ(about->find<fw::StaticText>("StaticText3")->text(), "freeware, but with optional contribution ;-)");
    fw::SetRandomSource([] { return 0.9; });
    main->_Appleinfosu_Action(); // brought to the front, not rebuilt
    EXPECT_EQ(fw::Windows::find<AboutWindow>(), about);
    EXPECT_EQ(about->find<fw::StaticText>("StaticText3")->text(), "freeware, but with optional contribution ;-)");

    // The QPointer turns null only once the widget is actually deleted. find already returns null
    // right after the click, but the deletion itself is awaited.
    QPointer<AboutWindow> guard(about);
    QTest::mouseClick(about->find<fw::StaticText>("StaticText3")->widget(), Qt::LeftButton);
    EXPECT_EQ(fw::Windows::find<AboutWindow>(), nullptr);
    ASSERT_TRUE(testsupport::waitUntil([&] { return guard.isNull(); }));
}

namespace {

// Answers the save prompt as soon as it shows.
void answerPromptWith(const std::function<void(FinestraRegistra&)>& answer)
{
    // The timer checks every 10 ms for the prompt. It has no parent and deletes itself later; it
    // stops before answering so the answer runs only once.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer] {
        if (FinestraRegistra* prompt = fw::Windows::find<FinestraRegistra>()) {
            poll->stop();
            poll->deleteLater();
            answer(*prompt);
        }
    });
    poll->start(10);
}

void press(FinestraRegistra& prompt, const char* button)
{
    prompt.find<fw::PushButton>(button)->push();
}

} // namespace

TEST_F(MenuTest, SavePromptAnswers)
{
    struct Case {
        const char* name;
        std::function<void(FinestraRegistra&)> answer;
        int expectedButton;
        bool closes;
        bool saved;
    };
    // NumeroBottone records the button: 0 don't save, 1 cancel, 2 save. Return picks the default
    // Save button. Closing the frame counts as cancel and leaves the window open.
    const Case cases[] = {
        {"don't save", [](FinestraRegistra& p) { press(p, "BottoneNo"); }, 0, true, false},
        {"cancel", [](FinestraRegistra& p) { press(p, "BottoneAnnulla"); }, 1, false, false},
        {"save", [](FinestraRegistra& p) { press(p, "BottoneSi"); }, 2, true, true},
        {"return key", [](FinestraRegistra& p) { QTest::keyClick(p.frameWidget(), Qt::Key_Return); }, 2, true, true},
        {"window manager close", [](FinestraRegistra& p) { p.frameWidget()->close(); }, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start("EN");
        Window1* main = openMainWindow();
        QFile::remove(databasePath());
        app->DatiModificati = true;
        app->NumeroBottone = 0; // a stale answer must not decide
        if (c.expectedButton == 1)
            app->NumeroBottone = 0;
        // The answer must be armed before _FileQuit_Action, since the prompt shows during that
        // call.
        answerPromptWith(c.answer);
        main->_FileQuit_Action();
        EXPECT_EQ(app->NumeroBottone, c.expectedButton);
        EXPECT_EQ(fw::Windows::find<Window1>() == nullptr, c.closes);
        EXPECT_EQ(app->Uscita, c.closes);
        EXPECT_EQ(app->quitRequested(), c.closes);
        EXPECT_EQ(QFileInfo::exists(databasePath()), c.saved);
        // After "don't save" the flag is cleared as well, although no file was written.
        EXPECT_EQ(app->DatiModificati, !c.closes);
        ASSERT_NO_FATAL_FAILURE(startNextCase());
    }
}

TEST_F(MenuTest, SavePromptTextsByLanguage)
{
    for (const char* language : {"EN", "IT"}) {
        start(language);
        // The prompt is created directly to read its texts, without going through quit; its title
        // is empty in both languages.
        FinestraRegistra* prompt = fw::Windows::get<FinestraRegistra>();
        const bool en = QString(language) == "EN";
        EXPECT_EQ(prompt->find<fw::StaticText>("Messaggio")->text(),
                  en ? "Do you want to save the changes into the matches database?"
                     : "Registro le modifiche al database degli incontri ?");
        EXPECT_EQ(prompt->find<fw::PushButton>("BottoneNo")->caption(), en ? "Don't Save" : "Non Registrare");
        EXPECT_EQ(prompt->find<fw::PushButton>("BottoneAnnulla")->caption(), en ? "Cancel" : "Annulla");
        EXPECT_EQ(prompt->find<fw::PushButton>("BottoneSi")->caption(), en ? "Save" : "Registra");
        EXPECT_TRUE(prompt->find<fw::PushButton>("BottoneSi")->isDefault());
        EXPECT_EQ(prompt->title(), "");
        ASSERT_NO_FATAL_FAILURE(startNextCase());
    }
}

TEST_F(MenuTest, QuitWithoutChangesClosesAtOnce)
{
    start();
    Window1* main = openMainWindow();
    // With no unsaved changes, quit returns true, marks the exit and never creates the prompt.
    EXPECT_TRUE(main->_FileQuit_Action());
    EXPECT_TRUE(app->Uscita);
    EXPECT_TRUE(app->quitRequested());
    EXPECT_EQ(fw::Windows::find<FinestraRegistra>(), nullptr);
}
