// The main window's shell through the real window: closing by the quit
// command or the close box, through the save prompt, and the copy item's
// caption by the page shown.
#include "core/app.h"
#include "core/finestra_registra.h"
#include "framework/menu.h"
#include "framework/textfile.h"
#include "main_window/window1.h"
#include "started_window.h"

#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>

namespace {

enum class CloseBy { QuitCommand, CloseBox };

void PrintTo(CloseBy by, std::ostream* out)
{
    *out << (by == CloseBy::QuitCommand ? "the quit command" : "the close box");
}

class Shell : public mainwindowtest::StartedWindow {
protected:
    static void requestClose(Window1& window, CloseBy by)
    {
        if (by == CloseBy::QuitCommand)
            window._FileQuit_Action();
        else
            window.frameWidget()->close(); // the window manager's close box
    }

    // Runs once the modal prompt's own event loop is running: the prompt
    // exists from then until a button closes it.
    void whilePromptIsUp(std::function<void(FinestraRegistra&)> act)
    {
        promptsSeen = 0;
        QTimer::singleShot(0, [this, act] {
            if (FinestraRegistra* prompt = fw::Windows::find<FinestraRegistra>()) {
                ++promptsSeen;
                act(*prompt);
            }
        });
    }
    static void press(FinestraRegistra& prompt, const char* button) { prompt.find<fw::PushButton>(button)->push(); }

    // Unsaved edits on the groups and bracket pages, not yet in the rows.
    void editBothPages(Window1& window)
    {
        QTest::keyClicks(window.Risultato(0)->lineEdit(), "-2");
        app->SospendiSensibilitaTabellone = true;
        window.RisultatoQuarti(0)->setText("3");
        app->SospendiSensibilitaTabellone = false;
        ASSERT_TRUE(app->DatiModificati);
    }

    QStringList fileLines() const
    {
        QStringList lines;
        fw::TextInput in(databasePath());
        while (in.isOpen() && !in.atEnd())
            lines << in.readLine();
        return lines;
    }

    int promptsSeen = 0;
    bool insideSecondRequest = false;
};

class Closing : public Shell, public testing::WithParamInterface<CloseBy> {};

// ---------------------------------------------------------------------------
// Closing.

TEST_P(Closing, ClosingGoesThroughTheSavePromptOnlyWithUnsavedChanges)
{
    struct Case {
        const char* what;
        bool edited;
        const char* button; // nullptr: no prompt expected
        bool closes;
        bool written;
    };
    const Case cases[] = {
        {"no unsaved changes", false, nullptr, true, false},
        {"don't save", true, "BottoneNo", true, false},
        {"cancel", true, "BottoneAnnulla", false, false},
        {"save", true, "BottoneSi", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Window1& window = restart();
        if (c.edited)
            editBothPages(window);
        QFile::remove(databasePath());
        const std::vector<QString> rowsBefore = app->Riga;
        QPointer<Window1> open(&window);
        // A prompt where none is expected is answered all the same, and counted.
        whilePromptIsUp([&](FinestraRegistra& prompt) { press(prompt, c.button ? c.button : "BottoneAnnulla"); });

        requestClose(window, GetParam());
        QCoreApplication::processEvents(); // runs the answer that found no prompt
        EXPECT_EQ(promptsSeen, c.button ? 1 : 0);
        EXPECT_EQ(fw::Windows::find<Window1>() == nullptr, c.closes);
        EXPECT_EQ(app->Uscita, c.closes);
        EXPECT_EQ(app->quitRequested(), c.closes);
        EXPECT_EQ(app->DatiModificati, !c.closes);
        EXPECT_EQ(QFile::exists(databasePath()), c.written);
        if (c.written) {
            const QStringList lines = fileLines();
            ASSERT_EQ(lines.size(), 165);
            EXPECT_EQ(lines[3 - 1], "1<->0<-><-><->"); // empty proxy settings: still four separators
            EXPECT_EQ(lines[8 - 1], "2");              // the typed group score, normalised
            EXPECT_EQ(lines[150 - 1], "3");            // the knockout score
        }
        if (!c.closes) {
            // Cancel changes nothing, and the next close asks again.
            ASSERT_TRUE(open);
            EXPECT_EQ(app->Riga, rowsBefore);
            EXPECT_EQ(window.Risultato(0)->text(), "-2");
            whilePromptIsUp([](FinestraRegistra& prompt) { press(prompt, "BottoneNo"); });
            requestClose(window, GetParam());
            EXPECT_EQ(promptsSeen, 1);
            EXPECT_EQ(fw::Windows::find<Window1>(), nullptr);
            EXPECT_TRUE(app->quitRequested());
        }
    }
}

// While the prompt waits, further close requests change nothing: the one
// answer decides the first request, once.
TEST_P(Closing, ACloseRequestWhileThePromptIsUpDoesNothing)
{
    for (const char* button : {"BottoneAnnulla", "BottoneSi"}) {
        SCOPED_TRACE(button);
        Window1& window = restart();
        editBothPages(window);
        app->NumeroBottone = 0;
        bool promptStayedUp = false;
        whilePromptIsUp([&](FinestraRegistra& prompt) {
            QPointer<FinestraRegistra> shown(&prompt);
            // A request that showed the prompt again would wait in a loop of
            // its own that nothing ends: stop there rather than hang.
            insideSecondRequest = true;
            QTimer::singleShot(0, &prompt, [this] {
                if (insideSecondRequest)
                    qFatal("A close request while the save prompt was up showed it again");
            });
            requestClose(window, CloseBy::QuitCommand);
            requestClose(window, CloseBy::CloseBox);
            insideSecondRequest = false;
            promptStayedUp = shown && fw::Windows::find<FinestraRegistra>() == shown
                             && fw::Windows::find<Window1>() == &window && !app->Uscita && app->NumeroBottone == 0;
            press(prompt, button);
        });

        requestClose(window, GetParam());
        EXPECT_EQ(promptsSeen, 1);
        EXPECT_TRUE(promptStayedUp);
        const bool saved = QString(button) == "BottoneSi";
        EXPECT_EQ(fw::Windows::find<Window1>() == nullptr, saved);
        EXPECT_EQ(app->quitRequested(), saved);
        EXPECT_EQ(app->DatiModificati, !saved);
        if (!saved) {
            // The window still answers a later close.
            whilePromptIsUp([](FinestraRegistra& prompt) { press(prompt, "BottoneNo"); });
            requestClose(window, GetParam());
            EXPECT_EQ(promptsSeen, 1);
            EXPECT_EQ(fw::Windows::find<Window1>(), nullptr);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ByQuitAndCloseBox, Closing, testing::Values(CloseBy::QuitCommand, CloseBy::CloseBox),
                         [](const testing::TestParamInfo<CloseBy>& info) {
                             return std::string(info.param == CloseBy::QuitCommand ? "Quit" : "CloseBox");
                         });

// ---------------------------------------------------------------------------
// The copy item names what it copies: the page shown, on the groups page the
// group shown.

TEST_F(Shell, CopyItemCaptionFollowsThePageAndTheGroup)
{
    struct Case {
        const char* language;
        const char* captions[4]; // pages 0 to 3, group C shown
    };
    const Case cases[] = {
        {"EN", {"Copy Group C Data", "Copy Table Data", "Copy Statistics Data", "Copy Schedule Data"}},
        {"IT", {"Copia Dati Gruppo C", "Copia Dati Tabellone", "Copia Dati Statistiche", "Copia Dati Calendario"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        Window1& window = start(c.language);
        fw::MenuItem* copy = app->Menu()->item("EditCopiaDati");
        app->enableMenuItems();
        EXPECT_EQ(copy->text(), QString(c.captions[0]).replace(" C", " A"));
        // The new letter shows at the next enabling pass.
        QTest::mousePress(window.TastoGruppo(2)->widget(), Qt::LeftButton);
        EXPECT_EQ(copy->text(), QString(c.captions[0]).replace(" C", " A"));
        for (int page : {0, 1, 2, 3, 0}) {
            window.TabPanel1()->setValue(page);
            app->enableMenuItems();
            EXPECT_EQ(copy->text(), c.captions[page]) << page;
            EXPECT_TRUE(copy->enabled());
            EXPECT_TRUE(app->Menu()->item("Appleinfosu")->enabled());
            EXPECT_TRUE(app->Menu()->item("SetTimezone")->enabled());
        }
        fw::Windows::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app.reset();
    }
}

} // namespace
