// The program's dialogs open over the main window, and the about box closes
// from the keyboard.
#include "core/about_window.h"
#include "core/app.h"
#include "core/finestra_registra.h"
#include "main_window/window1.h"
#include "online/finestra_aggiorna_db.h"
#include "online/finestra_imposta_fuso.h"
#include "online/finestra_proxy.h"
#include "started_window.h"
#include "support/wait.h"

#include <QMainWindow>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace {

class Dialogs : public mainwindowtest::StartedWindow {
protected:
    static QWindow* ownerOf(fw::Window& dialog) { return dialog.frameWidget()->windowHandle()->transientParent(); }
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

} // namespace
